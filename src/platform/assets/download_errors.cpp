/*
 * Retries failed steps as one batch: with a waitTime of 5, failures at 100 and 103 are both
 * retried by the first update after 105.
 */
#include "platform/assets/download_errors.hpp"

namespace quillon::Norvak::Loading {

void errorHandlerHelper::addError(const ErrorInfo& info) {
    if (errors_.empty()) {
        waitEndTime_ = engine::time::real() + waitTime_;
    }
    errors_.push_back(info);
}

void errorHandlerHelper::update() {
    if (!errors_.empty() && engine::time::real() > waitEndTime_) {
        // The list is emptied first, since a retry may add a new error, which then starts a new
        // wait.
        for (const ErrorInfo& error : std::exchange(errors_, {})) {
            error.retry();
        }
    }
}

}  // namespace quillon::Norvak::Loading
