/*
 * Turns text into HTML-safe ASCII one character at a time: markup characters become entities,
 * ASCII stays as is, and anything else becomes a decimal reference.
 */
#include "app/HtmlEscape.h"

#include <cstdint>

#include "content/XmlEscape.h"
#include "engine/Cp1252.h"

namespace {

// The character at the start of text: a well-formed UTF-8 sequence, or else one Windows-1252 byte.
std::size_t NextCodePoint(std::string_view text, char32_t& cp) {
    const std::size_t length = orb::DecodeUtf8(text, cp);
    // An invalid byte comes back as U+FFFD with length 1; a genuine U+FFFD in the text takes three
    // bytes and is kept.
    if (cp != 0xFFFD || length > 1) {
        return length;
    }
    orb::DecodeUtf8(orb::Cp1252ToUtf8(text.substr(0, 1)), cp);
    return 1;
}

}  // namespace

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::string_view rest(text);
    while (!rest.empty()) {
        char32_t cp = 0;
        rest.remove_prefix(NextCodePoint(rest, cp));
        if (const char* entity = MarkupEntity(cp)) {
            out += entity;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // For example, the lone byte 0x99 is read as Windows-1252 "™", U+2122, and written as
            // "&#8482;".
            out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
        }
    }
    return out;
}
