/*
 * Runs HTTP GETs with curl on one worker thread. Get puts a job in queue_, Work takes it out and
 * performs it, and the answer waits in finished_ until DeliverFinished hands it to its callback.
 * mutex_ guards both queues, the pending count and the stop flag, and is held neither during a
 * transfer nor during a callback. The destructor stops the worker through stopping_ while it waits
 * and through abort_ while it transfers.
 */
#include "platform/net/HttpFetch.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace cr {
namespace {

HttpFetch* gCurrent = nullptr;
std::once_flag gCurlInit;

// The body as it arrives, the cap it must stay under, and the flag that aborts the transfer.
struct Sink {
    std::string* body = nullptr;
    std::size_t maxBytes = 0;
    bool overCap = false;
    const std::atomic<bool>* abort = nullptr;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    std::size_t bytes = size * count;
    // The body never grows past maxBytes, so the subtraction cannot wrap round. With a cap of 100
    // and 90 stored, a piece of 10 fits and one of 11 is refused whole.
    if (bytes > sink.maxBytes - sink.body->size()) {
        sink.overCap = true;
        return 0; // curl ends the transfer with a write error
    }
    sink.body->append(data, bytes);
    return bytes;
}

// curl calls this repeatedly during a transfer, and a non-zero result makes it give up. That is
// how the destructor cuts a running request short.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Sink*>(user)->abort->load() ? 1 : 0;
}

} // namespace

HttpFetch::HttpFetch() {
    // curl's global set-up has to happen before any transfer and is done once, however many
    // fetchers are made.
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Work(); });
}

HttpFetch::~HttpFetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its wait condition
        // and going to sleep.
        stopping_ = true;
        queue_.clear();
    }
    abort_ = true;
    wake_.notify_all();
    worker_.join();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

void HttpFetch::Get(std::string url, Limits limits, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(url), limits, std::move(done)});
        ++pending_;
    }
    wake_.notify_one();
}

void HttpFetch::DeliverFinished() {
    std::deque<Finished> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the answers out lets the callbacks run without the lock, so a callback may call
        // Get or pending. Answers that finish meanwhile wait for the next call.
        ready.swap(finished_);
        pending_ -= ready.size();
    }
    for (Finished& one : ready) {
        if (one.done) {
            one.done(std::move(one.response));
        }
    }
}

std::size_t HttpFetch::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

HttpFetch* HttpFetch::Current() {
    return gCurrent;
}

void HttpFetch::SetCurrent(HttpFetch* fetch) {
    gCurrent = fetch;
}

void HttpFetch::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition covers false wake-ups and jobs queued before the worker began to wait.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Response response = Perform(job);
        std::lock_guard<std::mutex> lock(mutex_);
        // The fetcher may have begun to close during the transfer; the answer is then dropped and
        // its callback does not run.
        if (stopping_) {
            return;
        }
        finished_.push_back({std::move(job.done), std::move(response)});
    }
}

HttpFetch::Response HttpFetch::Perform(const Job& job) {
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Sink sink;
    sink.body = &response.body;
    sink.maxBytes = job.limits.maxBytes;
    sink.abort = &abort_;
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    // This refuses a body whose declared length is too large; WriteBody counts the bytes that
    // really arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    // Keeps curl from using signals for its time-outs, which is unsuitable with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);

    // Tested first because a refused piece reaches curl as a plain write error, which the general
    // branch below would report without naming the cap.
    if (sink.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body over " + std::to_string(job.limits.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = "time-out (connect " + std::to_string(job.limits.connectTimeoutMs) + " ms, total " +
                         std::to_string(job.limits.totalTimeoutMs) + " ms)";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        response.error = "more than " + std::to_string(job.limits.maxRedirects) + " redirects";
    } else if (code != CURLE_OK) {
        // curl's detailed message is preferred; the buffer stays empty when curl has none, and the
        // general text for the code is used.
        response.error = curlError[0] ? curlError : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP " + std::to_string(response.status);
    } else {
        response.ok = true;
        return response;
    }
    // Every failure ends here, so a partial body or an error page is not passed on.
    response.body.clear();
    return response;
}

} // namespace cr
