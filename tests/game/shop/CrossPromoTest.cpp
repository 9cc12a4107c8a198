// The promotional card against a switch file served on this machine, and the store links.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/shop/CrossPromoButcher.h"
#include "game/shop/LinkButton.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/services/LinkOpener.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttpServer;

// The tests judge the panel from three sides: whether its card is active, what its promo_switch
// line in the trace says, and which addresses reached `opener.opened`.
class CrossPromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        InstallEngineSystems(engine);
        // The opener is lent by address, so links followed in a test end up in its `opened` list.
        LinkOpener::Use(&opener);
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        // Members are destroyed in reverse order, the opener first, so the pointer to it has to be
        // withdrawn here, while it still exists.
        LinkOpener::Use(nullptr);
        PlayerPrefs::Close();
    }

    // A panel (inactive) with its card (hidden) and its tap area.
    CrossPromoButcher* MakePanel(const std::string& baseUrl) {
        // The panel is made inactive before the component is added, because enabling it is what
        // sends the request. The address, card, timeout and tap area are all in place by the time
        // a test activates it.
        SceneObject* panel = engine.CreateObject("PromoPanel");
        panel->SetActive(false);
        SceneObject* card = engine.CreateObject("PromoCard", panel);
        card->SetActive(false);
        auto* promo = panel->AddComponent<CrossPromoButcher>();
        promo->url = baseUrl;
        promo->videoPlayer = card;
        // Short enough that a silent server costs a test little time. Tests that need a slow
        // answer to arrive raise it.
        promo->timeoutSeconds = 0.3f;
        promo->tapArea = panel->AddComponent<Button>();
        return promo;
    }

    // Steps frames until the answer is taken (real time goes by on the request's thread).
    void StepUntilAnswered(CrossPromoButcher* promo) {
        // The limit is real time, not frames, since the request runs on its own thread. After 5 s
        // the loop gives up, so a request that never ends fails the test's expectations instead of
        // hanging the run.
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        while (promo->Asking() && std::chrono::steady_clock::now() - start < 5s) engine.Step();
        engine.StepFrames(2);  // the card shows a frame after the answer
    }

    std::optional<std::string> SwitchLine() const {
        // Returns the first match since the last Capture, so a test that runs several panels must
        // start a new capture before each one or it would read an earlier panel's line.
        for (const std::string& line : EventTrace::Captured())
            if (line.find("\"event\":\"promo_switch\"") != std::string::npos) return line;
        return std::nullopt;
    }

    test::TempDir dir;
    Engine engine;
    RecordingLinkOpener opener;
};

// Shows the card only for status 200 with the body exactly "on": another case, added spaces,
// surrounding HTML or an error status all count as off. A 404 or 500 is still traced as
// "answered", because a reply came; "timed_out" is kept for a server that stays silent past the
// timeout.
TEST_F(CrossPromoTest, OnlyAnExactOnShowsTheCard) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        bool shown;
        const char* outcome;
    } cases[] = {
        {"on", {200, "on"}, true, "answered"},
        {"off", {200, "off"}, false, "answered"},
        {"capital On", {200, "On"}, false, "answered"},
        {"spaces", {200, " on\n"}, false, "answered"},
        {"empty", {200, ""}, false, "answered"},
        {"HTML error page",
         {404, "<!DOCTYPE html><html><body>on</body></html>", "text/html"},
         false,
         "answered"},
        {"HTML page with status 200", {200, "<!DOCTYPE html>on", "text/html"}, false, "answered"},
        {"on with a server error", {500, "on"}, false, "answered"},
        {"slow server (10 s)", {200, "on", "text/plain", 10s}, false, "timed_out"},
    };
    // The trace and the opened links outlive a case, so both are emptied first; otherwise the
    // single-link check would count the previous taps too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTrace::Capture();
        opener.opened.clear();
        LoopbackHttpServer server(c.reply);
        CrossPromoButcher* promo = MakePanel(server.BaseUrl());
        // A link set beforehand shows what the answer does to it: "on" replaces it with the
        // promoted one, and any other outcome must leave it as it was.
        promo->link_ = "https://quillmoor.example/before";
        const auto t0 = std::chrono::steady_clock::now();
        promo->gameObject()->SetActive(true);
        StepUntilAnswered(promo);
        // The bound matters for the last case: the server holds its reply for 10 s, but the panel
        // gives up after its 0.3 s timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s);
        server.Stop();
        // The panel adds the file name to its base address by itself.
        EXPECT_EQ(server.LastPath(), "/QuillmoorPromoOnOff.txt");
        EXPECT_EQ(promo->videoPlayer->ActiveSelf(), c.shown);
        EXPECT_EQ(promo->crossPromoEnabled, c.shown);
        const auto line = SwitchLine();
        ASSERT_TRUE(line);
        EXPECT_NE(line->find(std::string("\"outcome\":\"") + c.outcome + "\""), std::string::npos) << *line;
        EXPECT_NE(line->find(c.shown ? "\"on\":true" : "\"on\":false"), std::string::npos) << *line;

        // The tap area works whether or not the card is shown; only the link that it opens
        // differs.
        promo->tapArea->onClick.Raise();
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0], c.shown ? promo->promotedAppLink : "https://quillmoor.example/before");
        // A frame follows the destruction, so the next case starts without this panel.
        engine.Destroy(promo->gameObject());
        engine.Step();
    }
}

