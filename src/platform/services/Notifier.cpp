/*
 * Routes notifications to one installed notifier, or to a static recording one while none is set.
 * Show returns what that notifier's Notify returns.
 */
#include "platform/services/Notifier.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/services/Spawn.h"

namespace qm {
namespace {
Notifier*& InUse() {
    static Notifier* notifier = nullptr;
    return notifier;
}
}  // namespace

bool Notifier::Show(const std::string& title, const std::string& body) {
    return Current().Notify(title, body);
}

void Notifier::Use(Notifier* notifier) {
    // Ownership stays with the caller, who must put null back before the notifier is destroyed.
    InUse() = notifier;
}

Notifier& Notifier::Current() {
    static RecordingNotifier recording;
    return InUse() ? *InUse() : recording;
}

bool RecordingNotifier::Notify(const std::string& title, const std::string& body) {
    shown.push_back(title + ": " + body);
    return true;
}

bool DesktopNotifier::Notify(const std::string& title, const std::string& body) {
    if (unavailable_) return false;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Stays empty when the bus test fails, since the spawn is then skipped; the log line below
    // uses that to tell the two causes apart.
    std::string error;
    // "--" so a body starting with "-" is never read as an option.
    if (bus && *bus && SpawnDetached({program, "--app-name=Quillmoor", "--", title, body}, &error))
        return true;
    // Never cleared again, so the log line appears once per notifier.
    unavailable_ = true;
    Log::Info("no desktop notification service (" + (error.empty() ? std::string("no session bus") : error) +
              "); notifications show in the game only");
    return false;
}

}  // namespace qm
