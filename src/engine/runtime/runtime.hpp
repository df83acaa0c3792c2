#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/scene/callback.hpp"

namespace engine {

enum class Display {
    None,       ///< No window, GL or audio device. The screen still has its size.
    Offscreen,  ///< Draws without a display, for screenshots. No audio device.
    Window,
};

/// What a phone or an editor would supply.
struct LaunchOptions {
    std::string productName = "Quillon";
    std::filesystem::path dataDir;                   ///< Empty for the user's data folder.
    std::vector<std::filesystem::path> contentDirs;  ///< Searched in order.
    std::filesystem::path cloudDir;                  ///< Empty when there is no cloud.

    Display display = Display::None;
    Vec2i windowSize{1280, 720};
    bool fullscreen = false;

    /// Makes every frame this long, and runs them as fast as it can.
    std::optional<double> fixedFrameTime;
    std::optional<std::uint64_t> seed;

    std::string intent;
    std::string level;         ///< "G.W.L", or empty.
    float closeAfter = -1.0f;  ///< Unscaled seconds; the loop sees to it.
    bool testMode = false;
};

/// The points in a frame at which the engine's modules do their work, in order.
enum class Phase {
    Input,
    Pointer,      ///< UI pointer events.
    Simulate,     ///< In each physics step, after `eachPhysicsStep`.
    Interpolate,  ///< After the steps, if any, and before `eachFrame`.
    Animate,      ///< After `eachFrame` and the routines, and before `afterFrame`.
    Layout,
    Cull,
    Draw,
    Overlay,  ///< Video, and the immediate-mode GUI.
    Present,
    FrameEnd,  ///< Before destruction.
    Quit,      ///< Once, when the runtime ends, while the scene still stands.
};

/// One run of the engine. Only one exists at a time, and all shared state ends with it.
class Runtime {
public:
    /// Throws when a module cannot start, as without a display or a data folder, and
    /// `files::DataFolderInUse` when another copy of the game is using the data folder.
    explicit Runtime(LaunchOptions options);
    Runtime(const Runtime&) = delete;
    ~Runtime();

    /// One frame that lasts `seconds` of unscaled time.
    void runFrame(double seconds);
    /// Runs frames until asked to quit.
    void run();

private:
    void end();
};

const LaunchOptions& launchOptions();
/// Calls `work` in that phase from now on, after what was added before.
void onPhase(Phase phase, Callback<> work);

/// Ends the loop after this frame. Safe in a signal handler.
void quit();
/// Has the signals that ask a program to end call `quit`: an interrupt (Ctrl-C), a termination,
/// and the hang-up that a terminal sends to what runs in it when it is closed. Of these, one that
/// the program was started to ignore stays ignored.
void quitOnSignals();
/// For a thread of the engine's own, which those signals must not interrupt: only the main
/// thread hears them.
void leaveQuitSignalsToTheMainThread();
/// The same, for a run that cannot do what it was started for: the program then exits with a
/// failure status.
void quitFailing();
bool quitRequested();
/// For a program that must end at once, without another frame and leaving the scene up, as when
/// its display is gone: the work kept with `onEndingAtOnce` is done, and the program exits with a
/// failure status. From any thread.
[[noreturn]] void endAtOnce();
/// Keeps `work` for `endAtOnce`, until `forgetEndingAtOnce(owner)`. It runs on the thread that
/// ends the program, in the middle of whatever that was doing, and so touches neither the scene
/// nor the display: writing what waits to be saved.
void onEndingAtOnce(const void* owner, std::function<void()> work);
void forgetEndingAtOnce(const void* owner);
/// Whether the last runtime ended through `quitFailing`.
bool quitFailed();
/// The runtime is being taken down.
bool isEnding();

/// The loop never goes beyond 240 frames a second, whatever is asked. 0 or less asks for nothing.
void setTargetFrameRate(int framesPerSecond);
int targetFrameRate();

/// What the screen shows, for how often a frame is worth drawing. Where the display holds each
/// swap to its refresh, that paces every screen alike and only a paused game changes anything.
enum class FramePace {
    Play,    ///< What the player steers: as often as the loop allows.
    Menu,    ///< No more often than the display refreshes, where it does not pace the swaps.
    Paused,  ///< As a menu, and 10 times a second while the window has lost the focus.
};
/// Said by the game for the screen that is up; `Play` until it says otherwise.
void setFramePace(FramePace pace);
FramePace framePace();
/// In seconds: how long the frames must last at least for the present pace, as the presenter
/// reckons it from the window's display; 0 for no bound beyond the target frame rate.
void setFramesShortestTime(double seconds);

/// In seconds: the frames that the loop runs on the clock last at least this long.
double shortestFrameTime();
/// In seconds: how long the loop waited, before this frame began, to keep the frame before to the
/// shortest frame time; 0 when that frame was longer, or when frames run on a fixed time.
double loopWait();
/// Always true in the game. Edit-time code asks, and its tests answer false.
bool isPlaying();
void setPlaying(bool playing);

}  // namespace engine
