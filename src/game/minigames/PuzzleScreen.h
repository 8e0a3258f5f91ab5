#pragma once
// The general puzzle minigame: every minigame file that no other class claims. The player moves pictures
// (PuzzlePiece) with the mouse until each lies on its home position; the file switches on the variants:
// a jigsaw whose pieces are dragged (and turned with the right button) onto their places, a find-it game in
// which a click places a picture, a match-the-pairs game, a find-the-differences game with a mirrored
// cursor over a second picture, and dials turned by dragging.
//
// Only loose pieces can be picked; a placed piece is done. The game is won when no loose piece is left. It
// follows the closing protocol of ScreenMinigame; "Skip" glides every loose piece home and places it.
//
// Ownership: the entity manager owns the screen and its pieces (children); the screen owns the masks its
// hit tests read. Calls it schedules run on its own timer and die with it.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/minigames/PuzzleFile.h"
#include "game/minigames/ScreenMinigame.h"

class HitMaskCache;
class PuzzlePiece;
struct SceneFile;

class PuzzleScreen : public ScreenMinigame {
public:
    static constexpr float kPieceDepth = 200;  // added to a piece's scene z
    static constexpr float kSkipSeconds = 1.5f;
    static constexpr float kRestingShadow = 3, kLiftedShadow = 8;  // screen pixels

    // Reads the minigame file and its scene file, builds the pieces, fades in and pushes itself on the screen
    // stack; a file that cannot be played is refused (ScreenMinigame).
    PuzzleScreen(const std::string& path, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~PuzzleScreen() override;
    void Update(float dt) override;
    void Render() override {}  // the pieces and the background draw themselves
    void Activate() override;  // logs "Puzzle screen gained focus"

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Ok", "Skip", "SolveLater"

    // ---- ScreenMinigame -----------------------------------------------------------------------------
    // A jigsaw's loose piece dragged home, a find-it picture clicked; the other variants give no move.
    std::vector<KorbitFramework::AutoplayAction> AutoplayMove() override;
    std::string AutoplayProgress() override;

    // ---- Its own ------------------------------------------------------------------------------------
    const std::vector<PuzzlePiece*>& GetLoosePieces() const { return loose_; }
    const std::vector<PuzzlePiece*>& GetPlacedPieces() const { return placed_; }
    // The first piece of that resource name, or of that label, wherever it is; null when none.
    PuzzlePiece* FindPiece(const std::string& resource) const;
    PuzzlePiece* FindLabel(const std::string& label) const;
    PuzzlePiece* GetPartner(const PuzzlePiece* piece) const;
    PuzzlePiece* GetHovered() const { return hovered_; }
    PuzzlePiece* GetDragged() const { return dragged_; }
    PuzzlePiece* GetSelected() const { return selected_; }
    PuzzlePiece* GetBiggest() const { return biggest_; }
    PuzzlePiece* GetShowOnWin() const { return showOnWin_; }
    KorbitFramework::CEntity* GetCursor() const { return cursor_; }
    bool IsRotating(const PuzzlePiece* piece) const;
    float GetRotateStep() const { return rotateStep_; }
    const std::string& GetHeldMusic() const { return heldMusic_; }
    const PuzzleFile& GetFile() const { return file_; }
    // The difference panel: x1, y1, x2, y2.
    void GetPanel(float& x1, float& y1, float& x2, float& y2) const;

    // The topmost loose piece whose picture is under the point; null when none.
    PuzzlePiece* PieceAt(float x, float y) const;
    // Tries to place the piece where it lies (the drop of a drag, a click, the end of a turn).
    void DropPiece(PuzzlePiece* piece);

private:
    void Build(const SceneFile& scene);
    void PlaceAtStart(PuzzlePiece* piece, bool keepMatchMark);
    void ReadStartPositions(const std::map<int, std::string>& resources);
    void MirrorPointer(float mx, float my, float& cx, float& cy);
    void HandleInput(float mx, float my, float cx, float cy);
    void MatchClick();
    void StartDrag(float x, float y);
    void RotatePiece(PuzzlePiece* piece);
    void Place(PuzzlePiece* piece);
    void Win();
    void ShowFinishButton();
    void PlayIdleAnimation();
    void Skip();
    void EndSkip();
    void Pulse(PuzzlePiece* piece);
    void FadeOutPiece(PuzzlePiece* piece);
    void Snap(PuzzlePiece* piece);
    void Lift(PuzzlePiece* piece, float shadow);
    bool IsLoose(const PuzzlePiece* piece) const;
    void Unloose(PuzzlePiece* piece);
    float LooseDepth(bool largest) const;

    PuzzleFile file_;
    std::unique_ptr<HitMaskCache> masks_;
    std::vector<PuzzlePiece*> loose_, placed_, idle_;  // children, owned by the entity manager
    std::map<const PuzzlePiece*, PuzzlePiece*> pairs_;
    std::set<const PuzzlePiece*> rotating_;
    PuzzlePiece* hovered_ = nullptr;
    PuzzlePiece* dragged_ = nullptr;
    PuzzlePiece* selected_ = nullptr;
    PuzzlePiece* biggest_ = nullptr;
    PuzzlePiece* showOnWin_ = nullptr;
    float grabX_ = 0, grabY_ = 0, grabAngle_ = 0;
    float rotateStep_ = 1.5707964f;
    float panelX1_ = 0, panelY1_ = 0, panelX2_ = 0, panelY2_ = 0;
    KorbitFramework::CEntity* cursor_ = nullptr;  // the mirrored cursor, a child
    bool moving_ = true;                          // pieces can be dragged ("DisableMoving" clears it)
    bool anyPair_ = false;
    bool pairsAside_ = false;      // while the start places pieces
    bool matchMarkAside_ = false;  // the same
    bool loading_ = true;          // no piece can be placed
    bool building_ = true;         // the construction places pieces without a sound
    float skipCountdown_ = 0;
    std::string heldMusic_;
};
