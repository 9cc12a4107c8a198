#include "platform/core/BackgroundJob.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace qm {

BackgroundJob::~BackgroundJob() {
    if (_thread.joinable()) _thread.join();
}

bool BackgroundJob::Start(std::function<void()> work) {
    if (!work) return false;
    {
        std::lock_guard lock(_mutex);
        if (_running) {
            Log::Warn("BackgroundJob: still running, new start ignored");
            return false;
        }
    }
    // The previous run is over (or there was none); its thread only has to be collected.
    if (_thread.joinable()) _thread.join();
    {
        std::lock_guard lock(_mutex);
        _running = true;
        _done = false;
        _failed = false;
    }
    _thread = std::thread(&BackgroundJob::Run, this, std::move(work));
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
        std::lock_guard lock(_mutex);
        _failed = failed;
        _done = true;
        _running = false;
    }
    _doneChanged.notify_all();
}

bool BackgroundJob::IsDone() const {
    std::lock_guard lock(_mutex);
    return _done;
}

bool BackgroundJob::IsRunning() const {
    std::lock_guard lock(_mutex);
    return _running;
}

bool BackgroundJob::Failed() const {
    std::lock_guard lock(_mutex);
    return _failed;
}

bool BackgroundJob::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _doneChanged.wait_for(lock, timeout, [this] { return _done; });
}

}  // namespace qm
