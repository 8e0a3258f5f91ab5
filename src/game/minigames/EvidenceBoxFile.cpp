/*
 * Reads an evidence box file. Each root child, whatever its name, becomes an entry of sprite,
 * name, x, y and line. Children lacking a sprite or a name are reported and left out.
 */
#include "game/minigames/EvidenceBoxFile.h"

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

EvidenceBoxFile ReadEvidenceBoxFile(const std::string& path) {
    XMLDocument document;
    if (!document.Load(path)) {
        EvidenceBoxFile box;
        box.file = path;
        box.problems.push_back(path +
                               (document.GetErrorLine() > 0 ? ":" + std::to_string(document.GetErrorLine()) : "") +
                               ": the evidence box file " + document.GetError() + "; the box shows nothing");
        return box;
    }
    return ParseEvidenceBoxFile(*document.GetRoot(), path);
}

EvidenceBoxFile ParseEvidenceBoxFile(const XMLElement& root, const std::string& file) {
    EvidenceBoxFile box;
    box.file = file;
    for (const auto& child : root.GetChildren()) {
        const XMLElement& e = *child;
        EvidenceBoxEntry entry{e.GetAttribute<std::string>("sprite"), e.GetAttribute<std::string>("name"),
                               e.GetAttribute<float>("x"), e.GetAttribute<float>("y"), e.GetLine()};
        // Either attribute empty drops the whole entry; x and y are not checked.
        if (entry.sprite.empty() || entry.name.empty()) {
            box.problems.push_back(file + ":" + std::to_string(entry.line) + ": <" + e.GetName() +
                                   "> needs a sprite and a name; left out");
            continue;
        }
        box.entries.push_back(std::move(entry));
    }
    return box;
}
