#pragma once
// The story test bed with a world map: "data/GlobalMapScreen.xml" with three places in the content folder
// (their level files beside it) and the screens the map hands over to, which record how they were
// started. The active player is ANN with a fresh profile.
//
// Places (picture "InGameRect", 60 x 60, solid): NodeSheriffsHouse (520, 840) playing the game's first
// scene, NodeHarbour (820, 640) and NodeFinal (1120, 440); one flag set "Flag1" (banners "InGameRect",
// staffs "InGameSlider", landing animations "ProgressBar"; the flag stands 30 px above the place).

#include <string>
#include <vector>

#include "StoryFixture.h"
#include "framework/screens/CScreenEntity.h"
#include "game/progress/GlobalMapScreen.h"

// A screen the map hands over to: it notes how it was made and, like the game's screens, takes the focus
// when it is made (unless told not to).
class HandOverScreen : public KorbitFramework::CScreenEntity {
public:
    HandOverScreen(const std::string& scene, bool takesFocus);
};

class MapFixture : public StoryFixture {
protected:
    static constexpr const char* kSheriffsHouse = "NodeSheriffsHouse";
    static constexpr const char* kHarbour = "NodeHarbour";
    static constexpr const char* kFinal = "NodeFinal";
    static constexpr const char* kHarbourScene = "data/Scenes/03_Harbour.xml";
    static constexpr const char* kFinalScene = "data/Scenes/04_Cellar.xml";

    MapFixture();
    ~MapFixture() override;

    // The map as the game makes it for the active player, added, faded in and settled, with the mouse at
    // (400, 200).
    GlobalMapScreen* OpenMap();
    // The map's position that centres a place at zoom 1.
    static float CentreX(float mapX) { return 400 - (mapX - 1200); }
    static float CentreY(float mapY) { return 300 - (mapY - 900); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 64 + 0.5f)); }
    // The game-log rows of warnings that hold the text.
    int WarningsWith(const std::string& text) const;
    // A story scene file naming its comic page and the scene after it, and that page: two characters who
    // speak, open until OK (Enter).
    void WriteStory(const std::string& scene, const std::string& comic, const std::string& next) const;
    // Makes the world map's story screens the game's own, as the game registers them.
    void UseRealStories() const;

    struct Start {
        std::string scene, mapFile;
        int score = 0;
        bool story = false;
        HandOverScreen* screen = nullptr;
    };
    std::vector<Start> started;  // every screen the map asked for, in order
    bool screensTakeFocus = true;
    PlayerProfile* player = nullptr;
};
