/*
 * Runs the real game, board server and PostgreSQL for the leaderboard tests, and clears up the
 * processes and folders they leave. A submission comes from a finished game run's data folder, is
 * posted over loopback HTTP to a server running on its own thread, and comes back as a status with
 * parsed JSON. Failures mostly travel as values (a null or discarded json, status 0, a problem
 * text) for the test to assert on; only a failed bind aborts.
 */
#include "server/BoardTestKit.h"

#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunProgram.h"

namespace dunk::test {

namespace {
// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Shell(const std::string& command) { return std::system(command.c_str()); }
}  // namespace

// Returns null when the run left no submission and a discarded value when it does not parse; both
// fail the callers' is_object() check.
nlohmann::json MadeSubmission(uint64_t seed, double skill, const std::string& mode) {
    const std::string dir = TutorialDoneDataDir();
    const ProgramRun run = RunDunkstorm("--headless --log-level off --scene " + mode + " --autoplay --autoplay-skill " +
                                        std::to_string(skill) + " --seed " + std::to_string(seed) +
                                        " --seconds 900 --data-dir " + dir + " --leaderboard http://127.0.0.1:9");
    nlohmann::json made;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The hyphen matters: "leaderboard.json" does not match this prefix.
        if (name.rfind("leaderboard-", 0) == 0) made = nlohmann::json::parse(Slurp(entry.path()), nullptr, false);
    }
    std::filesystem::remove_all(dir);
    return made;
}

RunningBoard::RunningBoard(board::ScoreStore& store, board::BoardLimits limits, int port) : server_(store, limits) {
    std::string problem;
    // Bound before the thread starts, so a failure shows here and Port() is settled for the
    // caller.
    if (!server_.Bind("127.0.0.1", port, problem)) std::abort();
    thread_ = std::thread([this] { server_.Run(); });
    // Stop() only ends a server that has begun to listen.
    while (!server_.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RunningBoard::~RunningBoard() {
    server_.Stop();
    // Joined after Stop() has ended Run(), since destroying a joinable thread terminates the
    // process.
    thread_.join();
}

namespace {
// No answer at all leaves status 0 and a null body.
HttpAnswer AnswerOf(const httplib::Result& r) {
    HttpAnswer a;
    if (!r) return a;
    a.status = r->status;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
}
}  // namespace

HttpAnswer Post(int port, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(600, 0);  // the judging cases' servers wait as long for a verdict (TestLimits)
    return AnswerOf(client.Post(path.c_str(), body, "application/json"));
}

HttpAnswer Get(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    return AnswerOf(client.Get(path.c_str()));
}

TestPostgres::TestPostgres() {
    std::string bin;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql")) {
        if (std::filesystem::exists(entry.path() / "bin/initdb")) bin = (entry.path() / "bin").string();
    }
    if (bin.empty()) {
        problem_ = "no PostgreSQL under /usr/lib/postgresql (the postgresql package)";
        return;
    }
    dir_ = FreshDataDir();
    data_ = dir_ + "/data";
    // PostgreSQL refuses to run as root: then it runs as nobody, in a folder nobody owns.
    std::string as;
    if (geteuid() == 0) {
        as = "runuser -u nobody -- ";
        Shell("chown nobody " + dir_);
    }
    // The port only names the socket file; process 54321 gets 20000 + 14321 = 34321, so parallel
    // test processes rarely share one.
    const std::string port = std::to_string(20000 + getpid() % 20000);
    const std::string initLog = dir_ + "/initdb.log";
    if (Shell(as + bin + "/initdb -D " + data_ + " -U board -A trust --no-sync -E UTF8 >" + initLog + " 2>&1") != 0) {
        problem_ = "initdb failed: " + Slurp(initLog);
        return;
    }
    const std::string log = dir_ + "/server.log";  // written by the server's own user
    // Only a socket in our own folder: nothing listens on the network, and no port can be taken.
    if (Shell(as + bin + "/pg_ctl -D " + data_ + " -l " + log + " -w -o \"-p " + port + " -k " + dir_ +
              " -c listen_addresses='' -c fsync=off\" start >/dev/null 2>&1") != 0) {
        problem_ = "PostgreSQL did not start: " + Slurp(log);
        return;
    }
    // Set only once pg_ctl -w has seen the server up, so the destructor never tries to stop one
    // that failed to start.
    started_ = true;
    asUser_ = as;
    // A host that is a folder makes libpq use the socket there; -A trust means no password is
    // needed.
    address_ = "postgresql://board@/postgres?host=" + dir_ + "&port=" + port;
}

TestPostgres::~TestPostgres() {
    if (started_) {
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql")) {
            const auto ctl = entry.path() / "bin/pg_ctl";
            // An immediate stop skips the clean shutdown, as the data is deleted next, and -w
            // keeps the folder until the server is gone.
            if (std::filesystem::exists(ctl)) Shell(asUser_ + ctl.string() + " -D " + data_ + " -m immediate -w stop >/dev/null 2>&1");
        }
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

}  // namespace dunk::test
