#pragma once

#include <variant>

#include "foundation/core.hpp"
#include "platform/storage/coin_source.hpp"

namespace quillon {

class KXMapElements;

/// What a level object remembers across a lost life. These are the kinds that the mid-level save
/// can hold; `std::uint8_t` is the state of a character item spawner. Read one with `as<bool>()`.
struct SavedState {
    using List = std::vector<SavedState>;

    std::variant<std::monostate, bool, std::uint8_t, float, std::vector<bool>, List> value;

    bool isNone() const { return value.index() == 0; }

    /// Throws when it holds another kind.
    template <class T>
    const T& as() const {
        return std::get<T>(value);
    }

    bool operator==(const SavedState&) const = default;
};

/// A level object whose state is part of the saved state of the level.
class KXStatefulInterface {
public:
    virtual ~KXStatefulInterface() = default;

    virtual SavedState State() const = 0;
    /// Takes the state back and shows it, but tells nobody: others may not have theirs yet.
    virtual void setState(const SavedState& state) = 0;
    /// Once every state of the level is back, while the level settles: hands on what the restored
    /// state drives, which then stands as the player left it. Most states drive nothing.
    virtual void passOnRestored() {}
};

/// A level object that gives something once, on a cue: a plate that stays down, a hard coin that
/// appears when told. Whether the cue came is kept with the saved state of the level, so that a
/// lost life gives back what it gave.
class KXOnceOnlyCue {
public:
    virtual ~KXOnceOnlyCue() = default;

    /// As authored: whether it waits for a cue at all.
    virtual bool givesOnCue() const = 0;
    virtual bool cueCame() const = 0;
    /// From a restored state, once the rest of the level has its own state back and while the
    /// level settles: gives again what the cue gave, so that it stands as the player left it.
    virtual void giveAgain() = 0;
};

/// The modifiers of a level or a compound that outlive a lost life, in their authored order.
class KXSpecialModifiers : public KXCoinSource {
public:
    std::vector<Ref<KXStatefulInterface>> statefuls;
    std::vector<Ref<KXCoinSource>> coinsfuls;

    KXSpecialModifiers() = default;
    explicit KXSpecialModifiers(const KXMapElements& holder);

    SavedState::List State() const;
    /// Throws when there are fewer states than stateful modifiers.
    void setState(const SavedState::List& states);
    void passOnRestored();

    int CoinCount() const override;
    void Serialize(std::vector<bool>& bits, int& index) const override;
    void Deserialize(const std::vector<bool>& bits, int& index) override;
};

}  // namespace quillon
