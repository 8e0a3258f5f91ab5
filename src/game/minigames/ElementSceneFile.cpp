/*
 * Turns a scene file's XML into ElementSceneFile data. ReadElementSceneFile loads the document and
 * hands its root to ParseElementSceneFile. That function keeps each root child of a known kind as
 * an item in file order, with problems tagged by line. A file that fails to load comes back with
 * refused still true, no items, and one problem carrying the parser's error.
 */
#include "game/minigames/ElementSceneFile.h"

#include <algorithm>

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

namespace {

struct KindName {
    const char* name;
    ElementSceneItem::Kind kind;
};
// Element names are matched exactly; any other name is reported and skipped.
constexpr KindName kKinds[] = {{"SceneObject", ElementSceneItem::Kind::Piece},
                               {"BackGround", ElementSceneItem::Kind::Background},
                               {"BackEnd", ElementSceneItem::Kind::BackEnd},
                               {"Visual", ElementSceneItem::Kind::Visual}};

}  // namespace

int ElementSceneFile::PieceCount() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const ElementSceneItem& item) {
        return item.kind == ElementSceneItem::Kind::Piece;
    }));
}

std::vector<std::string> ElementSceneFile::ProblemLines() const {
    std::vector<std::string> lines;
    for (const ElementSceneProblem& problem : problems) {
        lines.push_back(file + (problem.line > 0 ? ":" + std::to_string(problem.line) : std::string()) + ": " +
                        problem.message);
    }
    return lines;
}

ElementSceneFile ReadElementSceneFile(const std::string& path) {
    XMLDocument document;
    if (!document.Load(path)) {
        ElementSceneFile scene;
        scene.file = path;
        scene.problems.push_back({document.GetErrorLine(), "the scene file " + document.GetError()});
        return scene;
    }
    return ParseElementSceneFile(*document.GetRoot(), path);
}

ElementSceneFile ParseElementSceneFile(const XMLElement& root, const std::string& file) {
    ElementSceneFile scene;
    scene.file = file;
    int pieces = 0, visuals = 0;
    for (const auto& child : root.GetChildren()) {
        const XMLElement& e = *child;
        const auto known = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const KindName& k) { return e.GetName() == k.name; });
        if (known == std::end(kKinds)) {
            scene.problems.push_back({e.GetLine(), "<" + e.GetName() + "> is not an element of a scene file; ignored"});
            continue;
        }
        ElementSceneItem item;
        item.kind = known->kind;
        item.line = e.GetLine();
        item.name = e.GetAttribute<std::string>("name");
        item.sprite = e.GetAttribute<std::string>("sprite");
        // Coordinates are read as integers and then converted to float.
        auto number = [&](const char* name) { return static_cast<float>(e.GetAttribute<int>(name)); };
        item.x = number("x");
        item.y = number("y");
        item.z = number("z");
        // The count is taken before this element is counted, so a piece gets its own index and a
        // visual the number of pieces above it.
        item.piecesBefore = pieces;
        // A missing sprite is reported, but the item is still kept.
        if (item.sprite.empty()) {
            scene.problems.push_back({item.line, "<" + e.GetName() + "> has no sprite"});
        }
        if (item.kind == ElementSceneItem::Kind::Piece) {
            ++pieces;
        } else if (item.kind == ElementSceneItem::Kind::Visual && visuals++ >= pieces) {
            scene.problems.push_back(
                {item.line, "<Visual> number " + std::to_string(visuals) + " has no piece before it; ignored"});
        }
        scene.items.push_back(std::move(item));
    }
    scene.refused = false;
    return scene;
}
