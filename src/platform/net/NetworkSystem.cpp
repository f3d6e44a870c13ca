/*
 * Publishes the owned fetcher as current, and withdraws it only if it is still the current one.
 */
#include "platform/net/NetworkSystem.h"

namespace cr {

NetworkSystem::NetworkSystem() {
    HttpFetch::SetCurrent(&fetch_);
}

NetworkSystem::~NetworkSystem() {
    if (HttpFetch::Current() == &fetch_) {
        HttpFetch::SetCurrent(nullptr);
    }
}

void NetworkSystem::Input() {
    fetch_.DeliverFinished();
}

} // namespace cr
