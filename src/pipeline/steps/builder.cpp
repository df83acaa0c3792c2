/*
 * Runs build steps over the content folder and skips work whose inputs have not changed.
 * buildContent reads the ledger of the last build, pairs sources with steps by suffix, and runs
 * the tasks one stage at a time on a pool of threads. Each task's record goes into a new ledger;
 * comparing it with the old one shows which outputs no longer have a source.
 */
#include "pipeline/steps/builder.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "engine/data/node.hpp"

namespace quillon::pipeline {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ledgerName = "build_ledger.json";

/// What one job read and wrote the last time that it ran.
struct Record {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::size_t fingerprint = 0;
};
// The field names become the JSON keys, and a missing key throws. After a field is added or
// renamed, an old ledger therefore reads as empty and everything runs again.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, inputs, outputs, fingerprint)

using Ledger = std::map<std::string, Record>;

// The record starts as the ledger's, or empty for a new source, and perform updates it in place.
// ran tells a built task from one that was up to date.
struct Task {
    const BuildStep* step;
    fs::path source;
    Record record;
    bool ran = false;
    std::string error;

    // The suffix is part of the key because one source can match several steps.
    std::string key() const { return step->suffix + ":" + source.string(); }
};

// The set sorts the paths, so a fingerprint does not depend on the order in which the system lists
// a folder.
std::set<fs::path> filesBelow(const fs::path& folder) {
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path());
        }
    }
    return files;
}

/// Contents count rather than dates, so that switching branches rebuilds only what differs.
std::size_t fingerprintOf(const BuildStep& step, const std::vector<std::string>& inputs) {
    const std::hash<std::string> hash;
    std::string summary = std::to_string(step.version);
    for (const fs::path input : inputs) {
        // A missing file counts as 0, so its appearing later changes the fingerprint. So does
        // adding, removing or renaming a file below a folder.
        for (const fs::path& file : fs::is_directory(input) ? filesBelow(input) : std::set{input}) {
            summary +=
                fmt::format("|{}={}", file.string(), fs::exists(file) ? hash(readFile(file)) : 0);
        }
    }
    return hash(summary);
}

Ledger readLedger(const fs::path& file) {
    try {
        return nlohmann::json::parse(readFile(file)).get<Ledger>();
    } catch (const std::exception&) {
        return {};
    }
}

bool isUpToDate(const Task& task) {
    const Record& record = task.record;
    // Empty inputs mean that there is no successful run on record. The fingerprint comes last
    // because it reads every input.
    return !record.inputs.empty() &&
           std::ranges::all_of(record.outputs, [](const auto& file) { return fs::exists(file); }) &&
           record.fingerprint == fingerprintOf(*task.step, record.inputs);
}

void perform(Task& task, const Folders& folders) {
    Job job(folders, task.source);
    try {
        // Inside the try because hashing reads files and may throw, which must not escape the
        // worker thread.
        if (isUpToDate(task)) {
            return;
        }
        task.ran = true;
        task.step->run(job);
        task.record.inputs = {job.inputs().begin(), job.inputs().end()};
        task.record.outputs = {job.outputs().begin(), job.outputs().end()};
        // Taken after the run, since only then are the inputs known.
        task.record.fingerprint = fingerprintOf(*task.step, task.record.inputs);
        return;
    } catch (const SourceError& error) {
        task.error = error.what();
    } catch (const engine::DataError& error) {
        task.error = error.what();  // It names its file and line already.
    } catch (const std::exception& error) {
        task.error = SourceError(task.source, 0, error.what()).what();
    }
    // With no inputs on record it runs again next time. Its last good outputs stay meanwhile.
    task.record.inputs.clear();
}

void performAll(std::vector<Task>& tasks, const Folders& folders) {
    std::atomic<std::size_t> next = 0;
    // hardware_concurrency may answer 0, hence the minimum of one. The threads join when this
    // vector is destroyed, so the function returns with every task finished.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            // The shared counter hands each index to one worker, so no two touch the same task and
            // no lock is needed.
            for (std::size_t index = next++; index < tasks.size(); index = next++) {
                perform(tasks[index], folders);
            }
        });
    }
}

void removeOrphans(const Ledger& before, const Ledger& after) {
    std::set<std::string> wanted;
    for (const auto& [key, record] : after) {
        // Gathered over all records first, so that a file which passed from one source to another
        // is kept.
        wanted.insert(record.outputs.begin(), record.outputs.end());
    }
    for (const auto& [key, record] : before) {
        for (const std::string& file : record.outputs) {
            if (!wanted.contains(file)) {
                std::error_code alreadyGone;
                fs::remove(file, alreadyGone);
            }
        }
    }
}

std::map<int, std::vector<Task>> tasksByStage(const Folders& folders,
                                              const std::vector<BuildStep>& steps,
                                              const Ledger& ledger) {
    std::map<int, std::vector<Task>> stages;
    for (const fs::path& source : filesBelow(folders.content)) {
        for (const BuildStep& step : steps) {
            if (!source.native().ends_with(step.suffix)) {
                continue;
            }
            // Points into the caller's steps, which must stay in place while the tasks live.
            Task& task = stages[step.stage].emplace_back(Task{&step, source, {}, false, {}});
            if (const auto known = ledger.find(task.key()); known != ledger.end()) {
                task.record = known->second;
            }
        }
    }
    return stages;
}

}  // namespace

BuildReport buildContent(const Folders& folders, const std::vector<BuildStep>& steps) {
    fs::create_directories(folders.generated);
    const fs::path ledgerFile = folders.generated / ledgerName;
    const Ledger before = readLedger(ledgerFile);

    BuildReport report;
    Ledger after;
    // The map goes through its stages in ascending order.
    for (auto& [stage, tasks] : tasksByStage(folders, steps, before)) {
        performAll(tasks, folders);
        for (const Task& task : tasks) {
            after[task.key()] = task.record;
            if (!task.error.empty()) {
                report.errors.push_back(task.error);
            } else {
                ++(task.ran ? report.built : report.upToDate);
            }
        }
    }
    removeOrphans(before, after);
    // Written last, so a build that breaks off before this leaves the old ledger in place.
    writeFile(ledgerFile, nlohmann::json(after).dump(1));
    return report;
}

}  // namespace quillon::pipeline
