#pragma once
// One HTTP GET on a thread of its own (libcurl), so the frame only ever asks whether the
// answer is there. Only http and https, no redirects, a whole-request timeout and a cap on
// the body; destroying a request that is still running cancels it at once.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

class HttpGet {
public:
    static constexpr size_t kDefaultMaxBytes = 64 * 1024;

    enum class Outcome {
        Pending,   // still running
        Answered,  // the server answered (any status: see `status`)
        Failed,    // no answer: refused, unreachable, a bad address, a body over the cap
        TimedOut,  // no whole answer within the timeout
    };

    struct Answer {
        Outcome outcome = Outcome::Pending;
        long status = 0;    // the HTTP status when answered
        std::string body;   // the body when answered
        std::string error;  // empty when answered with a 2xx status; else what went wrong
        // The client's own words for the log: they carry timings ("after 3 ms"), so a
        // trace that must come out the same every run reports `error` instead.
        std::string detail;
    };

    // Starts the request at once.
    HttpGet(std::string url, std::chrono::milliseconds timeout, size_t maxBytes = kDefaultMaxBytes);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    const std::string& Url() const { return url_; }
    bool Done() const;
    // The answer so far: Pending until Done.
    Answer Result() const;
    // Blocks until done or `limit` passes; true when done (never a windowed frame).
    bool WaitFor(std::chrono::milliseconds limit) const;

    static const char* OutcomeName(Outcome outcome);

private:
    struct Shared;
    void Run(std::chrono::milliseconds timeout, size_t maxBytes);

    std::string url_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace qm
