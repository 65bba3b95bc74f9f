#pragma once
// The answers a remote configuration service could give, good and bad, on a loopback server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/net/LoopbackServer.h"

namespace dunk::test {

inline constexpr const char* kAllOn =
    R"({"SetAdmobOn": true, "SetNimbusBannerInGameOn": true, "SetAllInterstitialsOn": true})";

// Starts `server` with these routes:
//   /config      all three switches on          /missing   no "SetAllInterstitialsOn"
//   /wrongtypes  texts and numbers for booleans /notjson, /notobject, /empty, /status500 (and any other
//   path: 404)   /huge (200 KB, with a length)  /endless (chunks until the client gives up)
//   /drip        one byte every 100 ms          /slow      the answer after 3 s
//   /loop        redirects to itself            /hop       one redirect to /config
inline bool StartConfigServer(LoopbackServer& server) {
    httplib::Server& r = server.Routes();
    const auto json = [](const std::string& body) {
        return [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); };
    };
    r.Get("/config", json(kAllOn));
    r.Get("/missing", json(R"({"SetAdmobOn": true, "SetNimbusBannerInGameOn": true})"));
    r.Get("/wrongtypes", json(R"({"SetAdmobOn": "true", "SetNimbusBannerInGameOn": 1, "SetAllInterstitialsOn": true})"));
    r.Get("/alloff", json(R"({"SetAdmobOn": false, "SetNimbusBannerInGameOn": false, "SetAllInterstitialsOn": false})"));
    r.Get("/notjson", json("<html>service unavailable</html>"));
    r.Get("/notobject", json("[true, true, true]"));
    r.Get("/empty", json(""));
    r.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(kAllOn, "application/json");
    });
    r.Get("/huge", json(std::string(200 * 1024, ' ') + kAllOn));
    r.Get("/endless", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&server](size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(4096, ' ');
            if (server.Stopping() || offset > 16u * 1024 * 1024) return false;
            return sink.write(chunk.data(), chunk.size());
        });
    });
    r.Get("/drip", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&server](size_t offset, httplib::DataSink& sink) {
            if (server.Stopping() || offset >= 50) return false;
            server.Nap(100);
            return sink.write(" ", 1);
        });
    });
    r.Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        server.Nap(3000);
        res.set_content(kAllOn, "application/json");
    });
    r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    r.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config"); });
    return server.Start();
}

// A port on 127.0.0.1 where nothing listens (bound once, then released).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace dunk::test
