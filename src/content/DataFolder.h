#pragma once
#include <string>

namespace cr {

// Where the game's data folder (levels/, settings/defaults.toml) is, for the game binary and for
// everything in the process that reads data files. In order:
//   1. the CAB_RIDE_DATA environment variable, when set and not empty, taken as it stands;
//   2. the installed copy beside the binary: <folder of the binary>/<InstalledFromBinary()>
//      (share/cab-ride/data of the same installation prefix, wherever that prefix was moved);
//   3. the source tree's data folder, SourceTree(), for the binaries of a build tree (the packaged
//      binary has none).
// When none of the folders exists the answer is the installed place (or the override), so that the
// error of the first file read names where the game looked.
class DataFolder {
public:
    // The data folder of this process, looked up afresh on every call (CAB_RIDE_DATA is read each
    // time). Never throws.
    static std::string Find();

    // The rule itself: `override` is the variable's value (null or "" when unset), `binary` the
    // path of the running program ("" when unknown), `sourceFolder` the build tree's data folder
    // ("" when the build has none). Never throws.
    static std::string Choose(const char* override, const std::string& binary, const std::string& sourceFolder);

    // The source tree's data folder, or "" in the binary that is installed. Defined once for the
    // build tree in DataFolderSourceTree.cpp, inside the game library; the packaged binary links
    // its own definition (packaging/InstalledDataFolder.cpp) ahead of the library, so the build's
    // path never enters it.
    static std::string SourceTree();

private:
    // The data folder relative to the folder of the installed binary, e.g. "../share/cab-ride/data".
    static std::string InstalledFromBinary();
};

} // namespace cr
