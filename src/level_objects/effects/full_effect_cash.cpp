/*
 * Lends out effects from stacks of idle instances, one stack for each kind, and takes them back
 * when they end. PlayEffect builds the stacks if needed, gets an instance and hooks its
 * onGoingInvisible to AddEffectToCash, which finds the stack again by the id stored in the effect.
 * Idle instances hang under a holder object below the level's host. When the holder is destroyed
 * the stacks are emptied, and a later call in another level builds them anew.
 */
#include "level_objects/effects/full_effect_cash.hpp"

#include "engine/runtime/runtime.hpp"
#include "foundation/scene/level_host.hpp"
#include "foundation/scene/notifiers.hpp"

namespace quillon {

void NVFullEffectCash::EffectInfo::describe(engine::TypeBuilder<EffectInfo>& type) {
    type.field("effectRes", &EffectInfo::effectRes)
        .field("initialCashCount", &EffectInfo::initialCashCount);
}

void NVFullEffectCash::describe(engine::TypeBuilder<NVFullEffectCash>& type) {
    type.field("effectList", &NVFullEffectCash::effectList);
}
ENGINE_REGISTER(NVFullEffectCash);

void NVFullEffectCash::EffectInfo::initStack(engine::Transform& holder) {
    cash.clear();
    effectRes->setEnabled(true);
    for (int i = 0; i < initialCashCount; ++i) {
        addEffectToCash(*engine::instantiate(effectRes, &holder), holder);
    }
}

Ref<NVFullEffect> NVFullEffectCash::EffectInfo::generateEffect(engine::Transform* parent) {
    // Instances destroyed while idle leave null references, which must go before back() is handed
    // out.
    std::erase(cash, nullptr);
    Ref<NVFullEffect> effect;
    // An empty stack is no error: the pool grows by a new instance, which joins the stack when it
    // ends.
    if (cash.empty() || !engine::isPlaying()) {
        effect = instantiateEffect();
    } else {
        effect = cash.back();
        cash.pop_back();
        // The last user may have changed the scale. KXMapEffect multiplies the current one, so
        // without this a factor of 2 would give 4 on the second use.
        effect->transform().setLocalScale(effectRes->transform().localScale());
        effect->object().setActive(true);
    }
    effect->transform().setParent(parent, engine::Transform::Keep::Local);
    return effect;
}

void NVFullEffectCash::EffectInfo::addEffectToCash(NVFullEffect& effect,
                                                   engine::Transform& holder) {
    effect.transform().setParent(&holder);
    effect.object().setActive(false);
    cash.emplace_back(effect);
}

Ref<NVFullEffect> NVFullEffectCash::EffectInfo::instantiateEffect() const {
    return engine::instantiate(effectRes);
}

std::string NVFullEffectCash::EffectInfo::ToString() const {
    return effectRes ? effectRes->name() : std::string();
}

void NVFullEffectCash::ensureInitialization() {
    const Ref<NVDependentSingelton> host = NVDependentSingelton::Instance();
    if (cashParent || !host) {
        return;
    }
    const Ref<engine::SceneObject> holder = engine::createObject(name(), &host->Tr());
    cashParent = holder->transform();
    // The pool outlives the holder, so its stacks must not go on listing instances that ended with
    // the level.
    holder->addComponent<NotifyOnDestroy>()->onDestroy = bind([this] {
        for (EffectInfo& info : effectList.data) {
            info.cash.clear();
        }
    });

    // Switched off meanwhile, or every new instance would start and play its sound.
    holder->setActive(false);
    for (EffectInfo& info : effectList.data) {
        if (info.effectRes) {
            info.initStack(*cashParent);
        }
    }
    // Each instance has been switched off by addEffectToCash, so none starts here.
    holder->setActive(true);
}

Ref<NVFullEffect> NVFullEffectCash::PlayEffect(int id, engine::Transform* parent, Vec3 localPos) {
    ensureInitialization();
    const Ref<NVFullEffect> effect = kind(id).generateEffect(parent);
    effect->transform().setLocalPosition(localPos);
    effect->id = id;
    // Set on every play, which also replaces whatever handler the last user put there.
    effect->onGoingInvisible = bind(&NVFullEffectCash::AddEffectToCash);
    return effect;
}

void NVFullEffectCash::AddEffectToCash(NVFullEffect& effect, bool destroying) {
    if (destroying) {
        return;
    }
    if (cashParent) {
        kind(effect.id).addEffectToCash(effect, *cashParent);
    } else {
        engine::destroy(effect.object());
    }
}

std::optional<int> NVFullEffectCash::findEffect(std::string_view templateName) {
    for (const auto [id, info] : effectList) {
        if (info.ToString() == templateName) {
            return id;
        }
    }
    return std::nullopt;
}

// An entry without a template throws just like an unknown id, so callers can use effectRes
// unchecked.
NVFullEffectCash::EffectInfo& NVFullEffectCash::kind(int id) {
    EffectInfo* info = effectList.find(id);
    if (!info || !info->effectRes) {
        throw std::out_of_range(fmt::format("the pool \"{}\" has no effect {}", name(), id));
    }
    return *info;
}

}  // namespace quillon
