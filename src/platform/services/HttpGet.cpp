/*
 * Runs one HTTP request on a worker thread and publishes its result once, under a mutex. The
 * constructor starts the thread, Run drives a curl multi handle until the transfer ends or is
 * cancelled, and the const methods look at the published answer from other threads. Everything
 * both sides touch lives in Shared. The destructor raises the cancel flag, wakes the worker and
 * joins it, so the worker never outlives the object whose members it uses.
 */
#include "platform/services/HttpGet.h"

#include <curl/curl.h>

#include <atomic>

namespace qm {

struct HttpGet::Shared {
    // Guards `answer` and `multi`; `cancel` is atomic because the worker reads it without the
    // lock.
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    Answer answer;
    std::atomic<bool> cancel{false};
    CURLM* multi = nullptr;  // set while the worker runs, so a cancel can wake its poll
};

namespace {

void InitialiseCurlOnce() {
    // The static's initialiser runs exactly once, even when several requests are built at the same
    // time on different threads.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ok;
}

struct Body {
    std::string text;
    size_t maxBytes;
    bool overCap = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // The check comes before the append, so the text never grows past the cap. With a cap of 65536
    // and 65000 bytes held, a piece of 1000 is refused whole, while one of 536 still fits.
    if (body->text.size() + n > body->maxBytes) {
        body->overCap = true;
        return 0;  // ends the transfer with a write error
    }
    body->text.append(data, n);
    return n;
}

}  // namespace

const char* HttpGet::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Pending:
            return "pending";
        case Outcome::Answered:
            return "answered";
        case Outcome::Failed:
            return "failed";
        case Outcome::TimedOut:
            return "timed_out";
    }
    return "failed";
}

HttpGet::HttpGet(std::string url, std::chrono::milliseconds timeout, size_t maxBytes)
    : url_(std::move(url)), shared_(std::make_shared<Shared>()) {
    InitialiseCurlOnce();
    // The thread starts in the constructor's body, after url_ and shared_ are set, because Run
    // uses both straight away.
    worker_ = std::thread([this, timeout, maxBytes] { Run(timeout, maxBytes); });
}

HttpGet::~HttpGet() {
    // The flag goes up before the wake-up, so a worker roused from its poll sees it. If the handle
    // is not published yet there is nothing to wake, and the worker finds the flag at its first
    // loop test.
    shared_->cancel = true;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->multi) curl_multi_wakeup(shared_->multi);
    }
    worker_.join();
}

bool HttpGet::Done() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answer.outcome != Outcome::Pending;
}

HttpGet::Answer HttpGet::Result() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answer;
}

bool HttpGet::WaitFor(std::chrono::milliseconds limit) const {
    std::unique_lock lock(shared_->mutex);
    // The predicate absorbs spurious wake-ups and also covers an answer published before the wait
    // began. A limit that runs out returns false and leaves the request running.
    return shared_->done.wait_for(lock, limit, [&] { return shared_->answer.outcome != Outcome::Pending; });
}

void HttpGet::Run(std::chrono::milliseconds timeout, size_t maxBytes) {
    Answer answer;
    Body body{{}, maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        answer.outcome = Outcome::Failed;
        answer.error = "the HTTP client could not start";
    } else {
        curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_multi_add_handle(multi, easy);
        {
            std::lock_guard lock(shared_->mutex);
            // From here the destructor can cut a poll short. Until it is cleared below, the
            // pointer must name a live handle.
            shared_->multi = multi;
        }
        int running = 1;
        while (running && !shared_->cancel) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            // Sleeps until there is socket activity, a wake-up or 200 ms have passed, then the
            // loop looks at the cancel flag again.
            if (running) curl_multi_poll(multi, nullptr, 0, 200, nullptr);
        }
        // Stands when the loop ended without a finished transfer, as after a cancel, so such a run
        // falls into the failure branch.
        CURLcode code = CURLE_ABORTED_BY_CALLBACK;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        if (code == CURLE_OK) {
            answer.outcome = Outcome::Answered;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
            answer.body = std::move(body.text);
            // Redirects are not followed, so a 302 arrives here as Answered with the error "HTTP
            // status 302".
            if (answer.status >= 300) answer.error = "HTTP status " + std::to_string(answer.status);
        } else {
            answer.outcome = code == CURLE_OPERATION_TIMEDOUT ? Outcome::TimedOut : Outcome::Failed;
            // The cap is tested first because curl itself reports only a general write error for
            // it.
            if (body.overCap)
                answer.error = "the answer is longer than " + std::to_string(maxBytes) + " bytes";
            else if (shared_->cancel)
                answer.error = "cancelled";
            else
                answer.error = curl_easy_strerror(code);
            answer.detail = errorText[0] ? errorText : answer.error;
        }
        {
            std::lock_guard lock(shared_->mutex);
            // Cleared under the lock before the handle is destroyed, so the destructor cannot wake
            // a freed handle.
            shared_->multi = nullptr;
        }
        curl_multi_remove_handle(multi, easy);
    }
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    std::lock_guard lock(shared_->mutex);
    // The outcome leaves Pending only here, together with the other fields, so a reader never sees
    // a half-filled answer.
    shared_->answer = std::move(answer);
    shared_->done.notify_all();
}

}  // namespace qm
