#pragma once
// The push-notification service the game registers with. There is no publisher's push
// network on a desktop: this local one keeps the registration and hands the notifications
// that `quillmoor-push` sends to the running game (through its PushInbox, polled once a
// frame) to the game's handlers, on the game thread.
#include <functional>
#include <string>

namespace qm {

class PushService {
public:
    using Handler = std::function<void(const std::string& body)>;

    // Registers the application; a second call replaces the first.
    static void Initialise(const std::string& appId, Handler onReceived, Handler onOpened);
    // Notifications that come while the game is in front show as system notifications too.
    static void ShowInForeground(bool show);
    static bool Initialised();
    static const std::string& AppId();
    static bool ShowsInForeground();
    // Takes notifications sent to `socketPath` from now on (see PushInbox); false when it
    // cannot. The app does this for its data folder; a run that does not takes none.
    static bool ListenLocally(const std::string& socketPath);
    static void StopListening();
    // Delivers what arrived at the socket since the last call.
    static void Poll();
    // A notification arrives (opened: the player tapped it). Nothing when not registered.
    static void Deliver(const std::string& body, bool opened);
    // Forgets the registration.
    static void Reset();
};

}  // namespace qm
