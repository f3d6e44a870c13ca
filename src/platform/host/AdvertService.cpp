/*
 * Maps each result to a fixed string, and a value outside the enumeration also comes out as
 * "failed".
 */
#include "platform/host/AdvertService.h"

namespace cr {

const char* ShowResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Finished:
        return "finished";
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Failed:
        return "failed";
    }
    return "failed";
}

} // namespace cr
