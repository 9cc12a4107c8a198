#pragma once
// A tiny HTTP server on 127.0.0.1 (a port of its own), answering every request with one
// fixed reply, optionally after a delay that Stop cuts short.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qm::test {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::chrono::milliseconds delay{0};
    };

    explicit LoopbackHttpServer(Reply reply) : reply_(std::move(reply)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(0);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() { Stop(); }

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Requests() const { return requests_; }
    std::string LastPath() const {
        std::lock_guard lock(mutex_);
        return lastPath_;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listen_);
    }

    // A loopback port that nothing listens on (bound, then let go).
    static int DeadPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = Loopback(0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return addr;
    }

    bool Stopped() {
        std::lock_guard lock(mutex_);
        return stopped_;
    }

    void Serve() {
        while (!Stopped()) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            Answer(fd);
            ::close(fd);
        }
    }

    void Answer(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos && !Stopped()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        {
            std::unique_lock lock(mutex_);
            const size_t start = request.find(' ') + 1;
            lastPath_ = request.substr(start, request.find(' ', start) - start);
            ++requests_;
            if (wake_.wait_for(lock, reply_.delay, [&] { return stopped_; })) return;
        }
        const std::string head =
            "HTTP/1.1 " + std::to_string(reply_.status) + " X\r\nContent-Type: " + reply_.contentType +
            "\r\nContent-Length: " + std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n\r\n";
        const std::string all = head + reply_.body;
        ssize_t written = ::write(fd, all.data(), all.size());
        (void)written;
    }

    Reply reply_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string lastPath_;
    std::atomic<int> requests_{0};
    bool stopped_ = false;
};

}  // namespace qm::test
