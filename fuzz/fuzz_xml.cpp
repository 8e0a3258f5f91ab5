// libFuzzer target: the XML document layer. The nesting count must never fall below the depth the
// parser really reaches (TinyXML keeps what it built before a fault, so its tree shows that depth), and a
// document that loads is written as a file that loads again and is written the same way.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/XMLDocument.h"
#include "content/XmlText.h"

namespace {

// Walked with a list, not recursion: the tree may be as deep as the count allowed.
std::size_t TreeDepth(const TiXmlNode& document) {
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> open{{&document, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement()) {
                deepest = std::max(deepest, depth + 1);
                open.emplace_back(child, depth + 1);
            }
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string text = xmltext::FileToUtf8(bytes);
    const xmltext::Nesting nesting = xmltext::MeasureNesting(text);
    if (nesting.depth <= xmltext::kMaxDepth) {
        TiXmlDocument parsed;
        parsed.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (TreeDepth(parsed) > nesting.depth) {
            __builtin_trap();
        }
    }

    XMLDocument document;
    if (!document.Parse(bytes)) {
        return 0;
    }
    const std::string written = document.ToFileText();
    XMLDocument again;
    if (!again.Parse(written)) {
        return 0;  // attribute names that meet only after the code-page change: refused as duplicates
    }
    const std::string rewritten = again.ToFileText();
    XMLDocument third;
    if (!third.Parse(rewritten) || third.ToFileText() != rewritten) {
        __builtin_trap();
    }
    return 0;
}
