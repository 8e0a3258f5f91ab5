#include "content/XMLDocument.h"

#include <tinyxml.h>

#include <cstdio>

#include "content/AtomicFile.h"
#include "content/FilePaths.h"
#include "content/GameLogSink.h"

namespace {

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
    std::FILE* file = std::fopen(files::ResolvePath(path).c_str(), "rb");
    if (!file) {
        error_ = "cannot be opened";
        errorLine_ = 0;
        return false;
    }
    TiXmlDocument document;
    const bool parsed = document.LoadFile(file);
    std::fclose(file);
    return Take(document, parsed);
}

bool XMLDocument::Parse(std::string_view text) {
    // TinyXML reads up to the first zero byte; text holding one is cut there, as a file would be.
    const std::string copy(text.substr(0, text.find('\0')));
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
