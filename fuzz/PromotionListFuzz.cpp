// Fuzz target: a downloaded promotion list through the XML reader and the entries query the
// start-up scene runs over it. Any document must be refused with a reason or give entries.
#include "platform/net/XmlChildTexts.h"
#include "services/XMLMenu.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const cr::XmlChildTexts list = cr::XmlChildTexts::Select(document, XMLMenu::kEntriesQuery);
    if (list.ok == !list.error.empty()) {
        std::abort();
    }
    return 0;
}
