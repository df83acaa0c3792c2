#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "engine/runtime/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/storage/bson.hpp"
#include "platform/storage/data_list_base.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/storage_thread.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using Pelmar::Bson::BSONArray;
using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;

/// As large as a long recording: events of a key, a time and a position each.
BSONObject recording(std::int64_t events) {
    BSONArray list;
    for (std::int64_t index = 0; index < events; ++index) {
        const auto time = static_cast<float>(index) * 0.02f;
        list.Add(BSONObject{{"data", BSONObject{{"x", time}, {"y", -time}}},
                            {"key", "characterPosition"},
                            {"time", time}});
    }
    return {{"events", list}, {"totalTime", 600.0f}};
}

void decodeDocument(benchmark::State& state) {
    const engine::Bytes bytes = BSONCodec::Dump(recording(state.range()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BSONCodec::Load(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(decodeDocument)->Arg(30'000)->Unit(benchmark::kMillisecond);

void encodeDocument(benchmark::State& state) {
    const BSONObject document = recording(state.range());
    for (auto _ : state) {
        benchmark::DoNotOptimize(BSONCodec::Dump(document));
    }
}
BENCHMARK(encodeDocument)->Arg(30'000)->Unit(benchmark::kMillisecond);

/// The saves of this process alone, so that benchmarks run side by side keep out of each
/// other's; removed when it ends.
const fs::path& savesFolder() {
    static const struct Folder {
        fs::path path =
            fs::temp_directory_path() / fmt::format("quillon-bench-saves-{}", ::getpid());
        Folder() = default;
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

engine::LaunchOptions storeOptions() {
    fs::remove_all(savesFolder());
    return {.dataDir = savesFolder()};
}

std::shared_ptr<LevelProgress> finishedLevel() {
    CoinData coins;
    coins.bits = std::vector<bool>(40, true);
    const auto record = std::make_shared<LevelProgress>();
    record->completed = true;
    record->setCoinDatas({coins, coins});
    return record;
}

/// Opening a store of as many level records as the range, as the game does at start-up.
void openLevelStore(benchmark::State& state) {
    engine::Runtime runtime(storeOptions());
    {
        const auto store = KXLevelProgressData::construct("levels", {}, true, true);
        for (int level = 0; level < state.range(); ++level) {
            store->setItem(LevelPath{0, level / 4, level % 4}, finishedLevel());
        }
        DataListThread::Flush();
    }
    for (auto _ : state) {
        const auto store = KXLevelProgressData::construct("levels", {}, true, true);
        benchmark::DoNotOptimize(store->isFinished(LevelPath{0, 0, 0}));
        state.PauseTiming();
        DataListThread::Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(openLevelStore)->Arg(64)->Unit(benchmark::kMillisecond);

/// Saving level records until they are on the disk.
void saveLevelRecords(benchmark::State& state) {
    engine::Runtime runtime(storeOptions());
    const auto store = KXLevelProgressData::construct("levels", {}, true, true);
    for (auto _ : state) {
        for (int level = 0; level < state.range(); ++level) {
            store->setItem(LevelPath{0, level / 4, level % 4}, finishedLevel());
        }
        DataListThread::Flush();
    }
}
BENCHMARK(saveLevelRecords)->Arg(64)->Unit(benchmark::kMillisecond);

/// Keeping a damaged record aside in a folder that keeps all it may: copies of earlier runs, as
/// large as the range, of eight records, alike in pairs as a failing sector leaves them. One of
/// them makes room.
void keepAsideInAFullFolder(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range());
    std::optional<engine::Runtime> runtime;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.reset();
        runtime.emplace(storeOptions());
        const fs::path folder = engine::files::dataDir() / "records";
        fs::create_directories(folder);
        // Not synced, which would cost many times what is measured.
        for (std::size_t copy = 0; copy < engine::files::keptAsideCeiling; ++copy) {
            std::ofstream(folder / fmt::format(".record{}.damaged-{}", copy / 2 % 8, copy + 2))
                << fmt::format("{:8}", copy / 2) << std::string(size - 8, 'x');
        }
        std::ofstream(folder / "record0") << "damaged";
        state.ResumeTiming();
        std::error_code whyNot;
        benchmark::DoNotOptimize(engine::files::keepAside(
            folder / "record0", whyNot, Norvak::Storage::DataList::isRecordDocument));
    }
    runtime.reset();
}
BENCHMARK(keepAsideInAFullFolder)
    ->Arg(4 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
