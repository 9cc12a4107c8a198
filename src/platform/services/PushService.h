#pragma once
// The push-notification service the game registers with. There is no publisher's push
// network on a desktop: this local service keeps the registration and hands notifications
// that arrive (from a test, or a future network backend) to the game's handlers.
#include <functional>
#include <string>

namespace qm {

class PushService {
public:
    using Handler = std::function<void(const std::string& body)>;

    // Registers the application; a second call replaces the first.
    static void Initialise(const std::string& appId, Handler onReceived, Handler onOpened);
    // Notifications that come while the game is in front show as system notifications.
    static void ShowInForeground(bool show);
    static bool Initialised();
    static const std::string& AppId();
    static bool ShowsInForeground();
    // A notification arrives (opened: the player tapped it). Nothing when not registered.
    static void Deliver(const std::string& body, bool opened);
    static void Reset();
};

}  // namespace qm
