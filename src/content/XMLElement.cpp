/*
 * Writes the element model back as XML text and finds attributes by name; escaping goes byte by
 * byte, so Windows-1252 bytes from 0x80 up pass through unchanged.
 */
#include "content/XMLElement.h"

#include "content/XmlEscape.h"

const char* MarkupEntity(char32_t c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return nullptr;
    }
}

std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The byte is widened as unsigned, so bytes from 0x80 up become code points above 127 and
        // never match an entity.
        if (const char* entity = MarkupEntity(static_cast<unsigned char>(c))) {
            out += entity;
        } else {
            out += c;
        }
    }
    return out;
}

std::string XMLAttribute::ToString() const {
    return EscapeXml(name_) + "=\"" + EscapeXml(value_) + "\"";
}

Ref<XMLAttribute> XMLElement::FindAttribute(const std::string& name) const {
    for (const Ref<XMLAttribute>& attribute : attributes_) {
        if (attribute->GetName() == name) {
            return attribute;
        }
    }
    return nullptr;
}

void XMLElement::AddAttribute(const std::string& name, const std::string& value) {
    attributes_.emplace_back(new XMLAttribute(name, value));
}

void XMLElement::AddChild(const Ref<XMLElement>& child) {
    if (child) {
        children_.push_back(child);
    }
}

std::string XMLElement::ToString(const std::string& indent) const {
    const std::string name = EscapeXml(name_);
    std::string out = indent + "<" + name;
    for (const Ref<XMLAttribute>& attribute : attributes_) {
        out += " " + attribute->ToString();
    }
    // An element with neither text nor children is written self-closed, as <name a="1"/>.
    if (text_.empty() && children_.empty()) {
        return out + "/>";
    }
    out += ">";
    // Without text each child starts on its own line and the end tag is indented: "a" with child
    // "b" gives "<a>\n    <b/>\n</a>". With text, the first child follows the text on the same
    // line.
    out += text_.empty() ? std::string("\n") : EscapeXml(text_);
    const std::string childIndent = indent + "    ";
    for (const Ref<XMLElement>& child : children_) {
        out += child->ToString(childIndent) + "\n";
    }
    if (text_.empty()) {
        out += indent;
    }
    return out + "</" + name + ">";
}
