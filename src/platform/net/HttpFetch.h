#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace cr {

// HTTP GET requests run one after another on a network worker thread (on the desktop, through
// curl) or through the browser's fetch (in the web build, which has no threads); their answers
// come back on the main thread when it calls DeliverFinished (the NetworkSystem does, once a
// frame). No call blocks: a slow or silent server costs the frame nothing.
//
// Only http and https addresses are fetched, redirects included. Every request is bounded by its
// Limits: a connect and a total time-out, a redirect cap and a byte cap on the body, which is
// counted as it arrives (a server that declares no length, or a false one, is cut off too).
// In the browser the page's fetch follows redirects by itself, so the redirect cap is the
// browser's own there; the byte cap is checked on the whole body.
// Threads live only behind this class, so the browser build uses its own fetch instead.
class HttpFetch {
public:
    struct Limits {
        long connectTimeoutMs = 3000;
        long totalTimeoutMs = 4500;
        std::size_t maxBytes = 1 << 20;
        long maxRedirects = 3;
    };
    // What became of one request. `ok` only for a whole body with a 2xx status; otherwise
    // `error` says why ("HTTP 404", "time-out after 5000 ms", "body over 1048576 bytes", …).
    struct Response {
        bool ok = false;
        long status = 0; // HTTP status of the last answer, 0 when none came
        std::string body;
        std::string error;
    };
    using Done = std::function<void(Response)>;

    HttpFetch();
    // Aborts the transfer under way, drops queued requests and undelivered answers without
    // calling them, and joins the worker.
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // Queues a GET for `url`; `done` runs later on the thread that calls DeliverFinished.
    void Get(std::string url, Limits limits, Done done);
    // Runs `done` of every request finished since the last call, in the order they finished.
    void DeliverFinished();
    // Requests queued or under way whose answer has not been delivered yet.
    std::size_t pending() const;

    // The fetcher of this run (the NetworkSystem's), or none in a run without a network.
    static HttpFetch* Current();
    static void SetCurrent(HttpFetch* fetch);

private:
    struct Job {
        std::string url;
        Limits limits;
        Done done;
    };
    struct Finished {
        Done done;
        Response response;
    };
#ifdef __EMSCRIPTEN__
    struct InFlight;
    void Finish(InFlight* request, Response response);

    std::deque<Finished> finished_;
    std::deque<InFlight*> inFlight_; // owned; each is handed back by the browser once
    std::size_t pending_ = 0;
#else
    void Work();
    Response Perform(const Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::deque<Finished> finished_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    std::atomic<bool> abort_{false}; // read by the transfer under way, set by the destructor
    std::thread worker_;             // started last, after every member it uses
#endif
};

} // namespace cr
