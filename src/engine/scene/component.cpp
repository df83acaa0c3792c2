/*
 * Takes a component through creation, enabling and disabling, and turns off hooks that its class
 * does not override. `createIfDue` gets the ticket from the Scheduler and runs `whenCreated`;
 * `updateRunning` then compares what should be with the ticket's `running` and calls `whenEnabled`
 * or `whenDisabled` on a change.
 */
#include "engine/scene/component.hpp"

#include "engine/core.hpp"
#include "engine/scene/routine_runner.hpp"
#include "engine/scene/scheduler.hpp"

namespace engine {

Component::~Component() {
    if (ticket_) {
        // A component may outlive the Scheduler when the runtime ends, and must not make a new one
        // here.
        if (Scheduler* scheduler = sharedIfMade<Scheduler>()) {
            scheduler->release(*ticket_);
        }
    }
}

const std::string& Component::name() const {
    return object_->name();
}

int Component::layer() const {
    return object_->layer();
}

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateRunning();
}

int Component::startRoutine(Routine routine) {
    return shared<RoutineRunner>().start(*this, std::move(routine));
}

void Component::stopRoutine(int id) {
    shared<RoutineRunner>().stop(id);
}

std::string Component::logName() const {
    return object_ ? fmt::format("{} ({})", object_->path(), typeInfo().name()) : typeInfo().name();
}

void Component::describe(TypeBuilder<Component>& type) {
    type.property("enabled", &Component::enabled, &Component::setEnabled)
        .method("setEnabled", &Component::setEnabled);
}

// Reached only if the class has no override, so the first call is also the last for this
// component. The other hooks below work the same way.
void Component::eachPhysicsStep() {
    ignoreFromNowOn(hooks::physicsStep);
}

void Component::eachFrame() {
    ignoreFromNowOn(hooks::frame);
}

void Component::afterFrame() {
    ignoreFromNowOn(hooks::afterFrame);
}

void Component::drawGui() {
    ignoreFromNowOn(hooks::gui);
}

void Component::whenTriggerStayed(Collider& /*other*/) {
    ignoreFromNowOn(hooks::triggerStay);
}

void Component::whenCollisionStayed(const Collision& /*collision*/) {
    ignoreFromNowOn(hooks::collisionStay);
}

void Component::whenMoved() {
    ignoreFromNowOn(hooks::moved);
}

// The ticket's mark silences this component, and the type's mark is copied into the tickets of
// components created later, which are then spared even the first call.
void Component::ignoreFromNowOn(std::uint8_t hook) {
    if (ticket_) {
        ticket_->ignoredHooks |= hook;
        shared<Scheduler>().disturb(*ticket_);
    }
    typeInfo().ignoredHooks_ |= hook;
}

// May be called again at any time: `created_` is set before `whenCreated` runs, so a nested call
// cannot create twice. An inactive object leaves creation to a later call.
void Component::createIfDue() {
    if (!created_ && !ended_ && object_->isActive()) {
        created_ = true;
        ticket_ = &shared<Scheduler>().issue(*this);
        ticket_->createdFrame = time::frameCount();
        ticket_->ignoredHooks = typeInfo().ignoredHooks_;
        // Holds `updateRunning` back while `whenCreated` runs. A component that disables itself
        // there gets neither `whenEnabled` nor `whenDisabled`.
        creating_ = true;
        guarded(this, [this] { whenCreated(); });
        creating_ = false;
    }
    updateRunning();
}

void Component::updateRunning() {
    const bool due = created_ && !creating_ && !ended_ && enabled_ && object_->isActive();
    if (due == isRunning()) {
        return;
    }
    // Set before the hook is called, so that a `setEnabled(false)` inside `whenEnabled` sees a
    // running component and stops it. The ticket is there by now: without one `isRunning` is
    // false, and `due` needs a created component.
    ticket_->running = due;
    if (due) {
        shared<Scheduler>().enlist(*this);
        guarded(this, [this] { whenEnabled(); });
    } else {
        shared<Scheduler>().disturb(*ticket_);
        guarded(this, [this] { whenDisabled(); });
    }
}

}  // namespace engine
