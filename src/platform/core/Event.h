#pragma once
// Parameterless multicast notification. Handlers may unsubscribe (themselves or
// others) while it is being raised; a handler removed mid-raise is not called.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

class Subscription;

class Event {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler stays subscribed while the returned Subscription lives.
    [[nodiscard]] Subscription Subscribe(std::function<void()> handler);
    void Raise();
    size_t HandlerCount() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Event::Impl> impl, uint64_t id) : impl_(std::move(impl)), id_(id) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& o) noexcept : impl_(std::move(o.impl_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset();
    bool Active() const { return id_ != 0 && !impl_.expired(); }

private:
    std::weak_ptr<Event::Impl> impl_;
    uint64_t id_ = 0;
};

}  // namespace qm
