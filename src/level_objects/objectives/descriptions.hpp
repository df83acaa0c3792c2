#pragma once

#include <string>
#include <vector>

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"

namespace quillon {

class NVLocalizationStrings;
struct NVLOObjective;

/// The catalogue of objective kinds. Levels and saves name a kind by its id in `descriptions`.
class NVLODescriptionData : public engine::Component {
public:
    enum class ValueType { Integer, Float, NoValue, Time };
    enum class Comparison {
        EqualTo,
        NotEqualTo,
        GreaterThan,
        LessThan,
        GreaterThanOrEqualTo,
        LessThanOrEqualTo,
        DoesNotMatter,
        Imposible,
        BinaryMerge,  ///< The value is a set of bits, which add up over runs.
    };

    struct Description {
        struct Best {
            float value;
            bool changed;
        };

        ValueType valueType = ValueType::Integer;
        Comparison comparison = Comparison::EqualTo;
        Comparison failComparison = Comparison::Imposible;
        int triggerId = 0;
        std::string name;
        /// {0} is the progress, {1} what is required, {2} what is left. So too in the long text.
        std::string shortDescriptionFormat;
        std::string descriptionFormatKey;
        bool useConstantInsteadOfRequired = false;
        float constant = 0;
        int bitCount = 0;
        std::string tutorialKey;
        Ref<engine::Sprite> sprite;

        bool compare(float achieved, float required, Comparison test) const;
        bool Compare(float achieved, float required) const {
            return compare(achieved, required, comparison);
        }
        bool Failed(float achieved, float required) const {
            return compare(achieved, required, failComparison);
        }
        /// It cannot be failed.
        bool successable() const { return failComparison == Comparison::Imposible; }

        /// The better of this run's value and the best so far, which is NaN when there is none.
        Best findBest(float achieved, bool met, float previous) const;
        static float getDefaultForTarget(float /*target*/) { return engine::notSet; }

        std::string constructShortDescription(const NVLOObjective& objective) const;
        std::string constructDescription(NVLocalizationStrings& strings,
                                         const NVLOObjective& objective) const;
        std::string constructTutorial(NVLocalizationStrings& strings, float target) const;

        static void describe(engine::TypeBuilder<Description>& type);
    };
    using DescriptionList = Norvak::ConstantIndexedList<Description>;

    /// A trigger as it is offered to level designers.
    struct TriggerDesc {
        int value = 0;
        std::string name;

        std::string ToString() const { return fmt::format("{} ({})", name, value); }
        static void describe(engine::TypeBuilder<TriggerDesc>& type);
    };

    DescriptionList descriptions;
    std::vector<TriggerDesc> triggers;

    static void describe(engine::TypeBuilder<NVLODescriptionData>& type);
};

}  // namespace quillon
