/*
 * Gathers a holder's stateful modifiers and coin sources once, then runs saving, restoring and
 * coin counting over the two lists. Saved states carry no names, so the list order is what ties a
 * state to its modifier. Restoring takes two passes: setState on everything first, passOnRestored
 * afterwards.
 */
#include "game/level/special_modifiers.hpp"

#include "game/level/map_elements.hpp"

namespace quillon {

KXSpecialModifiers::KXSpecialModifiers(const KXMapElements& holder)
    : statefuls(holder.getModifiers<KXStatefulInterface>()),
      coinsfuls(holder.getModifiers<KXCoinSource>()) {}

SavedState::List KXSpecialModifiers::State() const {
    SavedState::List states;
    for (const Ref<KXStatefulInterface>& stateful : statefuls) {
        states.push_back(stateful->State());
    }
    return states;
}

// State i goes to modifier i, and surplus states are ignored. With three modifiers and two states,
// the first two are set before at(2) throws.
void KXSpecialModifiers::setState(const SavedState::List& states) {
    for (std::size_t i = 0; i < statefuls.size(); ++i) {
        statefuls[i]->setState(states.at(i));
    }
}

void KXSpecialModifiers::passOnRestored() {
    for (const Ref<KXStatefulInterface>& stateful : statefuls) {
        stateful->passOnRestored();
    }
}

int KXSpecialModifiers::CoinCount() const {
    int count = 0;
    for (const Ref<KXCoinSource>& source : coinsfuls) {
        count += source->CoinCount();
    }
    return count;
}

// One index runs through all sources, so Deserialize must visit them in this same order to find
// each source's bits.
void KXSpecialModifiers::Serialize(std::vector<bool>& bits, int& index) const {
    for (const Ref<KXCoinSource>& source : coinsfuls) {
        source->Serialize(bits, index);
    }
}

void KXSpecialModifiers::Deserialize(const std::vector<bool>& bits, int& index) {
    for (const Ref<KXCoinSource>& source : coinsfuls) {
        source->Deserialize(bits, index);
    }
}

}  // namespace quillon
