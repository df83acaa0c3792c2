/*
 * Registers the two item types that report contacts.
 */
#include "logic/triggers/trigger_items.hpp"

namespace quillon {

ENGINE_REGISTER(KXTriggerful);
ENGINE_REGISTER(KXTriggerEnterful);

}  // namespace quillon
