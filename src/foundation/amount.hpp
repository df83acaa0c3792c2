#pragma once

#include <algorithm>
#include <utility>

#include "foundation/core.hpp"

namespace quillon {

/// A value between 0 and a maximum, such as health. Lowering the maximum leaves the value alone.
class KXAmount {
public:
    /// With the old value, on every assignment, even one that changes nothing.
    Event<KXAmount&, float> onChange;

    float max() const { return max_; }
    void setMax(float value) { max_ = std::max(value, 0.0f); }

    float current() const { return current_; }
    void setCurrent(float value) {
        const float old = std::exchange(current_, engine::clamp(value, 0.0f, max_));
        onChange(*this, old);
    }

    /// Authored as one number for a full amount, or as {max, current}.
    void readFrom(const engine::Node& node, engine::Reader& reader) {
        const engine::Node* start = node.isMap() ? node.find("current") : nullptr;
        max_ = reader.read<float>(node.isMap() ? node.at("max") : node);
        current_ = start ? reader.read<float>(*start) : max_;
    }
    /// Listeners stay with the original.
    void copyFrom(const KXAmount& other, engine::Relinker& /*relinker*/) {
        max_ = other.max_;
        current_ = other.current_;
    }

private:
    float max_ = 0;
    float current_ = 0;
};

/// The same in whole numbers, but silent when it is assigned the value that it has.
class KXAmountInt {
public:
    Event<KXAmountInt&> onChange;

    int max() const { return max_; }
    void setMax(int value) { max_ = std::max(value, 0); }

    int current() const { return current_; }
    void setCurrent(int value) {
        if (value != current_) {
            current_ = engine::clamp(value, 0, max_);
            onChange(*this);
        }
    }

private:
    int max_ = 0;
    int current_ = 0;
};

}  // namespace quillon
