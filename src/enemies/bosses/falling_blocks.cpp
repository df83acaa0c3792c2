/*
 * Plays a scripted boss attack as a chain of callbacks. start() stacks the pieces high up and
 * sends the boss to its place, and beginScript() lowers the first piece to its waiting height.
 * From there nextStep() picks an action and perform() carries it out, with nextStep() as what
 * follows it, until the pieces run out. Waits and moves go through actionManager_, which the
 * physics step advances. The boss itself is moved by whatever answers the triggers, and those
 * answers set how long the script waits.
 */
#include "enemies/bosses/falling_blocks.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"

namespace quillon {

namespace {

constexpr float startDelay = 0.25f;
constexpr float jumpTolerance = 0.2f;
constexpr float slowFactor = 3.5f;

}  // namespace

std::string KXRockBossTetrisAttack::Piece::ToString() const {
    return rb->logName();
}

Value KXRockBossTetrisAttack::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::SetBoss:
            bossBody_ = payload.asObject<engine::Body>();
            // The boss must be set before the start if there is a pre-run or brake clip, since
            // runTo() then uses it.
            chr_ = bossBody_->component<NVWalkingGameCharacter>();
            break;
        case In::NextStep:
            // Meant for a Pause. Sent during another step, it moves the script on at once, and
            // that step moves it on again when it finishes.
            nextStep();
            break;
        case In::Shake:
            shake(nullptr);
            break;
        default:
            start(payload.asVector());
    }
    return {};
}

void KXRockBossTetrisAttack::start(Vec3 point) {
    // Drops the waits and moves of an earlier run, whose callbacks would otherwise push the new
    // script forward.
    actionManager_.stopAllActions();
    startPos_ = point;
    setEnabled(true);
    const Vec2 bottomCenter = pos + Vec2(bounds.center().x, bounds.y);
    for (Piece& piece : pieces) {
        // Worked out on the first start only, as later the pieces are no longer where they were
        // authored. With the bottom centre at (10, 2), a piece at (11, 5) keeps (1, 3). A start at
        // (50, 0) then puts it at (51, 15), and it comes to rest at (51, 3).
        piece.originalPos = piece.originalPos.value_or(piece.rb->position() - bottomCenter);
        piece.rb->setVelocity({});
        piece.rb->setPosition(Vec2(startPos_) + Vec2(0.0f, startingHeight) + *piece.originalPos);
    }
    after(startDelay,
          bind([this] { runTo(startPos_, bind(&KXRockBossTetrisAttack::beginScript)); }));
}

void KXRockBossTetrisAttack::beginScript() {
    height_ = 0.0f;
    objectIndex_ = 0;
    // nextStep() adds 1 before it looks, so -1 leads to action 0. The pieces must not be empty, as
    // moveToMiddle() uses at(), which throws.
    actionIndex_ = -1;
    shake(bind([this] { moveToMiddle(0, 1.0f, bind(&KXRockBossTetrisAttack::nextStep)); }));
}

void KXRockBossTetrisAttack::nextStep() {
    if (objectIndex_ >= pieces.size()) {
        return;
    }
    // With two actions the index goes 0, 1, then 2, which moves on to action 0 of the next piece.
    // That action is fetched with at(), so pieces after the first need at least one.
    if (++actionIndex_ >= std::ssize(pieces[objectIndex_].actions)) {
        ++objectIndex_;
        actionIndex_ = 0;
    }
    if (objectIndex_ < pieces.size()) {
        perform(pieces[objectIndex_].actions.at(actionIndex_), *pieces[objectIndex_].rb);
        return;
    }
    // Off first, as what hears of the end may start the attack again.
    setEnabled(false);
    fireTrigger(Out::Ended);
    // Raises the ground to the full height of the stack: if the script last reported 4 and the
    // bounds are 6 high, 2 is sent.
    setGroundLevel(bounds.height);
}

void KXRockBossTetrisAttack::perform(const Action& step, const engine::Body& piece) {
    // Taken from where the piece is now, so the same point gives another place once the piece has
    // moved.
    const Vec3 point = engine::toVec3(piece.worldPoint(step.point));
    const Callback<> next = bind(&KXRockBossTetrisAttack::nextStep);
    switch (step.type) {
        case ActionType::Run:
            runTo(point, next);
            break;
        case ActionType::Jump:
            after(fireTrigger(Out::JumpTo, point).asFloat() + jumpTolerance, next);
            break;
        case ActionType::BringBlockDown:
            // No next is passed here, as bringDown() calls nextStep() itself when the piece lands.
            shake(bind([this] { bringDown(1.0f); }));
            break;
        case ActionType::BringBlockDownSlow:
            shake(bind([this] { bringDown(slowFactor); }));
            break;
        case ActionType::FireOutput:
            fireTrigger(step.outputIndex, piece.transform().transformPoint(step.point));
            // Goes on without a wait, so a row of such steps runs within one call.
            next();
            break;
        case ActionType::UpdateGroundLevel:
            // Levels count from the start point: a point at 4 with the start at 1 gives 3.
            setGroundLevel(point.y - startPos_.y);
            next();
            break;
        case ActionType::DelayZOfPoint:
            // Here z is a plain number of seconds, not a place.
            after(step.point.z, next);
            break;
        case ActionType::Pause:
            break;
    }
}

