/*
 * Holds the process's one host in a lazily filled slot; Install destroys the previous host, so a
 * reference from Current must not outlive it.
 */
#include "services/PlatformHost.h"

#include "services/DesktopHost.h"

namespace {

std::unique_ptr<PlatformHost>& Installed() {
    static std::unique_ptr<PlatformHost> host;
    return host;
}

} // namespace

PlatformHost& PlatformHost::Current() {
    std::unique_ptr<PlatformHost>& host = Installed();
    if (!host) {
        host = std::make_unique<DesktopHost>();
    }
    return *host;
}

void PlatformHost::Install(std::unique_ptr<PlatformHost> host) {
    Installed() = std::move(host);
}
