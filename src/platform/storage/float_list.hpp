#pragma once

#include "foundation/core.hpp"

namespace quillon::Norvak::Storage {

/// A list of numbers that several things share, such as the depths of a background.
class FloatList : public engine::Asset {
public:
    std::vector<float> data;

    static void describe(engine::TypeBuilder<FloatList>& type);
};

}  // namespace quillon::Norvak::Storage
