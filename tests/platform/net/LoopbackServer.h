#pragma once
// An HTTP server on 127.0.0.1 (a free port) inside the test process, for answers the network can give:
// good, wrong, huge, endless, slow. Bounded: at most `maxRequests` are served (later ones get 503), every
// slow or streaming handler gives up after a few seconds or as soon as the server stops.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace dunk::test {

class LoopbackServer {
public:
    explicit LoopbackServer(int maxRequests = 64) : maxRequests_(maxRequests) {
        server_.set_read_timeout(2, 0);
        server_.set_write_timeout(2, 0);
        server_.set_keep_alive_max_count(1);
        server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
            if (++requests_ > maxRequests_) {
                res.status = 503;
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return server_; }

    // Binds and serves; the routes must be set before.
    bool Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 200 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return server_.is_running();
    }
    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Port() const { return port_; }
    int Requests() const { return requests_; }
    bool Stopping() const { return stopping_; }

    // Sleeps up to `ms`, in short slices so a stopping server is not held up.
    void Nap(int ms) const {
        for (int waited = 0; waited < ms && !stopping_; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int maxRequests_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace dunk::test
