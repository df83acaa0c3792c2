/*
 * A pass-through node that fires the output with the input's number and returns its result, so it
 * can sit in a wire that is asked for a value. When worksOnRuntime is set it also logs the payload
 * and the answer.
 */
#include "logic/routing/debug_log.hpp"

#include <stdexcept>

#include "logic/graph/payload_text.hpp"

namespace quillon {

Value NVMapDebugLog::handleInput(int port, const Value& payload) {
    if (!worksOnRuntime) {
        return fireTrigger(port, payload);
    }
    // Looked up before anything fires: a port without an entry in prints throws here, but only
    // while logging is on.
    const PrintInfo& print = prints.at(port);
    // Firing comes first because the log line shows the answer. Loggers further down the wire
    // therefore write their lines before this one.
    const Value result = fireTrigger(port, payload);

    engine::log::info("{}: {}->{} ; {} ({:.1f}, {:.1f}) time: {}", print.toString(port),
                      payloadText(payload), payloadText(result), payloadText(transform().parent()),
                      pos.x, pos.y, engine::time::now());
    if (print.shouldThrowException) {
        throw std::runtime_error("Intentional Exception by NVMapDebugLog");
    }
    return result;
}

void NVMapDebugLog::PrintInfo::describe(engine::TypeBuilder<PrintInfo>& type) {
    type.field("label", &PrintInfo::label)
        .field("shouldBreake", &PrintInfo::shouldBreake)
        .field("shouldThrowException", &PrintInfo::shouldThrowException)
        .field("outputType", &PrintInfo::outputType);
}

void NVMapDebugLog::describe(engine::TypeBuilder<NVMapDebugLog>& type) {
    type.base<KXModifierPos>()
        .field("worksOnRuntime", &NVMapDebugLog::worksOnRuntime)
        .field("prints", &NVMapDebugLog::prints);
}
ENGINE_REGISTER(NVMapDebugLog);

}  // namespace quillon
