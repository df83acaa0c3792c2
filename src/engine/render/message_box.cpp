/*
 * Shows an error box through SDL, without a parent window, and answers whether SDL reports
 * success.
 */
#include "engine/render/message_box.hpp"

#include <SDL.h>

namespace engine::screen {

bool showMessageBox(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace engine::screen
