#pragma once
#include <string>
#include <string_view>

namespace cr {

// Opens a web address in the desktop's browser through the system's opener (`xdg-open`),
// started directly with the address as its only argument, never through a shell; in the
// browser build, in a new tab of the page's own browser. Only http and
// https addresses are opened, and only in a run with a window.
class UrlOpener {
public:
    // Whether `url` is an address this opener accepts: "http://" or "https://" (any letter case)
    // followed by a host, and no control characters or spaces anywhere.
    static bool IsOpenable(std::string_view url);

    // Starts the opener for `url`. Returns false with `error` when the address is refused, the
    // run has no window, or the opener cannot be started. Openers that have finished are
    // reaped at the next call, so none lingers as a zombie for long.
    static bool Open(const std::string& url, std::string& error);
};

} // namespace cr
