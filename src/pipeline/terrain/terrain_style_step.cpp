/*
 * Builds a terrain style asset from a ".terrain" file. buildTerrainStyle loads the project
 * description that the file names, works out the frame lists of each side, checks them against the
 * pictures of the sheet and writes the result as YAML. The sheet comes from the generated folder,
 * so it must have been built before.
 */
#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "animation/sprites/sheet_file.hpp"
#include "pipeline/steps/build_step.hpp"
#include "terrain/polygon/style.hpp"

// A ".terrain" file holds the fields of a terrain style but for its picture lists, which are
// imported from the description under its key "project".
namespace quillon::pipeline {
namespace {

using tilemapv2generator::ProjectData;
using tilemapv2generator::TilemapData;

std::vector<SpriteAttribute> picturesOfSheet(const engine::Node& path, Job& job) {
    // The text is joined on as it stands, so it needs its leading slash: "/Props/crow".
    const std::filesystem::path file =
        job.folders().generated.string() + path.text() + SheetFile::extension;
    job.dependOn(file);
    if (!std::filesystem::exists(file)) {
        path.fail("there is no such sheet");
    }
    return SheetFile::parse(readFile(file)).project.sprites;
}

YAML::Node describeSides(const TilemapData& style, const std::vector<SpriteAttribute>& pictures,
                         const engine::Node& project) {
    YAML::Node sides;
    for (const TilemapData::SideInfo& side : style.sides) {
        YAML::Node entry;
        for (const TilemapData::FrameArray& list : side.frameLists) {
            YAML::Node names;
            // Typed as a sequence from the start, so that a list without frames is written as an
            // empty list and not as null.
            names["frames"] = YAML::Node(YAML::NodeType::Sequence);
            for (const TilemapData::FrameInfo& info : list.frames) {
                if (std::ranges::count(pictures, info.frameName, &SpriteAttribute::name) == 0) {
                    project.fail("the sheet has no drawing for " + info.frameName);
                }
                names["frames"].push_back(info.frameName);
            }
            entry["frameLists"].push_back(names);
        }
        sides.push_back(entry);
    }
    return sides;
}

void buildTerrainStyle(Job& job) {
    const std::string text = readFile(job.source());
    const engine::Node source = engine::Node::parse(text, job.source());
    const engine::Node& description = source.at("project");
    const std::optional<ProjectData> project = ProjectData::load(description.text());
    if (!project) {
        description.fail("this is not a ProjectData document");
    }
    TilemapData style;
    style.refresh(*project);

    // The text is parsed a second time into a tree that can be edited. Fields of the source other
    // than "project" pass through, "sheet" included, while the three set below replace any of the
    // same name.
    YAML::Node asset = YAML::Load(text);
    asset.remove("project");
    asset["type"] = "tilemapv2generator.TilemapData";
    asset["yMoveRate"] = project->center.yMoveRate;
    asset["sides"] = describeSides(style, picturesOfSheet(source.at("sheet"), job), description);
    writeFile(job.output(job.assetPath() + ".yaml"), YAML::Dump(asset));
}

// Stage 1 puts this after the steps of stage 0, so it can read sheets that they wrote.
const StepRegistration step({.suffix = ".terrain", .stage = 1, .run = buildTerrainStyle});

}  // namespace
}  // namespace quillon::pipeline
