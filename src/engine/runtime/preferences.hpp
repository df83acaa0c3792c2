#pragma once

#include <string>

/// Small settings by key, kept in the data folder and written at every change.
namespace engine::preferences {

bool has(const std::string& key);
int getInt(const std::string& key, int fallback = 0);
std::string getString(const std::string& key, const std::string& fallback = {});
void setInt(const std::string& key, int value);
void setString(const std::string& key, const std::string& value);
void remove(const std::string& key);

}  // namespace engine::preferences
