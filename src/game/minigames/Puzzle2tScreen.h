#pragma once
// The two-slot puzzle (file "2.2.xml"): items are dragged into free slots on the left or the right side of
// the picture. Caps, whistles and batons ("furazhko", "svistko", "dubinko" in their names) go to the left
// slots, everything else to the right ones; slots are the scene's objects named "slut…" (right of x 500 on
// the right side). Each placement earns points, more at the first try; a miss sends the item home. Objects
// named "Cleaner", "Helper", "ramko", "iconko" or "slut" are scenery; the "Cleaner" comes forward at the win.
//
// Ownership: the entity manager owns the screen and its pieces (children); the screen owns the masks its
// hit tests read.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/PuzzleFile.h"
#include "game/minigames/ScreenMinigame.h"

class HitMaskCache;
class PuzzlePiece;
struct SceneFile;

class Puzzle2tScreen : public ScreenMinigame {
public:
    static constexpr float kScale = 0.78125f;
    static constexpr int kFirstTryPoints = 1000, kLaterPoints = 500;
    static constexpr float kSkipSeconds = 0.1f;
    static constexpr float kRightSideFrom = 500;  // a slot right of this x is on the right side

    Puzzle2tScreen(const std::string& path, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~Puzzle2tScreen() override;
    void Update(float dt) override;
    void Render() override {}

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Ok", "Skip", "SolveLater"

    // ---- Its own ------------------------------------------------------------------------------------
    const std::vector<PuzzlePiece*>& GetLoosePieces() const { return loose_; }
    const std::vector<PuzzlePiece*>& GetPlacedPieces() const { return placed_; }
    PuzzlePiece* FindPiece(const std::string& name) const;  // pieces and scenery
    PuzzlePiece* GetCleaner() const { return cleaner_; }
    PuzzlePiece* GetDragged() const { return dragged_; }
    const std::vector<std::pair<float, float>>& GetFreeSlots(bool right) const { return right ? right_ : left_; }
    bool HasMissed(const PuzzlePiece* piece) const;
    // The topmost loose item whose picture is under the point; null when none.
    PuzzlePiece* PieceAt(float x, float y) const;
    // Whether the name is that of a left-side item.
    static bool IsLeftItem(const std::string& name);
    static bool IsScenery(const std::string& name);

private:
    void Build(const SceneFile& scene);
    void DropPiece();
    void AwardScore(int points, float x, float y);
    void ShowFinishButton();
    void EndSkip();

    PuzzleFile file_;
    std::unique_ptr<HitMaskCache> masks_;
    std::vector<PuzzlePiece*> loose_, placed_, all_;     // children, owned by the entity manager
    std::vector<std::pair<float, float>> left_, right_;  // free slots
    std::map<const PuzzlePiece*, bool> missed_;
    PuzzlePiece* cleaner_ = nullptr;
    PuzzlePiece* biggest_ = nullptr;
    PuzzlePiece* dragged_ = nullptr;
    float grabX_ = 0, grabY_ = 0;
    bool loading_ = true;
    bool building_ = true;
    float skipCountdown_ = 0;
};
