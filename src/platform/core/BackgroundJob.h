#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qm {

// Runs one function on its own thread and hands over under a lock: the game thread polls
// IsDone() once a frame (a routine waits with WaitUntil), and once it reads true everything
// the function wrote is visible to it.
//
//     std::optional<BoardSolution> sln;
//     job.Start([&] { sln = Puzzle::FindSolutionBFS(board); });
//     co_await WaitUntil([&] { return job.IsDone(); });
class BackgroundJob {
public:
    BackgroundJob() = default;
    // Waits for a running function: it may still be writing into what its owner holds.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Starts work on a new thread; false, and nothing started, while a previous run is still
    // going. A finished job may be started again.
    bool Start(std::function<void()> work);

    bool IsDone() const;
    bool IsRunning() const;
    // True when the last run ended by throwing (logged); the job still counts as done.
    bool Failed() const;

    // Blocks until the function has returned or the timeout passed; true when done.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    void Run(std::function<void()> work);

    mutable std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool running_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::thread thread_;
};

}  // namespace qm
