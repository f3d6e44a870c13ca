#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/net/HttpFetch.h"

namespace cr {

// The run's network: owns the HttpFetch that HttpFetch::Current() returns while it exists, and
// hands finished requests to their callers at the start of each frame, on the main thread.
// Destroying it (with the engine) aborts what is under way and joins the worker.
class NetworkSystem : public EngineSystem {
public:
    NetworkSystem();
    ~NetworkSystem() override;
    void Input() override;
    HttpFetch& fetch() { return fetch_; }

private:
    HttpFetch fetch_;
};

} // namespace cr
