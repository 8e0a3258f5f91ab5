/*
 * Builds the world-map test bed on top of StoryFixture. The constructor writes the map file and
 * stub scene files, then swaps the GameManager screen factories for lambdas. Those lambdas create
 * HandOverScreens and append each request to `started`. The destructor undoes the swap before
 * tearing down entities. OpenMap, WarningsWith, WriteStory and UseRealStories are helpers that
 * tests call after construction.
 */
#include "MapFixture.h"

#include "content/GameLogSink.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"
#include "game/story/StoryScreen.h"

using namespace KorbitFramework;

// The screen pushes itself onto its manager only when asked to take focus and a manager exists.
// With screensTakeFocus false, the map stays the top screen.
HandOverScreen::HandOverScreen(const std::string& scene, bool takesFocus) : CScreenEntity(scene) {
    if (takesFocus && Manager()) {
        Manager()->PushScreen(this);
    }
}

MapFixture::MapFixture() {
    WriteFile("data/GlobalMapScreen.xml",
              R"(<GlobalMap>
  <FlagAppearing Name="Flag1" StaffStart="InGameSlider" StaffIntermediate="InGameSlider" StaffFinish="InGameSlider"
                 BannerStart="InGameRect" BannerIntermediate="InGameRect" BannerFinish="InGameRect"
                 FlyingFromDx="0" FlyingFromDy="-200" FlyingToDx="0" FlyingToDy="-40"
                 StaffMoving="ProgressBar" BannerMoving="ProgressBar" MovingDx="0" MovingDy="-30"
                 StaffStaying="InGameSlider" BannerStaying="InGameRect" StayingDx="0" StayingDy="-30"/>
  <LevelNode Name="NodeSheriffsHouse" Sprite="InGameRect" Level="data/Scenes/01_Reception_No_way_out.xml"
             X="520" Y="840" FlagColor="0xA8322D" Description="Flag1" Caption="NODE_A"/>
  <LevelNode Name="NodeHarbour" Sprite="InGameRect" Level="data/Scenes/03_Harbour.xml"
             X="820" Y="640" FlagColor="0x3F7A4A" Description="Flag1" Caption="NODE_B"/>
  <LevelNode Name="NodeFinal" Sprite="InGameRect" Level="data/Scenes/04_Cellar.xml"
             X="1120" Y="440" FlagColor="0xC9A227" Description="Flag1"/>
</GlobalMap>
)");
    // Each scene gets a minimal "<scene/>" file, so loading a place's level finds a file.
    for (const char* scene : {GameManager::kFirstScene, kHarbourScene, kFinalScene}) {
        WriteFile(scene, "<scene/>");
    }
    GameManager& game = GameManager::Instance();
    // Both lambdas capture this and read screensTakeFocus when they are called. A test can
    // therefore change it any time before the map hands over. Story starts are recorded with score
    // 0 and story true.
    game.makeLevelScreen = [this](const std::string& scene, const std::string& mapFile, int score) {
        auto* screen = new HandOverScreen(scene, screensTakeFocus);
        started.push_back({scene, mapFile, score, false, screen});
        return screen;
    };
    game.makeStoryScreen = [this](const std::string& scene, const std::string& mapFile) {
        auto* screen = new HandOverScreen(scene, screensTakeFocus);
        started.push_back({scene, mapFile, 0, true, screen});
        return screen;
    };
    player = &AddPlayer("ANN");
    engine->cursorVisible = true;  // as the loading screen leaves it
}

// The factories are cleared first because they capture this. Otherwise the GameManager singleton
// would keep lambdas pointing at the destroyed fixture.
MapFixture::~MapFixture() {
    GameManager& game = GameManager::Instance();
    game.makeLevelScreen = nullptr;
    game.makeStoryScreen = nullptr;
    engine->DestroyEntityManager();  // the map goes while the fixture's content is still there
    game.globalMap = nullptr;
}

// The map starts transparent and fades in. Forty frames are 0.625 s at the 64 frames per second
// used by Seconds. The sounds are then cleared, so tests see only sounds played after opening.
GlobalMapScreen* MapFixture::OpenMap() {
    MoveMouse(400, 200);  // over no place and away from the edges
    auto* map = new GlobalMapScreen(GlobalMapScreen::kMapFile);
    Manager().Add(map);
    map->SetAlpha(0);
    map->FadeIn();
    Frames(40);  // faded in
    engine->sounds.clear();
    return map;
}

// Both warnings and errors count. Each matching row counts once, however often the text occurs in
// it.
int MapFixture::WarningsWith(const std::string& text) const {
    int count = 0;
    for (const LogRow& row : logRows) {
        if ((row.level == LogLevel::Warning || row.level == LogLevel::Error) &&
            row.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void MapFixture::WriteStory(const std::string& scene, const std::string& comic, const std::string& next) const {
    // The comic and next names go into the attributes unescaped, so they must not contain a double
    // quote.
    WriteFile(scene, "<scene Comics=\"" + comic + "\" NextScene=\"" + next + "\"/>\n");
    // A slides in from x -100 to 200 and B fades in from opacity 0 to 1. Two replicas follow, OK
    // at Z 20 and YES at Z 21, and then A leaves with an x offset of -300.
    WriteFile(comic, R"(<ComicPage res_group="201">
  <appear character="A" from_x="-100" to_x="200" from_y="400" to_y="400"><sprite name="InGameRect"/></appear>
  <appear character="B" from_x="600" to_x="600" from_y="400" to_y="400" from_opacity="0" to_opacity="1">
    <sprite name="InGameRect"/>
  </appear>
  <replic texture_name="MenuPanel" Z="20" font="Dialog" string="OK" bubble_x="300" bubble_y="100"
          text_x="-100" text_y="-40" text_width="200" text_height="80"/>
  <replic texture_name="MenuPanel" Z="21" font="Dialog" string="YES" bubble_x="500" bubble_y="250"
          text_x="-100" text_y="-40" text_width="200" text_height="80"/>
  <disappear character="A" offset_x="-300"/>
</ComicPage>
)");
}

// Only the story factory is replaced. Real StoryScreens are not added to `started`, while level
// screens are still recorded.
void MapFixture::UseRealStories() const {
    GameManager::Instance().makeStoryScreen = [](const std::string& scene, const std::string& mapFile) {
        return new StoryScreen(scene, mapFile);
    };
}
