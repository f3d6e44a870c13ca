#include "platform/core/ProcessMemory.h"

#include <cstdio>
#include <cstring>

// GCC says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define CAB_RIDE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAB_RIDE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(CAB_RIDE_ADDRESS_SANITIZER)
// The sanitizer runtime's own count (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cr {
namespace {

// The value of a "Name:   1234 kB" line of /proc/self/status.
std::optional<std::int64_t> StatusKilobytes(const char* name) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return std::nullopt;
    }
    const std::size_t nameLength = std::strlen(name);
    std::optional<std::int64_t> kilobytes;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            long long value = 0;
            if (std::sscanf(line + nameLength + 1, "%lld", &value) == 1 && value >= 0) {
                kilobytes = static_cast<std::int64_t>(value);
            }
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

} // namespace

std::optional<std::int64_t> ProcessMemory::ResidentKilobytes() {
    return StatusKilobytes("VmRSS");
}

std::optional<std::int64_t> ProcessMemory::PeakResidentKilobytes() {
    return StatusKilobytes("VmHWM");
}

std::optional<std::int64_t> ProcessMemory::HeapBytesInUse() {
#if defined(CAB_RIDE_ADDRESS_SANITIZER)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Small blocks from the arenas, large ones mapped on their own.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
    return std::nullopt;
#endif
}

} // namespace cr
