// A notification sent to the running game the way `quillmoor-push` sends it: a toast in
// the game, a desktop notification, and opening it.
#include <thread>

#include "game/services/PushRegistration.h"
#include "game/services/ServicesFixture.h"
#include "platform/services/Notifier.h"
#include "platform/services/PushInbox.h"
#include "platform/services/PushService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

class PushTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The notifier and the local socket are in place before BuildServices, so the push
        // registration finds both when it is created.
        Notifier::Use(&notifier);
        ASSERT_TRUE(
            PushService::ListenLocally(DataFolder::FilePath(PushInbox::kSocketName)));  // as the app does
        BuildServices();
        push = PushRegistration::Instance.Get();
        ASSERT_NE(push, nullptr);
    }
    // Takes down the listener and the notifier before the base class; the global pointer must not
    // outlive the notifier, which is a member of this fixture.
    void TearDown() override {
        PushService::StopListening();
        Notifier::Use(nullptr);
        ServicesTest::TearDown();
    }
    // Sends from another process's side while the game's frames run.
    bool Send(const std::string& text, bool opened) {
        bool sent = false;
        std::string error;
        // Sending runs on its own thread so that this one can keep stepping the frames in which
        // the message is taken in. sent and error are read after join, when the thread no longer
        // writes to them.
        std::thread sender([&] {
            sent = PushInbox::Send(DataFolder::FilePath(PushInbox::kSocketName), {opened, text}, &error);
        });
        const std::string event = opened ? "push_opened" : "push_received";
        const auto t0 = std::chrono::steady_clock::now();
        while (Traced(event).empty() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(3))
            engine.Step();
        sender.join();
        EXPECT_TRUE(sent) << error;
        return !Traced(event).empty();
    }

    RecordingNotifier notifier;
    PushRegistration* push = nullptr;
};

TEST_F(PushTest, ANotificationShowsAsAToastAndOnTheDesktopAndOpensOnATap) {
    EXPECT_EQ(PushService::AppId(), "quillmoor-desktop");
    ASSERT_NE(push->toast.Get(), nullptr);
    EXPECT_FALSE(push->toast->ActiveSelf());

    // Starts a fresh trace, because Send stops waiting as soon as it sees an event of its kind,
    // even an old one.
    EventTrace::Capture();
    ASSERT_TRUE(Send("A new chapter is out", false));
    EXPECT_TRUE(push->toast->ActiveSelf());
    EXPECT_EQ(push->toastText->text, "A new chapter is out");
    EXPECT_EQ(notifier.shown, (std::vector<std::string>{"Quillmoor: A new chapter is out"}));
    EXPECT_TRUE(Contains(Traced("push_received"), "\"desktop\":true"));

    push->toastButton->onClick.Raise();
    EXPECT_TRUE(Contains(Traced("push_opened"), "\"body\":\"A new chapter is out\""));
    EXPECT_FALSE(push->toast->ActiveSelf());
}

TEST_F(PushTest, TheToastGoesAfterItsTimeEvenWhilePausedAndOpenedOnesComeFromOutside) {
    Time::timeScale = 0;  // the pause panel is open
    ASSERT_TRUE(Send("Fifty apples for you", false));
    EXPECT_TRUE(push->toast->ActiveSelf());
    // Sixty frames make a second; the two extra ones take the count past the end. The scale is 0
    // here, so the toast has to run on unscaled time.
    engine.StepFrames(static_cast<int>(push->toastSeconds * 60) + 2);
    EXPECT_FALSE(push->toast->ActiveSelf());
    // The scale is global and would otherwise stay 0 for the frames and tests after this.
    Time::timeScale = 1;

    // Opened on the desktop: only reported, no second toast.
    EventTrace::Capture();
    ASSERT_TRUE(Send("Fifty apples for you", true));
    EXPECT_FALSE(push->toast->ActiveSelf());
    EXPECT_TRUE(Traced("push_received").empty());
}

}  // namespace
}  // namespace qm
