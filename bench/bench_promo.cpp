// The frame while the cross-promotion panel asks a server that never answers: the
// request runs on its own thread, so the frame costs what it costs without it. Each case
// reports its slowest frame beside the mean (max_us): a frame that waited on the network
// would show there as a step of hundreds of milliseconds.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "game/shop/CrossPromoButcher.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

using namespace qm;

namespace {

using Clock = std::chrono::steady_clock;

// A loopback port that takes connections and never answers: the slowest server there is.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct Fixture {
    std::string dir;
    Engine engine;
    SilentServer server;
    Fixture() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string(".");
        PlayerPrefs::Open(dir + "/prefs.sqlite");
        InstallEngineSystems(engine);
        engine.SetBackgroundResults(BackgroundResults::TakeWhenReady);  // the player's window
        for (int i = 0; i < 200; ++i) engine.CreateObject("Prop");      // something for the frame to walk
    }
    ~Fixture() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    CrossPromoButcher* Panel(bool active) {
        SceneObject* panel = engine.CreateObject("PromoPanel");
        panel->SetActive(false);
        auto* promo = panel->AddComponent<CrossPromoButcher>();
        promo->url = server.BaseUrl();
        promo->timeoutSeconds = 60;
        panel->SetActive(active);
        return promo;
    }
};

// One frame timed by hand, so the slowest can be kept.
template <class F>
void TimedFrames(benchmark::State& state, F frame) {
    double slowest = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        state.SetIterationTime(us / 1e6);
        slowest = std::max(slowest, us);
    }
    state.counters["max_us"] = slowest;
}

void BM_FrameWithoutPromo(benchmark::State& state) {
    Fixture f;
    f.engine.StepFrames(3);
    TimedFrames(state, [&] { f.engine.Step(); });
}
BENCHMARK(BM_FrameWithoutPromo)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameWhilePromoWaitsOnSlowServer(benchmark::State& state) {
    Fixture f;
    CrossPromoButcher* promo = f.Panel(true);
    f.engine.StepFrames(3);
    TimedFrames(state, [&] { f.engine.Step(); });
    if (!promo->Asking()) state.SkipWithError("the request was answered: the server is not slow");
}
BENCHMARK(BM_FrameWhilePromoWaitsOnSlowServer)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The worst frames: the panel enabled (the request starts) and disabled while the server
// still holds the answer (the request is cancelled).
void BM_FrameEnablingAndLeavingPromo(benchmark::State& state) {
    Fixture f;
    CrossPromoButcher* promo = f.Panel(false);
    f.engine.StepFrames(3);
    bool on = false;
    TimedFrames(state, [&] {
        on = !on;
        promo->gameObject()->SetActive(on);
        f.engine.Step();
    });
}
BENCHMARK(BM_FrameEnablingAndLeavingPromo)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
