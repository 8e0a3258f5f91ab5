#pragma once
// The score screen at the end of a level: a window over the darkened level whose rows (items, speed,
// minigames, the level and the game total) appear one after another and count up to their values; a key
// or a click shows them all at once. Its OK button leaves; when the level awards a medal the player does
// not own yet, the medal ceremony comes first: a salute, the sheriff, and the medal flying onto the board
// beside the medals already won.
//
// Ownership: the entity manager owns the screen and everything on it (children of the screen).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentNames.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class ButtonExEntity;
class CWindowEntity;
class TextEntity;
}  // namespace KorbitFramework

class LevelCompleteScreen : public KorbitFramework::CScreenEntity, public KorbitFramework::CButtonListener {
public:
    static constexpr std::string_view kLayout = ContentNames::kLevelCompleteLayout;
    static constexpr float kFirstRow = 0.5f;     // seconds until the first row shows
    static constexpr float kRowInterval = 0.5f;  // between rows
    static constexpr float kCountTime = 1.0f;    // a row counts up for this long
    static constexpr float kBoardReady = 4.1f;   // the ceremony may be dismissed after this
    static constexpr float kTitleY = -145.0f;    // the "SCORES" heading, in the window

    // In this order: items, speed, minigame, level, game total.
    struct Score {
        std::uint32_t items = 0, speed = 0, minigame = 0, level = 0, total = 0;
    };

    // Builds the window and the rows, schedules the count-up and pushes itself faded out, fading in; the
    // caller adds it.
    LevelCompleteScreen(const std::string& name, const Score& score);
    ~LevelCompleteScreen() override;
    void Update(float dt) override;
    void Render() override {}
    void OnCommand(const std::string& command) override;  // "Exit": the ceremony or closing

    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;
    void OnButtonLeave(const std::string&) override {}

    // The medal awarded when the player leaves; 0: none.
    void SetMedal(int id) { medal_ = id; }
    int GetMedal() const { return medal_; }

    struct Row {
        KorbitFramework::TextEntity* caption;  // may be null (a layout without it)
        KorbitFramework::TextEntity* score;
        std::string final;
    };
    const std::vector<Row>& GetRows() const { return rows_; }
    KorbitFramework::ButtonExEntity* GetOkButton() const { return ok_; }
    KorbitFramework::CWindowEntity* GetWindow() const { return window_; }
    bool IsSkippable() const { return skippable_; }
    bool IsBoardReady() const { return boardReady_; }
    bool IsClosed() const { return closed_; }
    bool IsCeremonyRunning() const { return ceremony_; }

private:
    void BuildRows(const Score& score);
    void ShowAll();
    void RunCeremony();
    void ShowMedalBoard();
    void Close();
    void Add(KorbitFramework::CEntity* entity);

    std::vector<Row> rows_;
    int medal_ = 0;
    bool boardReady_ = false;
    bool skippable_ = true;
    bool ceremony_ = false;
    bool closed_ = false;
    KorbitFramework::CWindowEntity* window_ = nullptr;  // children, owned by the entity manager
    KorbitFramework::ButtonExEntity* ok_ = nullptr;
    float saluteY_ = 0;
};
