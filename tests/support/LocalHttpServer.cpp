/*
 * Listens on a loopback socket with one accepting thread, which starts a further thread for each
 * connection. That thread reads the request head, counts the path, copies the route set for it and
 * plays the route out on the socket. Waits on sockets are short polls that look at stopping_ again
 * each round, so the destructor can raise the flag and join the threads while their sockets are
 * still open. The mutex guards the routes and hit counts, which test threads and connection
 * threads share.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace cr::test {
namespace {

constexpr int kPollMs = 20; // how soon every thread notices the server stopping

// Waits for `events` on `fd` until it is ready (true) or the server stops (false).
bool WaitFor(int fd, short events, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd one{fd, events, 0};
        int ready = ::poll(&one, 1, kPollMs);
        // A hang-up or socket error also counts as ready; the caller's next recv or send then
        // meets it and ends the connection.
        if (ready > 0) {
            return true;
        }
        // A timeout (0) or an interrupting signal goes round again; another poll error ends the
        // wait just as stopping does.
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
    return false;
}

// Sends all the bytes, however many calls that takes, since one send may accept only part of them.
// False means the client has gone, the socket failed or the server is stopping.
bool SendAll(int fd, const std::string& bytes, const std::atomic<bool>& stopping) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, stopping)) {
            return false;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would by default end the whole test process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
        throw std::runtime_error(std::string("test server: socket: ") + std::strerror(errno));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // any free port
    socklen_t length = sizeof address;
    // getsockname must follow bind: it replaces the 0 in `address` with the port the system
    // picked.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error(std::string("test server: bind: ") + std::strerror(errno));
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the socket is listening and port_ is set; a constructor that throws
    // earlier leaves no thread to join.
    acceptor_ = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // The acceptor goes first because it appends to connections_; once it has ended, the list can
    // be walked without a lock. The listener is closed last, as the acceptor polls it.
    acceptor_.join();
    for (std::thread& connection : connections_) {
        connection.join();
    }
    ::close(listener_);
}

// May be called while the server runs. A request that has already copied its route finishes with
// the old one.
void LocalHttpServer::Serve(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::Hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void LocalHttpServer::Accept() {
    while (WaitFor(listener_, POLLIN, stopping_)) {
        int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
            // `client` is captured by value, and this thread closes it after Handle, whichever way
            // Handle returns.
            connections_.emplace_back([this, client] {
                Handle(client);
                ::close(client);
            });
        }
    }
}

void LocalHttpServer::Handle(int client) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the head, or until 64 KB have come in; a request body
    // is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        if (!WaitFor(client, POLLIN, stopping_)) {
            return;
        }
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a". A query string
    // stays part of the path.
    std::string path = request.substr(start, request.find(' ', start) - start);
    Route route;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before anything is sent, so a client holding its answer already finds its
        // request in Hits. Unknown paths count too.
        ++hits_[path];
        auto it = routes_.find(path);
        if (it == routes_.end()) {
            route = {Kind::Answer, 404, "no such page"};
        } else {
            // Copied so that the lock is released before sending: a Silent or Endless route may
            // last until the server stops.
            route = it->second;
        }
    }
    switch (route.kind) {
    case Kind::Answer:
        SendAll(client,
                "HTTP/1.0 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\nContent-Length: " +
                    std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body,
                stopping_);
        return;
    case Kind::Silent:
        // Holds the connection until the client gives up (or the server stops).
        while (WaitFor(client, POLLIN, stopping_) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        return;
    case Kind::Endless: {
        if (!SendAll(client, "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n", stopping_)) {
            return;
        }
        const std::string chunk(16384, 'x');
        while (SendAll(client, chunk, stopping_)) {
        }
        return;
    }
    case Kind::Redirect:
        SendAll(client,
                "HTTP/1.0 302 Found\r\nLocation: " + route.body + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                stopping_);
        return;
    case Kind::LyingSize:
        SendAll(client, "HTTP/1.0 200 OK\r\nContent-Length: 10000000000\r\nConnection: close\r\n\r\n" + route.body,
                stopping_);
        // Keeps the connection open after the short body, so the client is left waiting for the
        // rest and does not see an early end.
        while (WaitFor(client, POLLIN, stopping_) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        return;
    }
}

} // namespace cr::test
