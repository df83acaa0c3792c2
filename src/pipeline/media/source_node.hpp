#pragma once

#include "engine/data/codec.hpp"
#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {

/// A source file as YAML whose faults name the file and the line.
inline engine::Node parseSource(const std::filesystem::path& file) {
    return engine::Node::parse(readFile(file), file.string());
}

template <class T>
T valueOr(const engine::Node& map, std::string_view key, T fallback) {
    const engine::Node* node = map.find(key);
    return node ? engine::Reader().read<T>(*node) : fallback;
}

/// Declares and answers a file that is either in the content or was made by an earlier stage.
/// `mention` is blamed when there is none.
inline std::filesystem::path findInput(Job& job, const std::string& path,
                                       const engine::Node& mention) {
    const std::filesystem::path authored = job.input(path);
    if (std::filesystem::exists(authored)) {
        return authored;
    }
    const auto generated = job.folders().generated / std::filesystem::path(path).relative_path();
    if (!std::filesystem::exists(generated)) {
        mention.fail("there is no " + path);
    }
    job.dependOn(generated);
    return generated;
}

/// Declares a file of the streaming assets, and answers where to write it.
inline std::filesystem::path streamingOutput(Job& job, std::string_view path) {
    return job.output("/Streaming/" + std::string(path));
}

}  // namespace quillon::pipeline