// A refused connection is traced as "failed", apart from "timed_out" and "answered". `link_` is
// left unset here, unlike in the table of replies, so the tap has nothing to open.
TEST_F(CrossPromoTest, NoServerOrNoLinkShowsNothingAndOpensNothing) {
    const int dead = LoopbackHttpServer::DeadPort();
    CrossPromoButcher* promo = MakePanel("http://127.0.0.1:" + std::to_string(dead) + "/");
    promo->gameObject()->SetActive(true);
    StepUntilAnswered(promo);
    EXPECT_FALSE(promo->videoPlayer->ActiveSelf());
    const auto line = SwitchLine();
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("\"outcome\":\"failed\""), std::string::npos) << *line;
    promo->tapArea->onClick.Raise();
    EXPECT_TRUE(opener.opened.empty());  // nothing was set to open
}

// Checks both values of the device's switch. With the key missing, enabling writes 0 and asks;
// with 1 stored, a second panel must stay silent even though its server would say "on".
TEST_F(CrossPromoTest, DisabledOnTheDeviceSendsNoRequest) {
    CrossPromoButcher* first =
        MakePanel("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::DeadPort()) + "/");
    EXPECT_FALSE(PlayerPrefs::HasKey(ConstNames::PROMO_DISABLED));
    first->gameObject()->SetActive(true);
    // The fallback of -1 tells a stored 0 from a key that is still missing.
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::PROMO_DISABLED, -1), 0);  // written when missing
    // No frame has been stepped yet, so the request starts within the activation itself.
    EXPECT_TRUE(first->Asking());

    // Set before the second panel is enabled, as the switch is looked at on enabling. The first
    // panel is left as it is and has its own, dead address, so it cannot add to the server's
    // count.
    PlayerPrefs::SetInt(ConstNames::PROMO_DISABLED, 1);
    LoopbackHttpServer server({200, "on"});
    CrossPromoButcher* promo = MakePanel(server.BaseUrl());
    promo->gameObject()->SetActive(true);
    EXPECT_FALSE(promo->Asking());
    engine.StepFrames(3);
    // The count is read after the stop, when no more requests can come in.
    server.Stop();
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(promo->videoPlayer->ActiveSelf());
}

// Leaving the menu while the server is slow does not hold the frame for the answer.
TEST_F(CrossPromoTest, DisablingWhileAskingCancelsAtOnce) {
    // The reply takes 10 s and the timeout is 8 s, so neither can end the request within the 2 s
    // allowed below. Only the cancelling can.
    LoopbackHttpServer server({200, "on", "text/plain", 10s});
    CrossPromoButcher* promo = MakePanel(server.BaseUrl());
    promo->timeoutSeconds = 8;
    // In the waiting mode a step would block until the answer or the timeout, and the test could
    // not disable the panel in between.
    engine.SetBackgroundResults(BackgroundResults::TakeWhenReady);  // the player's window
    promo->gameObject()->SetActive(true);
    // Waits until the server has the request, so that the panel is disabled with a request truly
    // under way and not before it was sent.
    const auto t0 = std::chrono::steady_clock::now();
    while (server.Requests() == 0 && std::chrono::steady_clock::now() - t0 < 5s) engine.Step();
    promo->gameObject()->SetActive(false);
    EXPECT_FALSE(promo->Asking());
    // The time includes the wait for the request to arrive, so the cancelling itself has even less
    // than 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    // A cancelled request is no outcome: nothing is traced for it.
    EXPECT_FALSE(SwitchLine());
}

