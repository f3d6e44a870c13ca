#pragma once
#include <cstdint>
#include <optional>

namespace cr {

// The memory this process holds, as the operating system counts it (for the soak: resident
// memory must stay flat while level after level is played and torn down).
class ProcessMemory {
public:
    // Resident set size in kilobytes (1024 bytes), read from /proc/self/status ("VmRSS");
    // nullopt where the system does not tell (no /proc, a browser).
    static std::optional<std::int64_t> ResidentKilobytes();
    // The most resident memory the process has held so far ("VmHWM"), in kilobytes; nullopt as above.
    static std::optional<std::int64_t> PeakResidentKilobytes();
    // Bytes of heap blocks allocated and not yet freed, as the allocator counts them (the
    // sanitizer's allocator in sanitizer builds, the C library's otherwise); unlike resident
    // memory it shows a lost block of any size at once. nullopt where the allocator does not tell.
    static std::optional<std::int64_t> HeapBytesInUse();
};

} // namespace cr
