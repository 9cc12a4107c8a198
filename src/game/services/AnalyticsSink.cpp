#include "game/services/AnalyticsSink.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"

namespace qm {

AnalyticsSink::~AnalyticsSink() {
    Close();
}

void AnalyticsSink::Open(const std::string& path, size_t maxBytes) {
    Close();
    std::lock_guard lock(mutex_);
    path_ = path;
    maxBytes_ = maxBytes;
    stop_ = false;
    reportedFailure_ = false;
    failed_ = false;
    writer_ = std::thread([this] { Run(); });
}

void AnalyticsSink::Write(std::string line) {
    if (failed_ && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("analytics: cannot write " + path_ + "; events are dropped");
    }
    {
        std::lock_guard lock(mutex_);
        if (!writer_.joinable()) return;
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AnalyticsSink::Flush() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return !writer_.joinable() || (queue_.empty() && !busy_); });
}

void AnalyticsSink::Close() {
    {
        std::lock_guard lock(mutex_);
        if (!writer_.joinable()) return;
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
    std::lock_guard lock(mutex_);
    writer_ = std::thread();
    queue_.clear();
}

void AnalyticsSink::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        while (!queue_.empty()) {
            std::string line = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            Append(line);
            lock.lock();
            busy_ = false;
        }
        drained_.notify_all();
        if (stop_) return;
    }
}

void AnalyticsSink::Append(const std::string& line) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    if (!ec && size + line.size() + 1 > maxBytes_) std::filesystem::rename(path_, path_ + ".1", ec);
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f) {
        failed_ = true;  // logged on the game thread: the log is not the writer's to touch
        return;
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

}  // namespace qm
