/*
 * Runs the rope node: it ties the rope's ends when the level starts, turns input ports into calls
 * on the rope or its winch, and passes climbing events and the winch's state on as triggers. An
 * end is tied either to an authored block or, later, to a body that an input brings.
 * KXRopeComponentPlus adds showing and hiding, with particle effects that it keeps in `pairs_`
 * until they are no longer visible and then hands back to KXResources.
 */
#include "physics/ropes/rope_node.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/resources/resources.hpp"
#include "level_objects/effects/parts/particle_part.hpp"
#include "physics/contact_notifiers.hpp"
#include "physics/ropes/rope.hpp"
#include "physics/ropes/rope_winch.hpp"

namespace quillon {

namespace {

constexpr int idleEffectLimit = 10;

void emitFrom(NVFEParticleSystem& effect, const Ref<engine::SkinnedMeshRenderer>& surface) {
    for (const Ref<engine::ParticleSystem>& system : effect.Children()) {
        system->emitterSurface = surface;
    }
}

}  // namespace

// A body given by an input wins over that of the authored block. The result is null when the end
// has neither.
Ref<engine::Body> KXRopeComponent::ConnectionInfo::rb() const {
    return _rb || !obj ? _rb : obj->rb;
}

// Needs a body at this end, since the anchor is turned from that body's space into the world's.
Vec2 KXRopeComponent::ConnectionInfo::connectionPos() const {
    return rb()->worldPoint(otherAnchor);
}

// The port number is the value of the enum, so reordering `In` would redirect existing
// connections. A port that matches no case does nothing, and every path returns an empty value.
Value KXRopeComponent::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        // The winch exists only on a node with `hasEngine`, once it has started, and it follows
        // this value only when its `maxPiece` is below 1.
        case In::SetWinchPosition:
            winch->setPosition(payload.asFloat());
            break;
        case In::SetColor:
            rope->setColor(payload.asColor());
            break;
        case In::PhysicsOn:
        case In::PhysicsOff:
            rope->visibilityChanged(In{port} == In::PhysicsOn);
            break;
        case In::SwitchTip:
            switchTip(TipChoice{payload.asInt()});
            break;
        case In::ConnectStart:
            connectStart(*payload.asObject<engine::Body>());
            break;
        case In::ConnectEnd:
            connectEnd(*payload.asObject<engine::Body>());
            break;
    }
    return {};
}

void KXRopeComponent::refreshPiecesZ() const {
    for (const NVRope::Piece& piece : rope->pieces) {
        OrvexExtensionMethods::setLocalZ(*piece.tr, defaultZ);
    }
}

void KXRopeComponent::onCreate() {
    if (!rope) {
        rope = component<NVRope>();
    }
    // A rope that starts hidden has not been created, but its ends must be tied all the same.
    if (rope) {
        rope->ensureBuilt();
    }
}

// The ends are tied before the winch is added, because the winch takes over the joint at the
// rope's end as it stands at that moment.
void KXRopeComponent::whenStarted() {
    refreshPiecesZ();
    rope->Skin()->sortingOrder = 0;
    if (rope->HasRigidbodies()) {
        dropBlockBody();
        tieEnds();
    }
    rope->OnClimbed = bind([this](engine::Body* climber) { fireTrigger(Out::Climbed, climber); });
    rope->OnReleased = bind([this](engine::Body* climber) { fireTrigger(Out::Released, climber); });
    if (hasEngine) {
        addWinch();
    }
}

void KXRopeComponent::dropBlockBody() const {
    const Ref<engine::Transform> parent = transform().parent();
    const Ref<KXMapObject> block = parent ? parent->component<KXMapObject>() : nullptr;
    // The block may refer to a body that sits on another object. Only a body on the block's own
    // object is dropped.
    if (block && block->rb && &block->rb->object() == &block->object()) {
        block->setHasRB(false);
    }
}

void KXRopeComponent::tieEnds() const {
    const Ref<KXMapObject>& first = startConnection.obj;
    const Ref<KXMapObject>& last = endConnection.obj;
    // Slung between two points, it starts out as it will hang, not straight.
    const bool slung =
        first && last &&
        rope->hangBetween(first->tr().transformPoint(engine::toVec3(startConnection.otherAnchor)),
                          last->tr().transformPoint(engine::toVec3(endConnection.otherAnchor)));
    // A rope that is not slung is put to rest only if something holds its start, a block or the
    // winch, and it already hangs straight down. This comes before the hinges are added.
    if (slung || ((first || hasEngine) && rope->hangsStraightDown())) {
        rope->rest();
    }
    if (const Ref<KXMapObject>& block = endConnection.obj) {
        rope->addHingeToEnd(&block->tr(), block->rb, endConnection.otherAnchor, false);
    }
    if (const Ref<KXMapObject>& block = startConnection.obj) {
        rope->addHingeToStart(&block->tr(), block->rb, startConnection.otherAnchor, false);
    }
}

// The force is authored for the earth's gravity, so it is scaled: 5 at a rate of 0.5 becomes 2.5.
// With `maxEnginePiece` below 1 the winch reads this same scaled number as its first position. No
// body is passed, so the winch makes its own.
void KXRopeComponent::addWinch() {
    winch = NVRopeEngine::construct(transform().parent(), *rope, rope->connections.jointEnd,
                                    maxEnginePiece, engineVelocity,
                                    engineLimitForce * KXResources::Shared().gravityRate, nullptr);
    // Reports what is left up to the limit, in pieces and with the fraction: with a limit of 5 and
    // 1.5 wound up, it sends 3.5.
    addComponent<FixedUpdateNotifier>()->onFixedUpdate = bind([this] {
        fireTrigger(Out::PiecesLeftToReel,
                    static_cast<float>(winch->maxPiece) - winch->getPosition());
    });
}

