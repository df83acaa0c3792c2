/*
 * Registers an action that, once active, never ends by itself.
 */
#include "characters/actions/dummy_action.hpp"

namespace quillon {

ENGINE_REGISTER(NVWCDummyAction);

}  // namespace quillon
