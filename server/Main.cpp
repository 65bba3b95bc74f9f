// dunkstorm-board: the world leaderboard's server. Every game it is sent is replayed with the game's own
// code before its score counts (BoardServer, GameReplay).
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "BoardServer.h"
#include "ScoreStore.h"

namespace {
// A signal handler gets nothing but the signal's number, so it finds the server through this
// pointer. It is null except while main is serving, and the handler then does nothing.
dunk::board::BoardServer* running = nullptr;
extern "C" void OnSignal(int) {
    if (running != nullptr) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"dunkstorm-board: the Dunk Storm leaderboard, which replays every game before its score counts."};
    std::string listen = "127.0.0.1:8770";
    std::string db = "sqlite:board-data/board.db";
    // The options below write straight into this object during parsing, so the server has to be
    // built after it. Limits without an option, such as maxQueuedReplays, keep the defaults of
    // BoardLimits.
    dunk::board::BoardLimits limits;
    cli.add_option("--listen", listen, "HOST:PORT to serve on (PORT 0: any free port, printed)")->capture_default_str();
    cli.add_option("--db", db, "sqlite:PATH or postgresql://USER@HOST:PORT/DB")->capture_default_str();
    cli.add_option("--threads", limits.threads, "HTTP threads")->check(CLI::Range(1, 256))->capture_default_str();
    cli.add_option("--submits-per-player", limits.submitBurstPerPlayer, "Games one player id may send at once")
        ->check(CLI::Range(1.0, 1e6))->capture_default_str();
    cli.add_option("--submits-per-address", limits.submitBurstPerAddress, "Games one address may send at once")
        ->check(CLI::Range(1.0, 1e6))->capture_default_str();
    cli.add_option("--page-origin", limits.pageOrigin,
                   "The origin whose pages may call the API from a browser (scheme://host[:port]), * for any")
        ->check([](const std::string& origin) -> std::string {
            // CLI11 reads an empty string as valid and any other as the error to show. Browsers
            // send an origin in lower case and without a path, and compare it exactly, so capitals
            // and a trailing slash are refused here.
            if (origin == "*") return "";
            const size_t scheme = origin.find("://");
            const std::string s = scheme == std::string::npos ? "" : origin.substr(0, scheme);
            const std::string host = scheme == std::string::npos ? "" : origin.substr(scheme + 3);
            if ((s != "http" && s != "https") || host.empty() || host.size() > 253 ||
                host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-:[]") != std::string::npos) {
                return "expected * or scheme://host[:port] in lower case, no path";
            }
            return "";
        })
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    // The last colon divides host from port, so the host may contain colons itself.
    const size_t colon = listen.rfind(':');
    int port = -1;
    if (colon != std::string::npos && colon + 1 < listen.size() && listen.size() - colon <= 6 &&
        listen.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        port = std::stoi(listen.substr(colon + 1));
    }
    if (colon == std::string::npos || colon == 0 || port < 0 || port > 65535) {
        std::cerr << "dunkstorm-board: --listen must be HOST:PORT\n";
        return 2;
    }
    const std::string host = listen.substr(0, colon);
    std::string problem;
    // Declared before the server so that it is destroyed after it: the server and its worker
    // thread keep using the store by reference.
    std::unique_ptr<dunk::board::ScoreStore> store = dunk::board::ScoreStore::Open(db, problem);
    if (!store) {
        std::cerr << "dunkstorm-board: " << problem << "\n";
        return 2;
    }
    dunk::board::BoardServer server(*store, limits);
    if (!server.Bind(host, port, problem)) {
        std::cerr << "dunkstorm-board: " << problem << "\n";
        return 2;
    }
    running = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Port() and not `port`, which is still 0 when the system was asked to choose.
    std::cout << "dunkstorm-board: listening on " << host << ":" << server.Port() << std::endl;
    server.Run();
    // Cleared before the server goes out of scope, so a late signal does not reach a destroyed
    // object.
    running = nullptr;
    return 0;
}
