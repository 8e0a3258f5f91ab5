#include "content/XMLDocument.h"

#include <tinyxml.h>

#include <cstdint>
#include <vector>

#include "content/AtomicFile.h"
#include "content/FilePaths.h"
#include "content/GameLogSink.h"

namespace {

constexpr std::size_t kPadding = 8;  // zero bytes after the text handed to TinyXML

void Fill(XMLElement& target, const TiXmlElement& source) {
    target.SetLine(source.Row());
    if (const TiXmlNode* first = source.FirstChild()) {
        if (const TiXmlText* text = first->ToText()) {
            target.SetText(text->ValueStr());
        }
    }
    for (const TiXmlAttribute* a = source.FirstAttribute(); a; a = a->Next()) {
        target.AddAttribute(a->NameTStr(), a->ValueStr());
    }
    for (const TiXmlElement* e = source.FirstChildElement(); e; e = e->NextSiblingElement()) {
        Ref<XMLElement> child(new XMLElement(e->ValueStr()));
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

bool XMLDocument::Parse(std::string_view text) {
    // The text up to its first zero byte, line ends made "\n" (as TinyXML's own file loading does), and a
    // few zero bytes after it: TinyXML reads up to three bytes on from a multi-byte character's first,
    // which a cut-off character would take past the end.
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
    document.Parse(copy.c_str());
    return Take(document, !document.Error());
}

bool XMLDocument::Take(const TiXmlDocument& document, bool parsed) {
    if (!parsed) {
        error_ = document.ErrorDesc() ? document.ErrorDesc() : "not well-formed XML";
        errorLine_ = document.ErrorRow();
        return false;
    }
    error_.clear();
    errorLine_ = 0;
    const TiXmlElement* first = document.RootElement();
    Ref<XMLElement> root(new XMLElement(first ? first->ValueStr() : std::string()));
    if (first) {
        Fill(*root, *first);
    }
    root_ = root;
    return true;
}

bool XMLDocument::Save(const std::string& path) const {
    const std::string target = files::AbsolutePath(path);
    files::CreateFolders(target);
    KorbitFramework::LogDebug("Saving XML document to " + target);
    if (!files::WriteFileAtomically(target, root_->ToString())) {
        KorbitFramework::LogError("XML document is NOT saved: " + target);
        return false;
    }
    return true;
}
