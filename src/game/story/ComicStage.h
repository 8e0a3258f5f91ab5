#pragma once
// `wanderlorn --comic FILE`: one comic page alone, for authors and tests. A plain night-blue screen
// opens the page over itself at the layer the story gives its comics, and ends the program when the
// page has closed (or could not open).

#include <cstdint>
#include <string>

#include "framework/screens/CScreenEntity.h"

class ComicStage : public KorbitFramework::CScreenEntity {
public:
    static constexpr float kComicLayer = 15;
    static constexpr std::uint32_t kColour = 0xFF1F2A38;  // night blue

    // Pushes itself on the screen stack, then opens the page; the caller adds the stage.
    explicit ComicStage(const std::string& pageFile);

    // The plain night-blue page over the whole screen, at that opacity (a story lies under its comic
    // the same way).
    static void DrawPage(KorbitFramework::CEngine* engine, float opacity);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~ComicStage() override;
    void Render() override;    // the plain screen
    void Activate() override;  // top again: the page has closed, the run ends

private:
    bool hasFocusBefore_ = false;  // the first activation is the stage's own push
};
