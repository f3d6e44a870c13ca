#include "platform/ui/ClickRouter.h"

namespace cr {
namespace {
ClickRouter::Handler& CurrentHandler() {
    static ClickRouter::Handler handler;
    return handler;
}
} // namespace

void ClickRouter::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

bool ClickRouter::hasHandler() {
    return static_cast<bool>(CurrentHandler());
}

void ClickRouter::Click(const std::string& name) {
    // A copy: the handler may replace itself (a screen that hands over to the next one).
    Handler handler = CurrentHandler();
    if (handler) {
        handler(name);
    }
}

} // namespace cr
