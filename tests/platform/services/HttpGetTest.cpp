/*
 * Runs the HTTP getter against a loopback server on the same machine and checks how each request
 * ends. A request starts when its object is made, WaitFor bounds the wait and Result is read after
 * it. Those bounds lie well under the server's 10 s delay, so a getter that waits too long fails
 * the test instead of stalling it. The last test leaves a request's scope while the server still
 * holds back the reply.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/services/HttpGet.h"
#include "support/LoopbackHttpServer.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttpServer;

// A 404 still counts as Answered and keeps its body, but fills the error too. A reply over
// maxBytes, here 5000 bytes against 1024, fails with status 0 and hands over no part of the body.
TEST(HttpGet, AnswersFailuresAndTimeouts) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        size_t maxBytes;
        HttpGet::Outcome outcome;
        long status;
        const char* body;
        bool error;
    } cases[] = {
        {"on", {200, "on"}, 1024, HttpGet::Outcome::Answered, 200, "on", false},
        {"error page",
         {404, "<!DOCTYPE html><p>gone</p>", "text/html"},
         1024,
         HttpGet::Outcome::Answered,
         404,
         "<!DOCTYPE html><p>gone</p>",
         true},
        {"too long", {200, std::string(5000, 'x')}, 1024, HttpGet::Outcome::Failed, 0, "", true},
        {"slow", {200, "on", "text/plain", 10s}, 1024, HttpGet::Outcome::TimedOut, 0, "", true},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.reply);
        const auto t0 = std::chrono::steady_clock::now();
        HttpGet get(server.BaseUrl() + "file.txt", 300ms, c.maxBytes);
        ASSERT_TRUE(get.WaitFor(5s)) << c.name;
        // The slow case allows 300 ms against a 10 s reply; 3 s leaves room for a busy machine and
        // still proves that nobody waited for the reply.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s) << c.name;
        const HttpGet::Answer a = get.Result();
        EXPECT_EQ(a.outcome, c.outcome) << c.name << ": " << a.error;
        EXPECT_EQ(a.status, c.status) << c.name;
        EXPECT_EQ(a.body, c.body) << c.name;
        EXPECT_EQ(!a.error.empty(), c.error) << c.name << ": " << a.error;
        EXPECT_EQ(server.LastPath(), "/file.txt") << c.name;
    }
}

TEST(HttpGet, RefusesOtherSchemesAndDeadPorts) {
    const std::string dead = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::DeadPort()) + "/x";
    for (const std::string& url :
         {dead, std::string("file:///etc/hostname"), std::string("not an address")}) {
        HttpGet get(url, 2s);
        ASSERT_TRUE(get.WaitFor(5s)) << url;
        EXPECT_EQ(get.Result().outcome, HttpGet::Outcome::Failed) << url;
        EXPECT_FALSE(get.Result().error.empty()) << url;
    }
}

// Dropping a request that waits on a slow server returns at once, long before its timeout.
TEST(HttpGet, DroppingARunningRequestCancelsIt) {
    LoopbackHttpServer server({200, "on", "text/plain", 10s});
    const auto t0 = std::chrono::steady_clock::now();
    {
        HttpGet get(server.BaseUrl(), 8s);
        // Wait until the server has counted the request, so that the drop hits one in flight; the
        // 5 s bound ends the loop if none arrives.
        while (server.Requests() == 0 && std::chrono::steady_clock::now() - t0 < 5s) {
        }
        EXPECT_FALSE(get.Done());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
}

}  // namespace
}  // namespace qm