void KXRockBossTetrisAttack::after(float seconds, Callback<> next) {
    actionManager_.doTimedAction(seconds, nullptr, std::move(next));
}

void KXRockBossTetrisAttack::runTo(Vec3 point, Callback<> next) {
    const Callback<> run = bind([this, point, next = std::move(next)] {
        // The run is announced only now, after the pre-run clip. An answer of 2 makes a wait of
        // 2.25, and with the default brakeTime the brake clip starts at 1.75.
        const float seconds = fireTrigger(Out::RunTo, point).asFloat() + WALK_EXTRA_TOLERANCE;
        if (brakeAnimIndex >= 0) {
            after(seconds - brakeTime,
                  bind([this] { chr_->animController().playOneTime(brakeAnimIndex); }));
        }
        after(seconds, next);
    });
    // Without a pre-run clip the run starts at once, and AboutToRun isn't sent.
    if (preRunAnimIndex < 0) {
        run();
        return;
    }
    // The sign tells the side: a point at 8 with the boss at 10 sends -2.
    fireTrigger(Out::AboutToRun, point.x - bossBody_->position().x);
    chr_->animController().setCurrentGroup(preRunAnimIndex);
    after(preRunAnimTime, run);
}

void KXRockBossTetrisAttack::shake(Callback<> next) {
    fireTrigger(Out::Shake);
    after(shakeDelay, std::move(next));
}

void KXRockBossTetrisAttack::setGroundLevel(float level) {
    // Sends the change, not the level: going from 1 to 3 sends 2.
    fireTrigger(Out::GroundRose, level - height_);
    height_ = level;
}

void KXRockBossTetrisAttack::bringDown(float timeFactor) {
    // The next piece moves to its waiting height while this one falls, over the same time. The
    // last piece has none after it. The script waits for the falling one alone.
    if (objectIndex_ + 1 < pieces.size()) {
        moveToMiddle(objectIndex_ + 1, timeFactor, nullptr);
    }
    const Piece& piece = pieces.at(objectIndex_);
    fireTrigger(Out::PieceFalls, piece.rb->position());
    movePiece(piece, 0.0f, timeFactor, Out::PieceLanded, bind(&KXRockBossTetrisAttack::nextStep));
}

void KXRockBossTetrisAttack::moveToMiddle(std::size_t index, float timeFactor, Callback<> next) {
    movePiece(pieces.at(index), middleHeight, timeFactor, Out::PieceWaits, std::move(next));
}

void KXRockBossTetrisAttack::movePiece(const Piece& piece, float above, float timeFactor,
                                       Out arrival, Callback<> next) {
    const Ref<engine::Body> body = piece.rb;
    const Vec2 from = body->position();
    const Vec2 to = Vec2(startPos_) + piece.originalPos.value() + Vec2(0.0f, above);
    const auto steer = [body, from, to](float progress) {
        // Sets the speed that reaches the wanted point in one physics step: 0.5 short with a step
        // of 0.02 gives 25. As it starts from the actual position, an error in one step is made up
        // in the next.
        body->setVelocity((engine::lerp(from, to, progress) - body->position()) /
                          engine::time::stepLength);
    };
    const auto arrive = [this, body, to, arrival, next = std::move(next)] {
        // The last stretch is never travelled, and would leave a gap under the block.
        body->setVelocity({});
        body->moveTo(to);
        fireTrigger(arrival, body->position());
        next();
    };
    // The slow fall stretches the default second to 3.5.
    actionManager_.doTimedAction(bringAnimTime * timeFactor, steer, bind(arrive));
}

void KXRockBossTetrisAttack::Action::describe(engine::TypeBuilder<Action>& type) {
    type.field("point", &Action::point)
        .field("type", &Action::type)
        .field("outputIndex", &Action::outputIndex);
}

void KXRockBossTetrisAttack::Piece::describe(engine::TypeBuilder<Piece>& type) {
    // originalPos is left out, as start() works it out from the authored position.
    type.field("rb", &Piece::rb).field("actions", &Piece::actions);
}

void KXRockBossTetrisAttack::describe(engine::TypeBuilder<KXRockBossTetrisAttack>& type) {
    type.base<KXModifierPos>()
        .field("bounds", &KXRockBossTetrisAttack::bounds)
        .field("middleHeight", &KXRockBossTetrisAttack::middleHeight)
        .field("startingHeight", &KXRockBossTetrisAttack::startingHeight)
        .field("preRunAnimIndex", &KXRockBossTetrisAttack::preRunAnimIndex)
        .field("preRunAnimTime", &KXRockBossTetrisAttack::preRunAnimTime)
        .field("brakeAnimIndex", &KXRockBossTetrisAttack::brakeAnimIndex)
        .field("brakeTime", &KXRockBossTetrisAttack::brakeTime)
        .field("shakeDelay", &KXRockBossTetrisAttack::shakeDelay)
        .field("bringAnimTime", &KXRockBossTetrisAttack::bringAnimTime)
        .field("pieces", &KXRockBossTetrisAttack::pieces);
}
ENGINE_REGISTER(KXRockBossTetrisAttack);

}  // namespace quillon