// A rope without the tip in question is left as it is, and so is one given a number outside
// TipChoice.
void KXRopeComponent::switchTip(TipChoice choice) const {
    const auto show = [](engine::Transform* tip, bool shown) {
        if (tip) {
            tip->object().setActive(shown);
        }
    };
    switch (choice) {
        case TipChoice::HideStart:
        case TipChoice::ShowStart:
            show(rope->StartTip(), choice == TipChoice::ShowStart);
            break;
        case TipChoice::HideEnd:
        case TipChoice::ShowEnd:
            show(rope->EndTip(), choice == TipChoice::ShowEnd);
            break;
    }
}

// With physics the rope is hinged to the body. Without it there is no joint, so the start's
// present place is kept in the body's space, and connectionPos() then follows the body as it
// moves.
void KXRopeComponent::connectStart(engine::Body& body) {
    startConnection._rb = body;
    if (rope->HasRigidbodies()) {
        rope->addHingeToStart(nullptr, &body, {}, true);
    } else {
        startConnection.otherAnchor = body.localPoint(rope->getStartRealPos());
    }
}

void KXRopeComponent::connectEnd(engine::Body& body) {
    endConnection._rb = body;
    if (rope->HasRigidbodies()) {
        // The hinge is given no anchor of ours, so the one it ends up with is read back for
        // connectionPos().
        endConnection.otherAnchor =
            rope->addHingeToEnd(nullptr, &body, {}, true)->connectedAnchor();
    } else {
        // A piece runs along its own y from its origin, so its far end, which is the end of the
        // rope, lies at its height. The rope must have at least one piece.
        const NVRope::Piece& last = rope->pieces.at(rope->pieces.size() - 1);
        endConnection.otherAnchor =
            body.localPoint(last.tr->transformPoint({0.0f, last.height, 0.0f}));
    }
}

void KXRopeComponent::ConnectionInfo::describe(engine::TypeBuilder<ConnectionInfo>& type) {
    type.field("obj", &ConnectionInfo::obj).field("otherAnchor", &ConnectionInfo::otherAnchor);
}

// The strings are the names under which the fields are known outside the code, and may differ from
// the members', as `_extraSlotfuls` does. `winch` is not among them, since addWinch() makes it at
// run time.
void KXRopeComponent::describe(engine::TypeBuilder<KXRopeComponent>& type) {
    type.base<KXMapComponent>()
        .field("rope", &KXRopeComponent::rope)
        .field("startConnection", &KXRopeComponent::startConnection)
        .field("endConnection", &KXRopeComponent::endConnection)
        .field("selectObjectsManually", &KXRopeComponent::selectObjectsManually)
        .field("hasEngine", &KXRopeComponent::hasEngine)
        .field("maxEnginePiece", &KXRopeComponent::maxEnginePiece)
        .field("engineVelocity", &KXRopeComponent::engineVelocity)
        .field("engineLimitForce", &KXRopeComponent::engineLimitForce)
        .field("_extraSlotfuls", &KXRopeComponent::extraSlotfuls_);
}
ENGINE_REGISTER(KXRopeComponent);

void KXRopePlusEffects::describe(engine::TypeBuilder<KXRopePlusEffects>& type) {
    type.field("activateEffect", &KXRopePlusEffects::activateEffect)
        .field("deactivateEffect", &KXRopePlusEffects::deactivateEffect);
}
ENGINE_REGISTER(KXRopePlusEffects);

Value KXRopeComponentPlus::handleInput(int port, const Value& payload) {
    // Show and Hide are 200 and 201, clear of the base's ports, which run from 0 to 4 and then
    // take 100 and 101. Whatever is neither goes to the base.
    const bool show = PlusIn{port} == PlusIn::Show;
    if (!show && PlusIn{port} != PlusIn::Hide) {
        return KXRopeComponent::handleInput(port, payload);
    }
    rope->object().setActive(show);
    playBodyEffect(show ? effects->activateEffect : effects->deactivateEffect);
    return {};
}

void KXRopeComponentPlus::eachFrame() {
    // Stops the per-frame work once no effect is left; playBodyEffect() turns it on again.
    if (pairs_.empty()) {
        setEnabled(false);
    }
    // The predicate also does the cleaning up, which works because it runs exactly once for each
    // pair. The effect must let go of the rope's skin before it is handed back, or it would still
    // point at this rope.
    std::erase_if(pairs_, [](const pair& playing) {
        if (playing.instance->isVisible()) {
            return false;
        }
        emitFrom(*playing.instance, nullptr);
        KXResources::Shared().deleteObject(*playing.res, *playing.instance, idleEffectLimit);
        return true;
    });
}

void KXRopeComponentPlus::playBodyEffect(const Ref<NVFEParticleSystem>& res) {
    if (!res) {
        return;
    }
    const Ref<NVFEParticleSystem> instance = KXResources::Shared().instantiateObject(res);
    // It hangs from the root and not from the rope, whose object has just been switched off in the
    // case of Hide.
    instance->transform().setParent(&transform().root());
    instance->ensure();
    // The surface is set before Play(), so that the first particles already come from the rope.
    emitFrom(*instance, rope->Skin());
    instance->Play();
    pairs_.push_back({instance, res});
    setEnabled(true);
}

void KXRopeComponentPlus::describe(engine::TypeBuilder<KXRopeComponentPlus>& type) {
    type.base<KXRopeComponent>().field("effects", &KXRopeComponentPlus::effects);
}
ENGINE_REGISTER(KXRopeComponentPlus);

}  // namespace quillon
