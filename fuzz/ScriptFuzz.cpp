// Fuzz target: an automation script's text through the parser with the engine's and the
// input's commands registered, as `--script` reads it before anything runs. Any input must come
// back as steps or as "FILE:LINE: what is wrong" lines, never as a crash or a sanitizer report.
#include "platform/app/InputScriptCommands.h"
#include "platform/app/Script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cr::ScriptCommands::RegisterCoreCommands();
    cr::RegisterInputScriptCommands();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const cr::Script script = cr::ParseScript(source, "fuzz.script", errors);
    for (const std::string& error : errors) {
        if (error.rfind("fuzz.script:", 0) != 0) {
            std::abort();
        }
    }
    return 0;
}
