// The cost of a game frame while the online services are unreachable or silent, against a game without
// them: the requests run beside the frames (no frame waits for the network), so the four should cost the
// same. Windowed runs work this way; only headless runs wait for answers between frames.
//   0  no services configured
//   1  configuration and ad server on a closed port (refused at once)
//   2  both on a port that accepts connections and never answers (in flight for the whole run)
//   3  both on a host name that does not resolve
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/backend/HttpClient.h"
#include "scenes/SceneCatalog.h"

namespace dunk {
namespace {

// A listening socket that is never accepted from: connections complete, answers never come.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 16) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SilentPort() { ::close(fd_); }
    // The port while `listening`; else a port nobody listens on.
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_GameFrameWithServicesAway(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    SilentPort silent;
    int closedPort = 0;
    {
        SilentPort probe;
        closedPort = probe.Port();
    }
    std::string host;
    if (mode == 1) host = "http://127.0.0.1:" + std::to_string(closedPort);
    if (mode == 2) host = "http://127.0.0.1:" + std::to_string(silent.Port());
    if (mode == 3) host = "http://services.dunkstorm.invalid";
    Log log;
    log.SetEcho(false);
    EngineDef def;
    if (!host.empty()) {
        def.services.remoteConfigUrl = host + "/config.json";
        def.services.adServerUrl = host + "/ads";
        def.services.timeoutMs = 30000;
    }
    Engine engine(log, def);
    SceneCatalog::RegisterAll(engine);
    engine.GetSettings().SetInt("TutorAvailability", 0);
    engine.LoadSceneNow(scene_names::kSpree);
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) engine.RunFrame(1.0 / 60.0);
    state.counters["in_flight"] = static_cast<double>(engine.GetHttp().InFlight());
    engine.Shutdown();
}
BENCHMARK(BM_GameFrameWithServicesAway)->ArgName("away")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace dunk
