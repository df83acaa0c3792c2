#pragma once

#include "logic/graph/modifiers.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

class TBSAnimation;

/// A fly that idles through its clips, never the same one twice in a row.
class KXRedFlyBody : public Trigger2DNotifier {
public:
    Ref<TBSAnimation> anim;
    std::vector<int> idleAnims;
    int actionAnim = 0;

    void playActionAnim();

    static void describe(engine::TypeBuilder<KXRedFlyBody>& type);

private:
    void eachFrame() override;

    int lastAnim_ = 20000;
};

/// Holds a place in a dream level's list of modifiers, and does nothing.
class KXDWSkyHoldrin : public KXMapModifier {};

}  // namespace quillon
