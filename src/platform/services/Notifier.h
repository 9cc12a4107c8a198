#pragma once
// Desktop notifications. `Notifier::Show` is the one way the game puts one up: it goes to
// the notifier in use, a recording one (tests, headless runs) until the windowed app puts
// the desktop's in place.
#include <string>
#include <vector>

namespace qm {

class Notifier {
public:
    virtual ~Notifier() = default;
    // False when the desktop has no notification service.
    virtual bool Notify(const std::string& title, const std::string& body) = 0;

    static bool Show(const std::string& title, const std::string& body);
    static void Use(Notifier* notifier);  // null: back to the recording one
    static Notifier& Current();
};

// The desktop's notification service through `notify-send` (no shell), when the session
// has a message bus; once it fails the run stops asking.
class DesktopNotifier final : public Notifier {
public:
    std::string program = "notify-send";
    bool Notify(const std::string& title, const std::string& body) override;

private:
    bool unavailable_ = false;
};

class RecordingNotifier final : public Notifier {
public:
    std::vector<std::string> shown;  // "title: body"
    bool Notify(const std::string& title, const std::string& body) override;
};

}  // namespace qm
