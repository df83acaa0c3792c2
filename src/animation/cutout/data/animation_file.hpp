#pragma once

#include "animation/cutout/data/animation_data.hpp"

namespace quillon {

/// Converted animation data as the content build stores it. It is binary, for a quick load, and
/// only the build that wrote it need be able to read it.
struct AnimationFile {
    static constexpr const char* extension = ".cutout";

    std::string sheet;  ///< Its asset path.
    TBData::AnimationInfo info;

    /// The result has neither pictures nor slots yet. Throws on damaged bytes.
    static AnimationFile parse(std::string_view bytes);
    std::string serialize();
};

}  // namespace quillon
