#pragma once

#include <cstddef>
#include <string>

/// Small settings by key, kept in the data folder and written at every change, on the calling
/// thread. A write that the system refuses is made by the next change, or else once more as the
/// runtime ends. A damaged file is kept aside as `.preferences.json.damaged`.
namespace engine::preferences {

/// A file of preferences that holds more bytes than this is damaged, and is not read. The game's
/// take under 1 KB.
constexpr std::size_t fileCeiling = 1024 * 1024;

bool has(const std::string& key);
int getInt(const std::string& key, int fallback = 0);
std::string getString(const std::string& key, const std::string& fallback = {});
void setInt(const std::string& key, int value);
void setString(const std::string& key, const std::string& value);
void remove(const std::string& key);

}  // namespace engine::preferences
