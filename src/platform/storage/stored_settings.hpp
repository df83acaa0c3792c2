#pragma once

#include "platform/storage/bson_value.hpp"

/// Flags and whole documents in the engine's small preferences.
namespace quillon::stored_settings {

/// Only a stored 1 is true.
bool getFlag(const std::string& key, bool fallback = false);
void setFlag(const std::string& key, bool value);

/// A missing key answers a copy of `fallback`. They are stored as Base64 text.
Pelmar::Bson::BSONObject getObject(const std::string& key,
                                   const Pelmar::Bson::BSONObject& fallback);
void setObject(const std::string& key, const Pelmar::Bson::BSONObject& value);

}  // namespace quillon::stored_settings
