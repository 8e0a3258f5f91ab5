#pragma once
// An element minigame's scene file ("data/scenes/minigame/<name>.xml") as plain data: its root children in
// file order, each one of four kinds: "SceneObject" (a piece), "BackGround" (the game's background; only
// the first counts), "BackEnd" (the finished picture laid over the background at the end) and "Visual"
// (the placed look of the piece with the same index). Attributes "name", "sprite", "x", "y", "z" are read
// as integers where they are numbers.
//
// A file that cannot be read is refused (usable() false): the game then answers as skipped. Elements
// without a "sprite", a "Visual" with no piece before it of its index, and elements of other names are
// reported as problems and kept as the game treats them (a piece without a picture can never be placed).

#include <string>
#include <vector>

class XMLElement;

struct ElementSceneItem {
    enum class Kind { Piece, Background, BackEnd, Visual };
    Kind kind = Kind::Piece;
    std::string name, sprite;
    float x = 0, y = 0, z = 0;
    int line = 0;
    int piecesBefore = 0;  // pieces read before it; a visual finds its piece among them
};

struct ElementSceneProblem {
    int line = 0;  // 0: the file itself
    std::string message;
};

struct ElementSceneFile {
    std::string file;  // as the caller named it
    std::vector<ElementSceneProblem> problems;
    bool refused = true;
    std::vector<ElementSceneItem> items;  // in file order

    bool usable() const { return !refused; }
    int PieceCount() const;
    // "<file>:<line>: <message>" for each problem.
    std::vector<std::string> ProblemLines() const;
};

ElementSceneFile ReadElementSceneFile(const std::string& path);
ElementSceneFile ParseElementSceneFile(const XMLElement& root, const std::string& file);
