#pragma once

namespace quillon {

class KXCharacter2;

/// Holds the hero, or his mount, where he is for a while. He can still fall.
void freezeCharacter(KXCharacter2& character, float seconds);

}  // namespace quillon
