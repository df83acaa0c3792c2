#pragma once

#include <memory>
#include <set>

#include "foundation/collections/constant_indexed_list.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class RuntimeItemList;

/// The resources that backgrounds are made of, the records in which a level places them, and the
/// builder that turns the two into objects and merged meshes.
class SBData : public engine::Asset {
public:
    using Movable = BackgroundMovable;
    using Item = BackgroundItem;
    using IColorful = quillon::IColorful;
    using SBItemImpl = UntintedItem;
    using RuntimeItemList = quillon::RuntimeItemList;

    /// Item ids from this one on name generator entries.
    static constexpr int maxResourceItemCount = 1024;
    static constexpr std::uint8_t combineFactorB = 16;
    static constexpr float combineFactor = 16.0f;
    static constexpr float reverseCombineFactor = 0.0625f;

    /// Items that are placed and tinted together. In data, `repeat: n` with `step: [x, y]` stands
    /// for n copies of the items, each a step further on.
    struct ItemGroup : Movable {
        std::vector<Item> items;
        Color color = Color::neutral();
        std::string name;

        /// Without the name.
        ItemGroup clone() const;
        static ItemGroup dummyConstructor(std::vector<Item> items);

        void readFrom(const engine::Node& node, engine::Reader& reader);
        static void describe(engine::TypeBuilder<ItemGroup>& type);
    };

    struct GroupInfo {
        ItemGroup group;
        std::string name;

        std::string toString() const { return name; }
        static void describe(engine::TypeBuilder<GroupInfo>& type);
    };

    /// One of the items that a generator can make.
    struct ItemGeneratorResource {
        Ref<SBItemGeneratorInterface> obj;
        int itemIndex = 0;
        std::string itemName;
        float scaleMultiplayer = 1.0f;

        Ref<SBItemGeneratorInterface> generator() const { return obj; }
        std::string toString() const;
        int hashCode() const { return itemIndex; }
        bool operator==(const ItemGeneratorResource& other) const;
        static void describe(engine::TypeBuilder<ItemGeneratorResource>& type);
    };

    /// A list with stable ids that counts how many of the requests made of it were met.
    template <class T>
    struct CIL : Norvak::ConstantIndexedList<T> {
        int foundCount = 0;
        int requestCount = 0;

        void resetStatistics() { foundCount = requestCount = 0; }
        bool tryGetElement(int id, T& element, const T& fallback = T{}) {
            ++requestCount;
            foundCount += this->has(id) ? 1 : 0;
            return Norvak::ConstantIndexedList<T>::tryGetElement(id, element, fallback);
        }
        void printIfMissingRequestsExists(std::string_view prefix) const {
            if (foundCount < requestCount) {
                engine::log::info("{} found / request {} / {}", prefix, foundCount, requestCount);
            }
        }
        const std::vector<bool>& Exists() const { return this->exists; }
        const std::vector<T>& Objects() const { return this->data; }
    };

    using ItemResourceList = Norvak::ConstantIndexedList<Ref<SBItemInterface>>;
    using ItemGeneratorResourceList = CIL<ItemGeneratorResource>;

    /// What item ids refer to.
    struct Background {
        using GeneratorSet = std::set<const SBItemGeneratorInterface*>;

        std::vector<GroupInfo> savedGroups;
        ItemResourceList resourceList;
        ItemGeneratorResourceList resourceGeneratorList;
        std::string name;

        /// Generators that are in `prepared` are passed over, and the others are added to it.
        void prepare(GeneratorSet* prepared = nullptr);
        /// `objectName` goes to copies of resources; generators name their own.
        Ref<SBItemInterface> generateItem(Item item, engine::Transform* parent,
                                          const std::string& objectName);

        /// Of a saved group; -1 when there is none.
        int indexOf(std::string_view groupName) const;
        bool hasGroup(std::string_view groupName) const { return indexOf(groupName) >= 0; }
        bool addCopyOfGroup(const ItemGroup& group, const std::string& groupName, bool override);

        std::string toString() const { return name; }
        static void describe(engine::TypeBuilder<Background>& type);
    };
    using BackgroundList = CIL<Background>;

    struct GroupColors {
        Color color = Color::neutral();
        /// An item past the end keeps the colour that it was placed with.
        std::vector<Color> itemColors;

        static void describe(engine::TypeBuilder<GroupColors>& type);
    };

    /// A colour set.
    struct BackgroundColors {
        std::string name;
        std::vector<GroupColors> groups;
        /// The last one also serves the objects past the end.
        std::vector<Color> customObjectColors;

        Color customObjectColor(std::size_t index) const;
        std::string toString() const { return name; }
        static void describe(engine::TypeBuilder<BackgroundColors>& type);
    };

    struct CustomColorfulObjects {
        std::vector<Ref<IColorful>> objects;

        void setColors(const BackgroundColors& set) const;
        static void describe(engine::TypeBuilder<CustomColorfulObjects>& type);
    };

    /// A level's background. In data, `layout` names a BackgroundLayout to start from, and
    /// `shift: [x, y]` moves all the groups.
    struct LevelBackground {
        std::vector<ItemGroup> groups;
        Ref<SBData> background;  ///< None for a level without one.
        std::vector<BackgroundColors> colorSets;
        CustomColorfulObjects customObjects;
        /// Reported as the current set at the start; its colours are not applied by that.
        int selectedColorSet = -1;

        /// The asset and the groups only.
        LevelBackground clone() const;
        void convertColorsFromOldToNew();
        void convertColorsFromNewToOld();

        void readFrom(const engine::Node& node, engine::Reader& reader);
        static void describe(engine::TypeBuilder<LevelBackground>& type);
    };

    class LevelBackgroundOwner {
    public:
        virtual LevelBackground& getBackgroundForEditor() = 0;

    protected:
        ~LevelBackgroundOwner() = default;
    };

    Background background;

    /// Builds the background under a new object "root" and answers that; none without an asset.
    /// `items` is set to none unless there are two colour sets or more.
    static Ref<engine::Transform> generateBackground(const LevelBackground& level, Rect baseView,
                                                     std::shared_ptr<RuntimeItemList>& items);
    static std::shared_ptr<RuntimeItemList> generateBackgroundForRuntime(
        const LevelBackground& level, engine::Transform& root);
    /// Makes one item, tinted by its group's colour and named after `index`.
    static Ref<SBItemInterface> generateItem(engine::Transform* parent, Item item,
                                             Background& resources, int index, Color groupColor);

    /// Packs a coarse `x` and a fine `y` into one float.
    static float combineChannelsF(float x, float y, float factor, float reverseFactor);
    static Vec2 seperateChannelsF(float channel, float factor, float reverseFactor);
    /// Packs the high four bits of each into one 8-bit channel.
    static float combineChannels(float x, float y);
    static Vec2 seperateChannels(float channel);
    static std::uint8_t toByte(float value);
    /// To the encoding whose alpha holds both the opacity and a brightness flag.
    static Color doubleMultiplierToSpecial(Color color);
    static Color specialToDoubleMultiplier(Color color);
    static void print12(std::string_view text);

    static void describe(engine::TypeBuilder<SBData>& type);
};

/// A background that several levels share.
class BackgroundLayout : public engine::Asset, public SBData::LevelBackground {
public:
    static void describe(engine::TypeBuilder<BackgroundLayout>& type);
};

}  // namespace quillon
