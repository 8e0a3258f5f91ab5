#pragma once
// The headless test bed for minigames, on the story screens' one (its temporary content folder): small
// pictures of known alpha in a resource script, the buttons every minigame builds, and helpers that write
// minigame files and their scene files and drive the mouse. The answers of the minigame are recorded.
//
// Pictures (group 9 unless noted; hot spots at their centres):
//   "Piece", "Piece2", "Piece3"  20 x 20, opaque but for a transparent 6 x 6 hole at (7, 7)..(12, 12)
//   "CardA", "CardB"             20 x 20, opaque
//   "Board"                      100 x 60, opaque (the widest)
//   "Tile"                       108 x 108, opaque (a mosaic tile)
//   two-slot puzzle: "furazhko_t", "dubinko_t", "kitel_t" as "Piece"; "slut_left", "slut_right", "Cleaner_t" as
//   "CardA"; "ramko_t" as "Board"
//   "Mark"                       8 x 8
//   "Anim"                       animation of 2 frames of 20 x 20 at 4 fps, no loop
// Group 1: "Cursor", the large decorated button, "ButtonBack", "InGameButton" (texture and sprite), the
// skip button, "SmallButtonUp"/"Over"/"Down". Texts: OK, SOLVE_LATER.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StoryFixture.h"
#include "framework/screens/CQuestionListener.h"

class orbResourceManager;
class PuzzleScreen;
class Puzzle2tScreen;
namespace KorbitFramework {
class CStringManager;
}

// Hears the minigame's answers.
struct AnswerRecorder : KorbitFramework::CQuestionListener {
    void OnAnswer(const std::string& name, const std::string& text) override { answers.emplace_back(name, text); }
    int Count(const std::string& name) const;
    bool Has(const std::string& name, const std::string& text) const;
    std::vector<std::pair<std::string, std::string>> answers;
};

class MinigameFixture : public StoryFixture {
protected:
    static constexpr int kGroup = 9;

    MinigameFixture();
    ~MinigameFixture() override;

    // A scene file of the minigame (root res_group 9 unless given otherwise); returns its path.
    std::string WriteScene(const std::string& body, const std::string& rootAttributes = " res_group=\"9\"");
    static std::string Unit(int id, const std::string& sprite, bool animation = false);
    static std::string Object(int unit, const std::string& label, float x, float y, float z = 1);
    // A minigame file "data/MiniGames/<name>" whose root has the attributes; returns its path.
    std::string WriteGame(const std::string& name, const std::string& attributes, const std::string& children = {});
    // A puzzle file with the scene, the extra attributes, and the required ones the extra ones do not give:
    // not rotatable, docking within 10 px and 0.1 radians, the rect (100, 100)-(700, 500).
    std::string WritePuzzle(const std::string& scene, const std::string& extra = {}, const std::string& children = {},
                            const std::string& name = "Puzzle.xml");

    // The minigame added and admitted (one frame), then faded in when asked.
    PuzzleScreen& OpenPuzzle(const std::string& path, bool fadeIn = true);
    Puzzle2tScreen& OpenSlots(const std::string& path, bool fadeIn = true);
    void FadeIn();  // frames until the minigame is fully shown
    // Takes the minigame off the screen stack and kills it (one frame).
    void Close();

    // Mouse: press at one point, move to another over a few frames, release there.
    void Drag(float fromX, float fromY, float toX, float toY);
    void RightClick(float x, float y);

    bool Logged(const std::string& part) const;
    bool Created(int type, const char* name);
    orbResourceManager& Resources() { return *resources_; }

    AnswerRecorder listener;
    KorbitFramework::CScreenEntity* game = nullptr;

private:
    std::unique_ptr<orbResourceManager> resources_;
    std::unique_ptr<KorbitFramework::CStringManager> strings_;
    int scenes_ = 0;
};
