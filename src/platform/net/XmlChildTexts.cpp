/*
 * Parses the whole buffer first, then makes one entry per selected node, so a parse failure
 * returns `error` with no entries.
 */
#include "platform/net/XmlChildTexts.h"

#include <pugixml.hpp>

namespace cr {

XmlChildTexts XmlChildTexts::Select(std::string_view document, const char* xpath) {
    XmlChildTexts result;
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed) {
        result.error = "not well-formed XML at byte " + std::to_string(parsed.offset) + ": " + parsed.description();
        return result;
    }
    // The query is the game's own, never read from a document.
    for (const pugi::xpath_node& selected : xml.select_nodes(xpath)) {
        Entry entry;
        for (pugi::xml_node child : selected.node().children()) {
            // Copied into a string because the parser's text belongs to `xml`, which is destroyed
            // on return.
            entry.emplace_back(child.text().get());
        }
        result.entries.push_back(std::move(entry));
    }
    result.ok = true;
    return result;
}

} // namespace cr
