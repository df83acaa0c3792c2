#pragma once

#include "foundation/core.hpp"

namespace quillon::Norvak::Loading {

enum class ErrorType { InternetError, LowSpace, UnknownError, FilePermissionError };

/// A step that failed, and waits until its `retry` is called.
struct ErrorInfo {
    ErrorType errorType = ErrorType::UnknownError;
    std::string errorMessage;
    Callback<> retry;
    int retryCount = 0;  ///< How often this step has failed, this time included.
    std::string meta;    ///< "obb" for the expansion files.
};

/// Decides when failed steps are tried again.
class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;

    virtual void addError(const ErrorInfo& info) = 0;
    virtual const std::vector<ErrorInfo>& currentErrors() const = 0;
};

/// Retries all failures together, some seconds of real time after the first of them.
class errorHandlerHelper : public ErrorHandler {
public:
    explicit errorHandlerHelper(float waitTime) : waitTime_(waitTime) {}

    void addError(const ErrorInfo& info) override;
    const std::vector<ErrorInfo>& currentErrors() const override { return errors_; }
    void update();

private:
    float waitTime_;
    double waitEndTime_ = 0.0;
    std::vector<ErrorInfo> errors_;
};

}  // namespace quillon::Norvak::Loading
