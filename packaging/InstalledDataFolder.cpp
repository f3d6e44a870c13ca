// DataFolder::SourceTree for the installed game: it plays from its installed data (or
// CAB_RIDE_DATA) and knows no source tree. Linked ahead of the game library, whose own
// definition (the build tree's folder) is then never pulled in.
#include "content/DataFolder.h"

namespace cr {

std::string DataFolder::SourceTree() {
    return "";
}

} // namespace cr
