// The browser build's HttpFetch: each GET goes to the page's own fetch (emscripten_fetch), which
// calls back on the main thread between frames; the answers wait in `finished_` until
// DeliverFinished, as on the desktop.
#include "platform/net/HttpFetch.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace cr {
namespace {

HttpFetch* gCurrent = nullptr;

bool IsHttpAddress(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const std::size_t length = std::strlen(prefix);
        if (url.size() < length) {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

// One request the browser holds. `owner` is cleared when the fetcher goes first, so a late
// answer only frees its record.
struct HttpFetch::InFlight {
    HttpFetch* owner = nullptr;
    Limits limits;
    Done done;
    double startMs = 0;
    emscripten_fetch_t* fetch = nullptr;
};

namespace {

HttpFetch::Response ResponseOf(const emscripten_fetch_t& fetch, const HttpFetch::Limits& limits, double elapsedMs) {
    HttpFetch::Response response;
    response.status = fetch.status;
    if (fetch.status == 0) {
        // No answer: the page's fetch gives no reason beyond the time it took.
        if (elapsedMs + 1 >= static_cast<double>(limits.totalTimeoutMs)) {
            response.error = "time-out (total " + std::to_string(limits.totalTimeoutMs) + " ms)";
        } else {
            response.error = "no answer from the server (the address cannot be reached or refused the page)";
        }
        response.status = 0;
    } else if (fetch.status < 200 || fetch.status > 299) {
        response.error = "HTTP " + std::to_string(fetch.status);
    } else if (fetch.numBytes > limits.maxBytes) {
        response.error = "body over " + std::to_string(limits.maxBytes) + " bytes";
    } else {
        response.ok = true;
        response.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    }
    return response;
}

} // namespace

HttpFetch::HttpFetch() = default;

HttpFetch::~HttpFetch() {
    // Closing a request under way calls its error handler at once, which frees the record.
    std::deque<InFlight*> under;
    under.swap(inFlight_);
    for (InFlight* request : under) {
        request->owner = nullptr;
        emscripten_fetch_close(request->fetch);
    }
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

void HttpFetch::Get(std::string url, Limits limits, Done done) {
    ++pending_;
    if (!IsHttpAddress(url)) {
        Response refused;
        refused.error = "only http and https addresses are fetched";
        finished_.push_back({std::move(done), std::move(refused)});
        return;
    }
    auto* request = new InFlight{this, limits, std::move(done), emscripten_get_now(), nullptr};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, limits.totalTimeoutMs));
    attr.userData = request;
    auto answered = [](emscripten_fetch_t* fetch) {
        auto* request = static_cast<InFlight*>(fetch->userData);
        if (!request->owner) {
            delete request; // the fetcher is closing this request
            return;
        }
        Response response = ResponseOf(*fetch, request->limits, emscripten_get_now() - request->startMs);
        emscripten_fetch_close(fetch);
        request->owner->Finish(request, std::move(response));
    };
    attr.onsuccess = answered;
    attr.onerror = answered;
    inFlight_.push_back(request);
    request->fetch = emscripten_fetch(&attr, url.c_str());
}

void HttpFetch::Finish(InFlight* request, Response response) {
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), request), inFlight_.end());
    finished_.push_back({std::move(request->done), std::move(response)});
    delete request;
}

void HttpFetch::DeliverFinished() {
    std::deque<Finished> ready;
    ready.swap(finished_);
    pending_ -= ready.size();
    for (Finished& one : ready) {
        if (one.done) {
            one.done(std::move(one.response));
        }
    }
}

std::size_t HttpFetch::pending() const {
    return pending_;
}

HttpFetch* HttpFetch::Current() {
    return gCurrent;
}

void HttpFetch::SetCurrent(HttpFetch* fetch) {
    gCurrent = fetch;
}

} // namespace cr
