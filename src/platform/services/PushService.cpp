#include "platform/services/PushService.h"

#include "platform/services/PushInbox.h"

namespace qm {
namespace {
struct Registration {
    bool initialised = false;
    bool foreground = false;
    std::string appId;
    PushService::Handler onReceived, onOpened;
};
PushInbox& Inbox() {
    static PushInbox inbox;
    return inbox;
}
Registration& Current() {
    static Registration r;
    return r;
}
}  // namespace

void PushService::Initialise(const std::string& appId, Handler onReceived, Handler onOpened) {
    Registration& r = Current();
    r.initialised = true;
    r.appId = appId;
    r.onReceived = std::move(onReceived);
    r.onOpened = std::move(onOpened);
}

void PushService::ShowInForeground(bool show) {
    Current().foreground = show;
}

bool PushService::Initialised() {
    return Current().initialised;
}

const std::string& PushService::AppId() {
    return Current().appId;
}

bool PushService::ShowsInForeground() {
    return Current().foreground;
}

void PushService::Deliver(const std::string& body, bool opened) {
    Registration& r = Current();
    if (!r.initialised) return;
    const Handler& h = opened ? r.onOpened : r.onReceived;
    if (h) h(body);
}

bool PushService::ListenLocally(const std::string& socketPath) {
    return Inbox().Listen(socketPath);
}

void PushService::Poll() {
    if (!Inbox().Listening()) return;
    for (const PushMessage& m : Inbox().Poll()) Deliver(m.body, m.opened);
}

void PushService::StopListening() {
    Inbox().Close();
}

void PushService::Reset() {
    Current() = Registration{};
}

}  // namespace qm
