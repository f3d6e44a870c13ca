#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cr::test {

// A small HTTP/1.0 server on 127.0.0.1 at a free port, for network tests. Each path gets one
// canned behaviour; unknown paths answer 404. Every connection runs on its own thread, and the
// destructor closes them all and joins.
class LocalHttpServer {
public:
    enum class Kind {
        Answer,    // `status` with `body` and a Content-Length
        Silent,    // accepts the connection, reads the request, never answers
        Endless,   // 200 without a length, then bytes until the client hangs up
        Redirect,  // 302 to `body` (an address or a path)
        LyingSize, // 200 declaring a length of 10 GB, then a short body
    };
    struct Route {
        Kind kind = Kind::Answer;
        int status = 200;
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, Route route);
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;
    // Requests received so far, by path.
    int Hits(const std::string& path) const;

private:
    void Accept();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace cr::test
