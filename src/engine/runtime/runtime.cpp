/*
 * Brings the engine's shared state up, drives its frames and takes it down again. Modules register
 * start functions ahead of a run and add work to phases, which `runFrame` goes through in a fixed
 * order between steps of the clock, the scheduler and the routines. `run` paces those frames until
 * a quit is requested. Teardown runs the registered end functions last in, first out, so what was
 * made first goes last. The quit flags and the work for an immediate end lie outside the per-run
 * state, within reach of signal handlers and other threads.
 */
#include "engine/runtime/runtime.hpp"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/core.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/runtime/clock.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/files/data_folder_lock.hpp"
#include "engine/scene/routine_runner.hpp"
#include "engine/scene/scene_state.hpp"
#include "engine/scene/scheduler.hpp"

namespace engine {

namespace {

constexpr int highestFrameRate = 240;
// Used both to install the handlers and to block the signals, so that the two agree.
constexpr std::array quitSignals{SIGINT, SIGTERM, SIGHUP};

struct Loop {
    LaunchOptions options;
    // One list for each phase; the size holds only while `Quit` is the last enumerator.
    std::array<std::vector<Callback<>>, static_cast<int>(Phase::Quit) + 1> phases;
    int targetFrameRate = 0;
    FramePace pace = FramePace::Play;
    double displayShortest = 0.0;
    double wait = 0.0;
    bool playing = true;
    bool ending = false;
};

using Procedures = std::vector<void (*)()>;

// A static inside a function, so that it exists whenever the first registration comes, even from
// another file's static initialiser.
Procedures& starters() {
    static Procedures list;
    return list;
}

Procedures& enders() {
    // Never freed, so that what is made without a runtime stays reachable to the end.
    static auto* list = new Procedures();
    return *list;
}

// Atomic, as a signal handler or another thread may set it while the loop reads it.
std::atomic<bool> quitting = false;
std::atomic<bool> failing = false;
bool runtimeExists = false;

void endSharedInstances() {
    while (!enders().empty()) {
        const auto end = enders().back();
        // Taken off before it is called, so that an end function which registers another leaves
        // the new one at the back, to be run next.
        enders().pop_back();
        end();
    }
}

void runPhase(Phase phase) {
    const auto& work = shared<Loop>().phases[static_cast<int>(phase)];
    // By index, as the work may add more.
    for (std::size_t i = 0; i < work.size(); ++i) {
        // Guarded one by one: work that throws an exception is logged and the rest of the phase
        // still runs.
        guarded(nullptr, [&] { work[i](); });
    }
}

}  // namespace

void detail::endWithRuntime(void (*end)()) {
    enders().push_back(end);
}

bool detail::startWithRuntime(void (*start)()) {
    starters().push_back(start);
    return true;
}

Runtime::Runtime(LaunchOptions options) {
    // When this throws, the flag stays true, as it belongs to the runtime already running.
    if (std::exchange(runtimeExists, true)) {
        throw std::logic_error("a runtime is already running");
    }
    // Ends what was made while no runtime existed, so that none of it carries over into this run.
    endSharedInstances();
    quitting = false;
    failing = false;

    // Made first, so that they are there to the last.
    shared<Loop>().options = std::move(options);
    shared<Clock>().fixed = launchOptions().fixedFrameTime.has_value();
    shared<Scheduler>();
    shared<SceneState>();
    shared<AssetLibrary>();
    random::seed(launchOptions().seed ? *launchOptions().seed : std::random_device()());

    try {
        files::dataDir();
        shared<files::DataFolderLock>();
        for (const auto start : starters()) {
            start();
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the teardown is
        // done here. It also clears `runtimeExists`, and another runtime can then be made.
        end();
        throw;
    }
}

Runtime::~Runtime() {
    end();
}

// The order matters: the flag is set first so that the quit work can see it through `isEnding`,
// that work still finds the scene standing, objects go before the assets are released, and the
// shared instances that all of this uses go last.
void Runtime::end() {
    shared<Loop>().ending = true;
    runPhase(Phase::Quit);
    shared<SceneState>().destroyEverything();
    shared<AssetLibrary>().releaseEverything();
    endSharedInstances();
    runtimeExists = false;
}

void Runtime::runFrame(double seconds) {
    Clock& clock = shared<Clock>();
    Scheduler& scheduler = shared<Scheduler>();
    RoutineRunner& routines = shared<RoutineRunner>();

    clock.beginFrame(seconds);
    runPhase(Phase::Input);
    runPhase(Phase::Pointer);
    // May run no step or several, as the clock decides; the rest of the frame runs once either
    // way.
    while (clock.beginStep()) {
        scheduler.runPhysicsStep();
        runPhase(Phase::Simulate);
        routines.resumeDue(RoutineRunner::Moment::Step);
    }
    runPhase(Phase::Interpolate);

    scheduler.runFrame();
    routines.resumeDue(RoutineRunner::Moment::Frame);
    runPhase(Phase::Animate);
    scheduler.runAfterFrame();
    scheduler.startWaiting();

    for (const Phase phase :
         {Phase::Layout, Phase::Cull, Phase::Draw, Phase::Overlay, Phase::Present}) {
        runPhase(phase);
    }
    // After the frame is presented, but before `endFrame` is called on the scene and the assets.
    routines.resumeDue(RoutineRunner::Moment::EndOfFrame);
    runPhase(Phase::FrameEnd);
    shared<SceneState>().endFrame();
    shared<AssetLibrary>().endFrame();
}

void Runtime::run() {
    using Steady = std::chrono::steady_clock;
    const LaunchOptions& options = launchOptions();
    Steady::time_point lastFrame = Steady::now();
    while (!quitRequested()) {
        if (options.fixedFrameTime) {
            runFrame(*options.fixedFrameTime);
        } else {
            // Counted from the start of the last frame, so the work done since is part of the
            // time. With a shortest time of 16 ms, a frame that took 10 ms is followed by a wait
            // of about 6 ms; after one of 20 ms, `due` is past and the sleep returns at once.
            const Steady::time_point due =
                lastFrame + std::chrono::duration_cast<Steady::duration>(
                                std::chrono::duration<double>(shortestFrameTime()));
            const Steady::time_point ready = Steady::now();
            std::this_thread::sleep_until(due);
            // Read after the sleep, so that oversleeping counts in the length passed to `runFrame`
            // and game time keeps up with the real clock.
            const Steady::time_point previous = std::exchange(lastFrame, Steady::now());
            shared<Loop>().wait =
                ready < due ? std::chrono::duration<double>(lastFrame - ready).count() : 0.0;
            runFrame(std::chrono::duration<double>(lastFrame - previous).count());
        }
        if (options.closeAfter > 0.0f && time::unscaledNow() >= options.closeAfter) {
            // Only sets the flag; the loop's condition then ends it. The default of -1 never gets
            // here.
            quit();
        }
    }
}

const LaunchOptions& launchOptions() {
    return shared<Loop>().options;
}

void onPhase(Phase phase, Callback<> work) {
    shared<Loop>().phases[static_cast<int>(phase)].push_back(std::move(work));
}

void quit() {
    quitting = true;
}

void quitOnSignals() {
    for (const int signal : quitSignals) {
        // One that the game was started to ignore stays ignored: `nohup` leaves a hang-up so,
        // that the game outlasts its terminal, and a shell an interrupt for what runs behind it.
        struct sigaction current {};
        // With no new action given, this only reads the present one.
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        std::signal(signal, [](int) { quit(); });
    }
}

void leaveQuitSignalsToTheMainThread() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : quitSignals) {
        sigaddset(&signals, signal);
    }
    // Changes the mask of the calling thread alone, so it must be called on the thread it is meant
    // for. Threads started from there inherit the mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void quitFailing() {
    // Set before `quitting`, so that whoever sees the quit request sees the failure too.
    failing = true;
    quitting = true;
}

