#pragma once

#include "foundation/core.hpp"
#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {

/// One file that the game can load.
struct ContentFile {
    std::string name;  ///< Under its content folder, with its extension.
    Ref<engine::Object> loaded;
    engine::Node document;  ///< Null unless it is YAML.

    std::string assetPath() const { return std::filesystem::path(name).replace_extension(); }
    /// Visits every single value of the document.
    void forEachValue(engine::FunctionRef<void(const engine::Node&)> visit) const;
    /// Visits every map of the document, outer ones first.
    void forEachMap(engine::FunctionRef<void(const engine::Node&)> visit) const;
    /// "file:line" of the first value that reads `text`, or else just the file.
    std::string placeOf(std::string_view text) const;
};

using Names = std::set<std::string, std::less<>>;

/// Every key of the game's text table; none without the table.
Names textKeys();
/// The paths, each with its leading slash, that some file includes.
Names includedPaths(const std::vector<ContentFile>& files);

/// Loads every such file. Faults are logged, here and in the checks below.
std::vector<ContentFile> loadAllContent(const Folders& folders);

/// Two files of one path hide each other.
void checkDistinctPaths(const std::vector<ContentFile>& files);
/// Values that look like text keys or sound events, and are not among them, and ground kinds that
/// no footstep sound is chosen by.
void checkNames(const std::vector<ContentFile>& files, const Folders& folders);
/// The areas in which an enemy chooses to strike, against where its blows can reach the hero.
void checkMeleeReach(const std::vector<ContentFile>& files);
/// Background items that slide round, against how wide they show.
void checkWrapWidths(const std::vector<ContentFile>& files);
/// The clips, groups and nodes that a template asks of its animations.
void checkAnimations(const ContentFile& file);
/// Where each level puts the hero, at its start, its checkpoints and near its exit: checkpoints
/// that a running hero reaches too soon to be kept, after the one before or after a dream gate
/// returns him, and places outside every camera area. A level that is included is checked as part
/// of those that include it.
void checkStarts(const std::vector<ContentFile>& files);
/// What the catalogue says of each level, against the level itself, and the title of each of
/// its story videos.
void checkCatalogue(const std::vector<ContentFile>& files);

}  // namespace quillon::pipeline
