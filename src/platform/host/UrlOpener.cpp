/*
 * Checks a web address and hands it to the platform's opener. Open tests the address, then the
 * window, and starts something only when both pass. Outside the browser build it also keeps the id
 * of each process it starts in a list shared between calls, and begins every call by collecting
 * those that have ended.
 */
#include "platform/host/UrlOpener.h"

#include "platform/core/AppControl.h"

#include <cctype>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace cr {
namespace {

#ifndef __EMSCRIPTEN__

// Openers started and not yet reaped.
std::vector<pid_t>& Started() {
    static std::vector<pid_t> started;
    return started;
}

void ReapFinished() {
    std::vector<pid_t>& started = Started();
    for (std::size_t i = 0; i < started.size();) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child still runs. Its id or an error both mean
        // there is nothing left to wait for, so the entry goes. The index stays put after an erase
        // because the next entry has moved into its place.
        if (waitpid(started[i], &status, WNOHANG) != 0) {
            started.erase(started.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
#endif

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() == rest || url[rest] == '/') {
        return false; // no host
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(const std::string& url, std::string& error) {
#ifndef __EMSCRIPTEN__
    ReapFinished();
#endif
    if (!IsOpenable(url)) {
        error = "only http and https addresses are opened";
        return false;
    }
    if (!AppControl::windowed()) {
        error = "this run has no window; nothing is opened";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the page: a new tab that cannot reach back into the game's page.
    const int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str());
    (void)opened; // with 'noopener' the browser hands back no tab, even when it opened one
    return true;
#else
    std::vector<char> program(std::begin("xdg-open"), std::end("xdg-open"));
    std::vector<char> address(url.begin(), url.end());
    address.push_back('\0');
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, so strerror gets `failed` and not errno.
    const int failed = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        error = std::string("cannot start xdg-open: ") + std::strerror(failed);
        return false;
    }
    Started().push_back(pid);
    return true;
#endif
}

} // namespace cr
