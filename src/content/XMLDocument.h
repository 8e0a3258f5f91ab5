#pragma once
// An XML file as a tree of XMLElement: read with the TinyXML parser, written by our own serialiser.

#include <string>
#include <string_view>

#include "content/Ref.h"
#include "content/XMLElement.h"

class TiXmlDocument;

class XMLDocument {
public:
    // A document whose root is a new, empty element of that name (loaders pass "" before Load).
    explicit XMLDocument(const std::string& rootName = {});
    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    // Parses the file (the name may use "\"; relative names are under the content root). On success the
    // root is replaced by a fresh tree; on failure (missing or malformed file) false, the document is
    // unchanged and nothing is logged: callers report it.
    bool Load(const std::string& path);
    // The same from text in memory; error and line as for Load. Load reads the file and parses it here:
    // text up to a zero byte, line ends made "\n".
    bool Parse(std::string_view text);
    // Why the last Load failed ("" after a success), and the line of the fault (0 when it has none,
    // as for a file that cannot be opened). For tools that report on content; loaders need not look.
    const std::string& GetError() const { return error_; }
    int GetErrorLine() const { return errorLine_; }

    // Writes the root element's text to path (relative names under the content root; missing folders
    // are created). The file is replaced atomically: a failed or interrupted save leaves the old file
    // intact. False, with one game-log line, when it cannot be written.
    bool Save(const std::string& path) const;

    Ref<XMLElement> GetRoot() const { return root_; }

private:
    // The parsed TinyXML document becomes the tree (or the error when parsed is false).
    bool Take(const TiXmlDocument& document, bool parsed);

    Ref<XMLElement> root_;
    std::string error_;
    int errorLine_ = 0;
};