namespace {

struct AtOnce {
    std::mutex guard;
    std::vector<std::pair<const void*, std::function<void()>>> work;
};

AtOnce& atOnce() {
    static auto* instance = new AtOnce();  // Never freed: it may be needed as statics go.
    return *instance;
}

}  // namespace

void endAtOnce() {
    std::vector<std::pair<const void*, std::function<void()>>> work;
    {
        const std::scoped_lock lock(atOnce().guard);
        // Copied, so that the lock is free while the work runs: work that calls `onEndingAtOnce`
        // or `forgetEndingAtOnce` would otherwise deadlock on it.
        work = atOnce().work;
    }
    for (const auto& [owner, each] : work) {
        try {
            each();
        } catch (const std::exception& failure) {
            // Logged and passed over, so that one failure does not keep the remaining work from
            // being done.
            log::error("{}", failure.what());
        }
    }
    // Not `exit`: the statics that it would take down are still in use by the other threads.
    std::_Exit(EXIT_FAILURE);
}

// `owner` is only a key and is never dereferenced. One owner may keep several pieces of work,
// which run in the order added and are forgotten together.
void onEndingAtOnce(const void* owner, std::function<void()> work) {
    const std::scoped_lock lock(atOnce().guard);
    atOnce().work.emplace_back(owner, std::move(work));
}

void forgetEndingAtOnce(const void* owner) {
    const std::scoped_lock lock(atOnce().guard);
    std::erase_if(atOnce().work, [owner](const auto& each) { return each.first == owner; });
}

bool quitRequested() {
    return quitting;
}

// Stays set after the runtime is gone, until the next one is constructed.
bool quitFailed() {
    return failing;
}

bool isEnding() {
    return shared<Loop>().ending;
}

void setTargetFrameRate(int framesPerSecond) {
    shared<Loop>().targetFrameRate = framesPerSecond;
}

int targetFrameRate() {
    return shared<Loop>().targetFrameRate;
}

void setFramePace(FramePace pace) {
    shared<Loop>().pace = pace;
}

FramePace framePace() {
    return shared<Loop>().pace;
}

void setFramesShortestTime(double seconds) {
    shared<Loop>().displayShortest = seconds;
}

// The longer of the two bounds wins. Asking for 60 gives 1/60 s; asking for 1000, or for 0, gives
// 1/240 s, about 4.2 ms. If the display's bound is 0.1 s, the answer is 0.1 in each case.
double shortestFrameTime() {
    const int asked = targetFrameRate();
    const double shortest =
        1.0 / (asked > 0 ? std::min(asked, highestFrameRate) : highestFrameRate);
    return std::max(shortest, shared<Loop>().displayShortest);
}

double loopWait() {
    return shared<Loop>().wait;
}

bool isPlaying() {
    return shared<Loop>().playing;
}

void setPlaying(bool playing) {
    shared<Loop>().playing = playing;
}

}  // namespace engine
