#pragma once
// The local stand-in for an analytics vendor: one JSON object a line in a file of the data
// folder, appended by a writer thread so the frame never waits for the disk. When the file
// passes `maxBytes` it becomes "<name>.1" (replacing the older one) and a fresh file starts.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

class AnalyticsSink {
public:
    static constexpr size_t kDefaultMaxBytes = 512 * 1024;

    AnalyticsSink() = default;
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Starts writing to `path`; lines queued before go there too.
    void Open(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
    // Queues one line (without its newline). Dropped (counted) while no file is open.
    void Write(std::string line);
    // Blocks until every queued line is on disk (tests, shutdown).
    void Flush();
    void Close();
    const std::string& Path() const { return path_; }

private:
    void Run();
    void Append(const std::string& line);

    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    std::thread writer_;
    std::string path_;
    size_t maxBytes_ = kDefaultMaxBytes;
    bool stop_ = false;
    bool busy_ = false;
    bool reportedFailure_ = false;
    std::atomic<bool> failed_{false};
};

}  // namespace qm
