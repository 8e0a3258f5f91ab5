#include "content/XMLDocument.h"

#include <tinyxml.h>

#include <cstdint>
#include <vector>

#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "content/XmlText.h"
#include "engine/AtomicFile.h"

namespace {

constexpr std::size_t kPadding = 8;  // zero bytes after the text handed to TinyXML

// The parser hands out UTF-8; the tree holds the game's Windows-1252. A letter of a name that the code
// page lacks becomes "_", so that the name stays a name when the tree is written.
std::string GameName(const std::string& utf8) {
    return xmltext::ToGameText(utf8, '_');
}

void Fill(XMLElement& target, const TiXmlElement& source) {
    using xmltext::ToGameText;
    target.SetLine(source.Row());
    if (const TiXmlNode* first = source.FirstChild()) {
        if (const TiXmlText* text = first->ToText()) {
            target.SetText(ToGameText(text->ValueStr()));
        }
    }
    for (const TiXmlAttribute* a = source.FirstAttribute(); a; a = a->Next()) {
        target.AddAttribute(GameName(a->NameTStr()), ToGameText(a->ValueStr()));
    }
    for (const TiXmlElement* e = source.FirstChildElement(); e; e = e->NextSiblingElement()) {
        Ref<XMLElement> child(new XMLElement(GameName(e->ValueStr())));
        Fill(*child, *e);
        target.AddChild(child);
    }
}

}  // namespace

XMLDocument::XMLDocument(const std::string& rootName) : root_(new XMLElement(rootName)) {}

bool XMLDocument::Load(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!files::ReadFile(files::ResolvePath(path), bytes)) {
        error_ = "cannot be opened";
        errorLine_ = 0;
        return false;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool XMLDocument::Parse(std::string_view bytes) {
    const std::string text = xmltext::FileToUtf8(bytes);
    // The parser recurses once per level: a file nested too deeply is refused before it can exhaust
    // the stack.
    if (const xmltext::Nesting nesting = xmltext::MeasureNesting(text); nesting.depth > xmltext::kMaxDepth) {
        error_ = "elements nest deeper than " + std::to_string(xmltext::kMaxDepth) + " levels";
        errorLine_ = nesting.line;
        return false;
    }
    // Line ends made "\n" (as TinyXML's own file loading does), and a few zero bytes after the text:
    // TinyXML reads up to three bytes on from a multi-byte character's first.
    std::string copy;
    copy.reserve(text.size() + kPadding);
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        if (text[i] == '\r') {
            copy += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            copy += text[i];
        }
    }
    copy.append(kPadding, '\0');
    TiXmlDocument document;
    document.Parse(copy.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const bool parsed = !document.Error();
    if (!parsed) {
        error_ = document.ErrorDesc() ? document.ErrorDesc() : "not well-formed XML";
        errorLine_ = document.ErrorRow();
        return false;
    }
    error_.clear();
    errorLine_ = 0;
    const TiXmlElement* first = document.RootElement();
    Ref<XMLElement> root(new XMLElement(first ? GameName(first->ValueStr()) : std::string()));
    if (first) {
        Fill(*root, *first);
    }
    root_ = root;
    return true;
}

std::string XMLDocument::ToFileText() const {
    return std::string(xmltext::kDeclaration) + xmltext::ToFileText(root_->ToString());
}

bool XMLDocument::Save(const std::string& path) const {
    const std::string target = files::AbsolutePath(path);
    files::CreateFolders(target);
    KorbitFramework::LogDebug("Saving XML document to " + target);
    if (!orb::WriteFileAtomically(target, ToFileText())) {
        KorbitFramework::LogError("XML document is NOT saved: " + target);
        return false;
    }
    return true;
}
