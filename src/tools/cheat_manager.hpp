#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Watches the presses of two buttons for the sequences of the cheats.
class KXCheatManager : public engine::Component {
public:
    enum class code { RightButton, LeftButton };

    Ref<engine::ui::Text> output;

    void rightButtonClick() { newCode(code::RightButton); }
    void leftButtonClick() { newCode(code::LeftButton); }
    void newCode(code pressed);

    /// Saves every main level as completed. Those that already are keep their coins.
    static void UnlockAllLevels();

    static void describe(engine::TypeBuilder<KXCheatManager>& type);

private:
    struct cheat {
        std::string name;
        std::string_view codes;  ///< "L" and "R".
        Callback<> unlockAction;
        std::size_t currentProgress = 0;

        void newCode(code pressed);
    };

    void ensureCheats();
    void unlockAllLevels();
    void dummyCheat();
    void resetCheatProgresses();

    std::vector<cheat> cheats_;
};

}  // namespace quillon
