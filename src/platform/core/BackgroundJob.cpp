#include "platform/core/BackgroundJob.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace qm {

BackgroundJob::~BackgroundJob() {
    if (thread_.joinable()) thread_.join();
}

bool BackgroundJob::Start(std::function<void()> work) {
    if (!work) return false;
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            Log::Warn("BackgroundJob: still running, new start ignored");
            return false;
        }
    }
    // The previous run is over (or there was none); its thread only has to be collected.
    if (thread_.joinable()) thread_.join();
    {
        std::lock_guard lock(mutex_);
        running_ = true;
        done_ = false;
        failed_ = false;
    }
    thread_ = std::thread(&BackgroundJob::Run, this, std::move(work));
    return true;
}

void BackgroundJob::Run(std::function<void()> work) {
    bool failed = false;
    try {
        work();
    } catch (const std::exception& e) {
        failed = true;
        Log::Error(std::string("BackgroundJob: work failed: ") + e.what());
    } catch (...) {
        failed = true;
        Log::Error("BackgroundJob: work failed");
    }
    {
        std::lock_guard lock(mutex_);
        failed_ = failed;
        done_ = true;
        running_ = false;
    }
    doneChanged_.notify_all();
}

bool BackgroundJob::IsDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool BackgroundJob::IsRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

bool BackgroundJob::Failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

bool BackgroundJob::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return doneChanged_.wait_for(lock, timeout, [this] { return done_; });
}

}  // namespace qm
