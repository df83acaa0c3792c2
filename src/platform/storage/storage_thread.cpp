/*
 * Runs queued file actions on one low-priority thread. Callers push under the mutex and wake the
 * thread, which takes one action at a time and runs it unlocked. The list of owed writes has no
 * lock of its own: the thread uses it while it runs, and releaseThread reads it only after the
 * join. Release sets a flag, and the thread leaves once it finds the queue empty.
 */
#include "platform/storage/storage_thread.hpp"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <future>

#include "engine/runtime/runtime.hpp"
#include "platform/singleton.hpp"

namespace quillon {

ENGINE_REGISTER(DataListThread);

DataListThread::~DataListThread() {
    releaseThread();
}

Ref<DataListThread> DataListThread::shared() {
    return findOrCreateShared<DataListThread>("data list thread");
}

void DataListThread::AddAction(Action action) {
    shared()->addAction(std::move(action));
}

void DataListThread::Flush() {
    // Shared, as a std::function must be copyable and a promise is not. Called from an action,
    // Flush would wait for ever, since its marker needs the same thread.
    const auto reached = std::make_shared<std::promise<void>>();
    const std::future<void> done = reached->get_future();
    AddAction([reached] { reached->set_value(); });
    done.wait();
}

void DataListThread::NoteLost(std::string file) {
    AddAction([owed = shared()->owedWrites(), file = std::move(file)] { owed->lose(file); });
}

void DataListThread::addAction(Action action) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push(std::move(action));
    }
    wake_.notify_one();
}

void DataListThread::whenCreated() {
    if (sharedRef<DataListThread>()) {
        engine::destroy(object());
        throw std::logic_error(
            "Multiple instances of DataListThread detected. There cannot be more than one instance "
            "of DataListThread.");
    }
    sharedRef<DataListThread>() = this;
    engine::keepAcrossScenes(object());
    initThread();
}

void DataListThread::whenDestroyed() {
    if (sharedRef<DataListThread>() == this) {
        sharedRef<DataListThread>().reset();
    }
    releaseThread();
}

void DataListThread::initThread() {
    thread_ = std::thread([this] {
        constexpr int lowestPriority = 19;
        pthread_setname_np(pthread_self(), "data_list");
        setpriority(PRIO_PROCESS, gettid(), lowestPriority);
        run();
    });
    // Where the program ends at once, what is queued is written, and what is owed tried once more.
    engine::onEndingAtOnce(this, [this] { releaseThread(); });
}

void DataListThread::releaseThread() {
    engine::forgetEndingAtOnce(this);
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so that the thread cannot miss it between testing the condition and
        // going to sleep.
        released_ = true;
    }
    wake_.notify_one();
    // False once the thread has been joined, so the destructor, whenDestroyed and the early end
    // may all come here and the losses are reported once.
    if (thread_.joinable()) {
        thread_.join();
        reportWhatIsLost();
    }
}

void DataListThread::reportWhatIsLost() const {
    for (const std::string& file : owed_->files()) {
        engine::log::error("cannot write {} as the game ends: the change to it is lost", file);
    }
    if (!owingFails_) {
        return;
    }
    for (const std::string& file : owed_->lost()) {
        engine::log::error("the change to {} was not saved in this run", file);
    }
    if (!owed_->empty() || !owed_->lost().empty()) {
        engine::quitFailing();
    }
}

void DataListThread::run() {
    while (true) {
        std::unique_lock lock(mutex_);
        const auto woken = [this] { return released_ || !queue_.empty(); };
        if (owed_->empty()) {
            wake_.wait(lock, woken);
        } else {
            wake_.wait_until(lock, owed_->nextRetry(), woken);
        }
        // Due retries come before a waiting action, so a busy queue does not hold them back.
        if (owed_->due(OwedWrites::Clock::now()) || (queue_.empty() && released_)) {
            // Also the last attempt as the thread ends: one, so that the quit is not held up.
            lock.unlock();
            owed_->retry();
            lock.lock();
        }
        // Tested again, as an action may have been queued while the lock was off.
        if (queue_.empty()) {
            if (released_) {
                return;
            }
            continue;
        }
        const Action action = std::move(queue_.front());
        queue_.pop();
        lock.unlock();
        // An exception that left the thread would end the program; here the failure is logged and
        // the next action runs.
        try {
            action();
        } catch (const std::exception& failure) {
            engine::log::error("{}", failure.what());
        }
    }
}

}  // namespace quillon