// However long the answer takes, a headless run takes it up on the frame after the ask, so
// its trace does not follow the machine's load; the player's window never waits for it.
TEST_F(CrossPromoTest, TheAnswerComesOnTheFrameAfterTheAskHoweverSlowUnlessInAWindow) {
    // The first two cases differ only in delay and must give the same frame. The third has a delay
    // long enough for several frames to pass before the answer.
    struct Case {
        std::chrono::milliseconds delay;
        BackgroundResults how;
    } cases[] = {
        {0ms, BackgroundResults::WaitAtDueFrame},
        {400ms, BackgroundResults::WaitAtDueFrame},
        {2s, BackgroundResults::TakeWhenReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay.count());
        EventTrace::Capture();
        engine.SetBackgroundResults(c.how);
        LoopbackHttpServer server({200, "on", "text/plain", c.delay});
        CrossPromoButcher* promo = MakePanel(server.BaseUrl());
        // Longer than the slowest reply of 2 s, so every case ends with an answer and a shown
        // card.
        promo->timeoutSeconds = 5;
        // Read before the activation, so it is the frame of the ask that the answer's frame is
        // measured from.
        const int asked = Time::frameCount;
        promo->gameObject()->SetActive(true);
        // In the waiting mode the first frame takes the answer and the second shows the card. In
        // the window mode both go by while the 2 s reply is still on its way.
        engine.StepFrames(2);
        if (c.how == BackgroundResults::TakeWhenReady) {
            EXPECT_TRUE(promo->Asking());  // the frames went on without it
            StepUntilAnswered(promo);
        }
        const auto line = SwitchLine();
        ASSERT_TRUE(line);
        // A trace line begins with its frame number, so atoi starts just past that prefix and
        // stops at the first character that is not a digit.
        const int taken = std::atoi(line->c_str() + std::string_view("{\"frame\":").size());
        // If the ask is on frame 10, the waiting mode must take the answer on 11. The window mode
        // was still asking after frame 12, so there it must be 13 or later.
        if (c.how == BackgroundResults::WaitAtDueFrame)
            EXPECT_EQ(taken, asked + 1) << *line;
        else
            EXPECT_GT(taken, asked + 2) << *line;
        EXPECT_TRUE(promo->videoPlayer->ActiveSelf());
        server.Stop();
        engine.Destroy(promo->gameObject());
        engine.Step();
    }
}

// A refused request reports the same words every run (curl's own carry the milliseconds).
TEST_F(CrossPromoTest, ARefusalReadsTheSameEveryRun) {
    // One port serves both runs, since a different address could change the text that is compared.
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::DeadPort()) + "/";
    std::vector<std::string> lines;
    for (int run = 0; run < 2; ++run) {
        EventTrace::Capture();
        CrossPromoButcher* promo = MakePanel(url);
        promo->gameObject()->SetActive(true);
        // One frame is enough: the engine is left in its waiting mode, which takes the result on
        // the frame after the ask.
        engine.Step();
        const auto line = SwitchLine();
        ASSERT_TRUE(line);
        // Cuts off what stands before the event, above all the frame number, which differs between
        // the runs by design.
        lines.push_back(line->substr(line->find("\"event\"")));
        EXPECT_EQ(line->find(" ms"), std::string::npos) << *line;
        engine.Destroy(promo->gameObject());
        engine.Step();
    }
    EXPECT_EQ(lines[0], lines[1]);
}

// The page is opened through the button and the store through a direct call, so the order in
// `opened` tells which call gave which address.
TEST_F(CrossPromoTest, LinkButtonOpensThePageAndTheGamesStorePage) {
    SceneObject* o = engine.CreateObject("Links");
    // Inactive until `linkButton` is set, so the component finds its button when it is enabled.
    o->SetActive(false);
    auto* links = o->AddComponent<LinkButton>();
    links->linkButton = o->AddComponent<Button>();
    o->SetActive(true);
    engine.Step();
    EXPECT_EQ(links->playStoreLink, "https://flathub.org/apps/net.quillmoor.Quillmoor");
    links->linkButton->onClick.Raise();
    links->FollowStore();
    links->url = "file:///etc/passwd";  // a bad setting is refused, not opened
    links->FollowLink();
    // Three links were followed but only two recorded: the file address never reached the opener.
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0], "https://quillmoor.example/");
    EXPECT_EQ(opener.opened[1], "https://flathub.org/apps/net.quillmoor.Quillmoor");
}

}  // namespace
}  // namespace qm
