/*
 * Holds the rules by which a level objective is judged, and makes its texts. One method tests a
 * result against its requirement, and another merges it with the previous best, where NaN stands
 * for no result. The text methods fill format strings with the objective's numbers; these strings
 * come from data, so they are checked only when used.
 */
#include "level_objects/objectives/descriptions.hpp"

#include <cmath>

#include "engine/render/sprite.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "level_objects/objectives/objective_list.hpp"

namespace quillon {

namespace {

using Description = NVLODescriptionData::Description;

// Formats can use {0} for the progress, {1} for the objective's value and {2} for what is left. A
// malformed format makes fmt throw.
std::string fill(const std::string& format, const NVLOObjective& objective) {
    return fmt::format(fmt::runtime(format), objective.currentProgress(), objective.value,
                       objective.leftValue());
}

int bitsOf(float value) {
    // NaN can't be rounded to a meaningful integer, so a missing result counts as having no bits
    // set.
    return std::isnan(value) ? 0 : engine::roundToInt(value);
}

}  // namespace

bool Description::compare(float achieved, float required, Comparison test) const {
    if (useConstantInsteadOfRequired) {
        required = constant;
    }
    const bool whole = valueType == ValueType::Time || valueType == ValueType::Integer;
    if (whole) {
        // Times are cut to whole seconds and integers rounded, on both sides alike. A time of 12.9
        // against 12.2 compares as 12 with 12 and is equal; as integers they would be 13 and 12.
        const auto toInt = valueType == ValueType::Time ? engine::floorToInt : engine::roundToInt;
        achieved = static_cast<float>(toInt(achieved));
        required = static_cast<float>(toInt(required));
    }
    switch (test) {
        case Comparison::EqualTo:
            return achieved == required;
        case Comparison::BinaryMerge:
            // Needs exactly the required bits, and fails for value types that aren't whole.
            return whole && achieved == required;
        case Comparison::NotEqualTo:
            return achieved != required;
        case Comparison::GreaterThan:
            return achieved > required;
        case Comparison::LessThan:
            return achieved < required;
        case Comparison::GreaterThanOrEqualTo:
            return achieved >= required;
        case Comparison::LessThanOrEqualTo:
            return achieved <= required;
        default:
            // `DoesNotMatter` passes with any result; a value not listed above fails.
            return test == Comparison::DoesNotMatter;
    }
}

// Returns the value to keep, and whether the new result replaced the old one. For `LessThan` with
// a previous 40, a result of 35 gives 35 and true, while 50 gives 40 and false.
Description::Best Description::findBest(float achieved, bool met, float previous) const {
    const auto takeIf = [&](bool better) { return Best{better ? achieved : previous, better}; };
    switch (comparison) {
        case Comparison::EqualTo:
        case Comparison::NotEqualTo:
            // Equality has no better or worse, so the latest result that met the test is kept.
            return takeIf(met);
        case Comparison::GreaterThan:
        case Comparison::GreaterThanOrEqualTo:
            // Ignores `met`: a result can be the best so far and still fall short. The NaN test
            // lets the first result in, as any ordering against NaN is false.
            return takeIf(achieved > previous || std::isnan(previous));
        case Comparison::LessThan:
        case Comparison::LessThanOrEqualTo:
            return takeIf(achieved < previous || std::isnan(previous));
        case Comparison::BinaryMerge:
            return {
                static_cast<float>((bitsOf(achieved) | bitsOf(previous)) & ((1LL << bitCount) - 1)),
                true};
        default:
            // `DoesNotMatter` takes the latest result; an unlisted value keeps the previous one.
            return takeIf(comparison == Comparison::DoesNotMatter);
    }
}

std::string Description::constructShortDescription(const NVLOObjective& objective) const {
    return fill(shortDescriptionFormat, objective);
}

std::string Description::constructDescription(NVLocalizationStrings& strings,
                                              const NVLOObjective& objective) const {
    return fill(strings.getString(descriptionFormatKey, " "), objective);
}

std::string Description::constructTutorial(NVLocalizationStrings& strings, float target) const {
    // The number is already text when it reaches the format, so the tutorial string can't use
    // numeric specifiers such as {:.1f}.
    const std::string shown = valueType == ValueType::Time ? KXLevelDetailStone::formatTime(target)
                                                           : fmt::to_string(target);
    return fmt::format(fmt::runtime(strings.getString(tutorialKey, " ")), shown);
}

void Description::describe(engine::TypeBuilder<Description>& type) {
    type.field("valueType", &Description::valueType)
        .field("comparison", &Description::comparison)
        .field("failComparison", &Description::failComparison)
        .field("triggerId", &Description::triggerId)
        .field("name", &Description::name)
        .field("shortDescriptionFormat", &Description::shortDescriptionFormat)
        .field("descriptionFormatKey", &Description::descriptionFormatKey)
        .field("useConstantInsteadOfRequired", &Description::useConstantInsteadOfRequired)
        .field("constant", &Description::constant)
        .field("bitCount", &Description::bitCount)
        .field("tutorialKey", &Description::tutorialKey)
        .field("sprite", &Description::sprite);
}

void NVLODescriptionData::TriggerDesc::describe(engine::TypeBuilder<TriggerDesc>& type) {
    type.field("value", &TriggerDesc::value).field("name", &TriggerDesc::name);
}

void NVLODescriptionData::describe(engine::TypeBuilder<NVLODescriptionData>& type) {
    type.field("descriptions", &NVLODescriptionData::descriptions)
        .field("triggers", &NVLODescriptionData::triggers);
}
ENGINE_REGISTER(NVLODescriptionData);

}  // namespace quillon
