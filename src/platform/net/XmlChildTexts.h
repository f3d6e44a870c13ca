#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// Reads an XML document and, for every element an XPath query selects, the text of each of its
// child nodes in document order (an element's text is its first text or CDATA child, "" when it
// has none; whitespace is kept as written). Whitespace-only text between elements is not a node.
struct XmlChildTexts {
    // One selected element: the texts of its child nodes, by position.
    using Entry = std::vector<std::string>;

    bool ok = false;
    // Why the document was refused: "not well-formed XML at byte 12: Start-end tags mismatch".
    std::string error;
    std::vector<Entry> entries;

    // Parses `document` and runs `xpath` ("//apps/app") over it.
    static XmlChildTexts Select(std::string_view document, const char* xpath);
};

} // namespace cr
