#pragma once

#include <string>
#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Passes each input on to the output of the same number, and can log what goes by.
class NVMapDebugLog : public KXModifierPos {
public:
    struct PrintInfo {
        std::string label = "input";
        bool shouldBreake = false;
        bool shouldThrowException = false;
        SlotType outputType = SlotType::Void;

        std::string toString(int port) const { return fmt::format("{}: {}", port + 1, label); }
        static void describe(engine::TypeBuilder<PrintInfo>& type);
    };

    bool worksOnRuntime = false;
    std::vector<PrintInfo> prints;  ///< By port.

    NVMapDebugLog() : prints(2) {}

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapDebugLog>& type);
};

}  // namespace quillon
