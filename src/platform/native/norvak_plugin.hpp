#pragma once

#include <string>

namespace quillon {

/// Kinds of device, by the codes that authored tables use.
enum class Platform {
    MacEditor = 0,
    Mac = 1,
    Windows = 2,
    WindowsEditor = 7,
    iPhone = 8,
    Android = 11,
    Linux = 13,
    WebGL = 17,
    tvOS = 31,
};

inline constexpr Platform runningPlatform = Platform::Linux;

/// What the device tells of itself, and does for us.
namespace NorvakPlugin {

/// How the program was started.
struct Activity {
    std::string intentAction;
};

Activity getCurrentActivity();
/// Stays the same between runs, and is safe as a file name.
std::string getUUID();
void NativeLog(const std::string& message);
/// Where saves go.
std::string SafeDataPath();

/// Links are not used on this platform: both answer 0, for failure.
int CreateSymbolicLink(const std::string& path, const std::string& destinationPath);
int DeleteSymlinksInFolder(const std::string& folderPath);

/// Hands a web address to the user's browser.
void OpenAddress(const std::string& address);

}  // namespace NorvakPlugin

namespace AndroidTvChecker {

NorvakPlugin::Activity GetOrvexActivity();
/// A desktop is never a TV.
bool IsAndroidOrFireTv();

}  // namespace AndroidTvChecker

}  // namespace quillon
