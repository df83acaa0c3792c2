/*
 * Packs two values into one colour channel, and converts a level's item and group colours between
 * two forms. In the newer form an item's alpha carries its opacity in the high four bits and a
 * brightness factor in the low four. Both conversions shift brightness between a group and its
 * items by opposite factors, so that their product holds.
 */
#include <algorithm>

#include "terrain/background/background_data.hpp"

namespace quillon {
namespace {

constexpr float perByte = 0.003921569f;
constexpr int highBits = 0xF0;
constexpr int lowBits = 0x0F;
constexpr int halfByte = 4;
/// A decoded opacity above this was 1 before it lost its low bits.
constexpr float nearlyOpaque = 0.85f;
/// The brightest channel that may still be doubled.
constexpr float doublingLimit = 0.51f;

float largestChannel(Color color) {
    return std::max({color.r, color.g, color.b, color.a});
}

int scaledToByte(float value) {
    return engine::truncateToInt(value * 255.0f);
}

}  // namespace

// With factor 16 and reverseFactor 1/16, x 0.5 and y 0.25 give 8/16 + 0.25/16 = 0.515625, which
// seperateChannelsF splits back. A y of 1 or more would spill into x's part.
float SBData::combineChannelsF(float x, float y, float factor, float reverseFactor) {
    return std::floor(x * factor) * reverseFactor + y * reverseFactor;
}

Vec2 SBData::seperateChannelsF(float channel, float factor, float reverseFactor) {
    const float coarse = std::floor(channel * factor) * reverseFactor;
    return {coarse, (channel - coarse) * factor};
}

float SBData::combineChannels(float x, float y) {
    // Each value keeps its top four bits: x 1 and y 0.5 give 0xF0 | 0x07, or 247.
    const int packed = (scaledToByte(x) & highBits) | ((scaledToByte(y) >> halfByte) & lowBits);
    return static_cast<float>(packed) * perByte;
}

Vec2 SBData::seperateChannels(float channel) {
    const int packed = scaledToByte(channel);
    return Vec2(packed & highBits, (packed & lowBits) << halfByte) * perByte;
}

std::uint8_t SBData::toByte(float value) {
    return static_cast<std::uint8_t>(scaledToByte(value));
}

Color SBData::doubleMultiplierToSpecial(Color color) {
    const Color doubled = color * 2.0f;
    // Alpha is zeroed for this test, so that opacity alone does not cause the halving.
    const float factor = largestChannel(doubled.withAlpha(0.0f)) > 1.0f ? 0.5f : 1.0f;
    // Without the cap, an opacity of 1.1 would become byte 280, whose masked bits are only 0x10.
    return (doubled * factor).withAlpha(combineChannels(std::min(1.0f, doubled.a), factor));
}

Color SBData::specialToDoubleMultiplier(Color color) {
    const float opacity = seperateChannels(color.a).x;
    // High bits 0xF0 and 0xE0 decode to about 0.94 and 0.88, so both become 1; 0xD0 stays about
    // 0.82.
    return color.withAlpha(opacity > nearlyOpaque ? 1.0f : opacity) * 0.5f;
}

void SBData::LevelBackground::convertColorsFromOldToNew() {
    for (ItemGroup& group : groups) {
        // A group channel of 2 gives an excess of 2: the group is halved and its items doubled.
        const float excess = std::max(largestChannel(group.color), 1.0f);
        group.color *= 1.0f / excess;
        for (Item& item : group.items) {
            item.color = doubleMultiplierToSpecial(item.color * excess);
        }
    }
}

void SBData::LevelBackground::convertColorsFromNewToOld() {
    for (ItemGroup& group : groups) {
        float largest = 0.0f;
        for (Item& item : group.items) {
            item.color = specialToDoubleMultiplier(item.color);
            largest = std::max(largest, largestChannel(item.color));
        }
        // One brighter item keeps its whole group as it is, since the group's colour is shared.
        if (largest <= doublingLimit) {
            group.color *= 0.5f;
            for (Item& item : group.items) {
                item.color *= 2.0f;
            }
        }
    }
}

}  // namespace quillon
