// DataFolder::SourceTree for the binaries of a build tree (the game, tests, benchmarks). Alone in
// its file so that the packaged binary can link another definition in its place.
#include "content/DataFolder.h"

namespace cr {

std::string DataFolder::SourceTree() {
    return CAB_RIDE_DATA_DIR;
}

} // namespace cr
