#pragma once
// An XML file as a tree of XMLElement: read with the TinyXML parser, written by our own serialiser.
// Files are UTF-8 on disk (older ones without a declaration may be Windows-1252); the tree holds the
// game's Windows-1252 text.

#include <string>
#include <string_view>

#include "content/Ref.h"
#include "content/XMLElement.h"

class XMLDocument {
public:
    // A document whose root is a new, empty element of that name (loaders pass "" before Load).
    explicit XMLDocument(const std::string& rootName = {});
    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    // Parses the file (the name may use "\"; relative names are under the content root). On success the
    // root is replaced by a fresh tree; on failure (missing or malformed file, or elements nested deeper
    // than xmltext::kMaxDepth) false, the document is unchanged and nothing is logged: callers report it.
    bool Load(const std::string& path);
    // Load from the bytes of a file already in memory.
    bool Parse(std::string_view bytes);
    // Why the last Load failed ("" after a success), and the line of the fault (0 when it has none,
    // as for a file that cannot be opened). For tools that report on content; loaders need not look.
    const std::string& GetError() const { return error_; }
    int GetErrorLine() const { return errorLine_; }

    // Writes an XML declaration and the root element's text, in UTF-8, to path (relative names under
    // the content root; missing folders are created). The file is replaced atomically: a failed or
    // interrupted save leaves the old file intact. False, with one game-log line, when it cannot be
    // written.
    bool Save(const std::string& path) const;
    // What Save writes: the declaration and the root element's text, in UTF-8.
    std::string ToFileText() const;

    Ref<XMLElement> GetRoot() const { return root_; }

private:
    Ref<XMLElement> root_;
    std::string error_;
    int errorLine_ = 0;
};
