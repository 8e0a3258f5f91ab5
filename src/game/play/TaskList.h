#pragma once
// The list of clues on the level's panel: one row of text for each clue of the play field (the "Dummy"
// clue, which only holds a level open, excepted), in font "TasklistBlue" at scale 0.6 from (20, 92) down,
// 20 pixels apart. A row too wide for its box wraps into a box two or three lines high and pushes the rows
// below it down. In a plain scene every row has a "Marker" bullet and a 110 pixel box; the rows of a
// find-the-differences scene keep their first text. A row whose clue is complete is struck through.
//
// The rows are built once and kept, so that the play field can fly found objects to them; a change of a
// clue rewrites its row and lays the list out again.
//
// Ownership: the rows, markers and strike lines are children of the panel and belong to the entity
// manager.

#include <map>
#include <string>
#include <vector>

namespace KorbitFramework {
class CEntity;
class CSpriteEntity;
class TextEntity;
}  // namespace KorbitFramework

class CTextFont;

class TaskList {
public:
    static constexpr float kRowX = 20.0f;
    static constexpr float kFirstRowY = 92.0f;
    static constexpr float kRowPitch = 20.0f;
    static constexpr float kTextScale = 0.6f;
    static constexpr float kRowBoxWidth = 110.0f;
    // A row at least this many times too wide takes three lines.
    static constexpr float kThreeLineRatio = 1.75f;
    static constexpr float kTwoLineBox = 40.0f, kThreeLineBox = 60.0f;
    static constexpr float kTwoLineShift = 15.0f, kThreeLineShift = 35.0f;
    // Rows of a find-the-differences scene have no box; they keep to the panel's width.
    static constexpr float kWideRowWidth = 126.0f;
    // The strike lines: through the middle of the small letters of the first line, and of each further line
    // of a wrapped row.
    static constexpr float kStrikeY = 9.0f, kStrikeDepth = 2.0f;
    static constexpr unsigned kStruckAlpha = 0xBB;
    // Blue-black ink on the panel's parchment.
    static constexpr unsigned kRowColour = 0xFF203A63;
    // The bullet, left of the row's first line.
    static constexpr float kMarkerX = -8.0f, kMarkerY = 10.0f;

    struct Clue {
        std::string task;
        int objectsLeft = 0;
        std::string textSingular, textPlural;  // aliases
    };

    // The task names in the order the list shows them: the given order, except that a list with "Whats",
    // "Going", "On" and "Here" starts with those and "Ask sign", and a list with "Fish", "Ampersand" and
    // "Go" starts with those, then "Key" and "Puzzle"; each only when present. "Dummy" is left out.
    static std::vector<std::string> Order(const std::vector<std::string>& tasks);
    // The row's text from the localised singular and plural: "3 roses", "rose" (also for a complete clue).
    static std::string RowText(int objectsLeft, const std::string& singular, const std::string& plural);
    // How a row of a plain scene shows a text, with the font at the rows' scale: on one line when it keeps
    // within the box; else broken at its spaces into a box two lines high, or three when it is
    // kThreeLineRatio times too wide or its words need three lines. The fit rule may then draw it smaller.
    struct Shape {
        std::string shown;  // the text with its line breaks
        int lines = 1;
        float boxW = kRowBoxWidth, boxH = kRowPitch;
    };
    static Shape ShapeRow(const CTextFont& font, const std::string& text);
    // The text broken at its spaces into lines no wider than width at the font's current scale (a word
    // wider than that keeps a line of its own).
    static std::string Wrap(const CTextFont& font, const std::string& text, float width);

    // rowParent: the panel, which the rows hang from.
    TaskList(KorbitFramework::CEntity* rowParent, bool findDifferences);

    // One row for each clue, in Order().
    void Build(const std::vector<Clue>& clues);
    // The clue's row shows objectsLeft (struck through at 0), unless the scene is a find-the-differences
    // one; then the rows are laid out again. An unknown task changes nothing.
    void Change(const std::string& task, int objectsLeft);

    // Every row looks its texts up again (the language may have changed).
    void Refresh();

    // The row of a task, or null.
    KorbitFramework::TextEntity* Row(const std::string& task) const;
    const std::map<std::string, KorbitFramework::TextEntity*>& Rows() const { return byTask_; }
    // The rows in the order shown.
    const std::vector<KorbitFramework::TextEntity*>& Ordered() const { return ordered_; }
    // The strike lines of a row (empty while it is not struck through).
    std::vector<KorbitFramework::CSpriteEntity*> StrikeLines(const std::string& task) const;
    bool IsStruck(const std::string& task) const;

private:
    struct Line {
        Clue clue;
        std::string plain;  // the text before it is broken into lines
        KorbitFramework::TextEntity* text = nullptr;
        KorbitFramework::CSpriteEntity* marker = nullptr;
        std::vector<KorbitFramework::CSpriteEntity*> strikes;
        int lines = 1;
    };

    void ShowText(Line& row);
    void Layout();
    void Strike(Line& row);

    KorbitFramework::CEntity* parent_;
    bool findDifferences_;
    std::vector<Line> rows_;  // in the order shown
    std::map<std::string, KorbitFramework::TextEntity*> byTask_;
    std::vector<KorbitFramework::TextEntity*> ordered_;
};
