/*
 * Keeps flags as the integers 0 and 1, and documents as Base64 text of their BSON bytes, in the
 * engine's preferences. One bit regrouper serves both directions: saving cuts bytes into six-bit
 * digits, and loading joins the digits into bytes again.
 */
#include "platform/storage/stored_settings.hpp"

#include "engine/runtime/preferences.hpp"
#include "platform/storage/bson.hpp"

namespace quillon::stored_settings {

using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;

namespace {

constexpr std::string_view digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int bitsPerDigit = 6;
constexpr int bitsPerByte = 8;

/// Cuts a run of bits into groups of another size. What is left over is padded with zeros.
engine::Bytes regroup(engine::ByteView groups, int fromBits, int toBits) {
    engine::Bytes result;
    const unsigned mask = (1U << toBits) - 1;
    unsigned pending = 0;
    int count = 0;
    for (const std::uint8_t group : groups) {
        // Bits already cut stay above the lowest `count` and are masked off or shifted out later,
        // so `pending` needs no clearing.
        pending = (pending << fromBits) | group;
        for (count += fromBits; count >= toBits; count -= toBits) {
            result.push_back((pending >> (count - toBits)) & mask);
        }
    }
    if (count > 0) {
        result.push_back((pending << (toBits - count)) & mask);
    }
    return result;
}

}  // namespace

bool getFlag(const std::string& key, bool fallback) {
    return engine::preferences::getInt(key, fallback ? 1 : 0) == 1;
}

void setFlag(const std::string& key, bool value) {
    engine::preferences::setInt(key, value ? 1 : 0);
}

BSONObject getObject(const std::string& key, const BSONObject& fallback) {
    if (!engine::preferences::has(key)) {
        return BSONCodec::Load(BSONCodec::Dump(fallback));
    }
    engine::Bytes values;
    for (const char digit : engine::preferences::getString(key)) {
        // Skips the closing '=' and any other character that is no digit.
        if (const std::size_t value = digits.find(digit); value != digits.npos) {
            values.push_back(static_cast<std::uint8_t>(value));
        }
    }
    // Two digits hold 12 bits: one byte and four bits over, which `regroup` pads to an extra byte,
    // so the loader has to accept bytes after the document.
    return BSONCodec::LoadPadded(regroup(values, bitsPerDigit, bitsPerByte));
}

void setObject(const std::string& key, const BSONObject& value) {
    std::string text;
    for (const std::uint8_t digit : regroup(BSONCodec::Dump(value), bitsPerByte, bitsPerDigit)) {
        text += digits[digit];
    }
    // Fills up to a multiple of four: six digits become (6 + 3) / 4 * 4 = 8 characters.
    text.resize((text.size() + 3) / 4 * 4, '=');
    engine::preferences::setString(key, text);
}

}  // namespace quillon::stored_settings
