#pragma once

#include "platform/storage/data_list.hpp"

namespace quillon {

class KXLevelProgressData;

namespace Pelmar::Bson {
class BSONObject;
}

enum class ItemType { weapon, shield };

/// The player's inventory, coin account and counted achievements.
struct CharacterProgress {
    std::vector<int> unlockedWeapons{0};
    int currentWeapon = 0;
    std::vector<int> unlockedShields{0};
    int currentShield = 0;
    std::optional<std::string> version;
    int coinSpent = 0;
    bool coinsNeedSencronization = true;  ///< `totalCoin` must be counted again. Not saved.
    int totalCoin = 0;                    ///< Collected in all completed levels. Not saved.
    std::vector<float> achievementsProgresses;

    static void addWeaponToList(std::vector<int>& list, int id);
    void unlockItem(ItemType type, int id);
    bool isItemUnlocked(ItemType type, int id) const;
    std::vector<int>& unlockedItems(ItemType type);
    const std::vector<int>& unlockedItems(ItemType type) const;
    int getCurrentItem(ItemType type) const;
    void setCurrentItem(ItemType type, int id);

    /// The balance: what was collected less what was spent. So merged levels raise it by
    /// themselves.
    int Coin();
    int Coin(const KXLevelProgressData& levels);
    void setCoin(int value);
    void setDirty() { coinsNeedSencronization = true; }
    int cnsInt() const { return coinsNeedSencronization ? 1 : 0; }
    void setCnsInt(int value) { coinsNeedSencronization = value != 0; }

    float getAchievementProgress(int id) const;
    void setAchievementProgress(int id, float value);

    void serialize(Pelmar::Bson::BSONObject& document) const;
    void deserialize(const Pelmar::Bson::BSONObject& document);
};

/// Keeps the one CharacterProgress. The newer of two copies wins.
class KXCharacterProgressData : public Norvak::Storage::DataListOf<CharacterProgress> {
public:
    using CharacterProgress = quillon::CharacterProgress;
    using ItemType = quillon::ItemType;

    /// `ready` may be called before this returns.
    static Ref<KXCharacterProgressData> construct(
        const std::string& folder, std::string versionKey,
        Callback<void(Ref<KXCharacterProgressData>)> ready, bool useLocalStorage,
        bool dontUseCloud);

    /// The stored record itself, or a new one that is not stored yet. Never none.
    std::shared_ptr<CharacterProgress> progress() const;
    void setProgress(std::shared_ptr<CharacterProgress> record);

    std::shared_ptr<CharacterProgress> read(std::istream& stream) override;
    void write(std::ostream& stream, const CharacterProgress& record) override;

    std::string versionKey;
};

}  // namespace quillon
