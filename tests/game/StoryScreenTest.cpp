// The story screen on the headless test bed with a world map: its comic opens once the story has the
// focus, and when the comic has closed the story's "NextScene" decides what starts (a level, another
// story, or the map itself); the first story's comic shows at once; a story whose scene or comic is
// missing or broken still goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "MapFixture.h"
#include "engine/Orb.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"
#include "game/story/ComicScreen.h"
#include "game/story/StoryScreen.h"

using namespace KorbitFramework;

namespace {

class StoryScreenTest : public MapFixture {
protected:
    static constexpr const char* kStory = "data/Scenes/09_MapStone.xml";
    static constexpr const char* kComic = "data/Comics/09_MapStone.xml";
    static constexpr const char* kFirstStory = "data/Scenes/00_MapStone.xml";

    // Shows the story as the world map hands over to it: added, then pushed.
    StoryScreen* Show(const std::string& scene) {
        auto* story = new StoryScreen(scene, GlobalMapScreen::kMapFile);
        Manager().Add(story);
        Manager().PushScreen(story);
        Frame();
        return story;
    }
    // Enter closes the page; it fades out and is gone, and the story is the top screen again.
    void CloseComic() {
        Key(ORBK_ENTER);
        Seconds(0.6f);
    }
    bool Alive(const CEntity* entity) {
        const auto& all = Manager().GetEntities();
        return std::find(all.begin(), all.end(), entity) != all.end() && !entity->IsDead();
    }
    int ComicsAlive() {
        return static_cast<int>(
            std::count_if(Manager().GetEntities().begin(), Manager().GetEntities().end(),
                          [](CEntity* e) { return dynamic_cast<ComicScreen*>(e) && !e->IsDead(); }));
    }
    void Clear() {
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
        started.clear();
        logRows.clear();
    }
};

TEST_F(StoryScreenTest, WhenItsComicHasClosedTheNextSceneDecidesWhatStarts) {
    struct Case {
        const char* what;
        std::string next;
        bool level, story;  // what starts; neither: the player stays on the map
    };
    const Case cases[] = {
        {"a level", kHarbourScene, true, false},
        {"another story", "data/Scenes/10_MapStone.xml", false, true},
        {"another story, named with \\", "data\\Scenes\\10_MapStone.xml", false, true},
        {"nothing: the map", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStory(kStory, kComic, c.next);
        std::filesystem::remove(GameManager::Instance().usersPath);
        player->ScoreNode = 700;
        player->resumeScene = kStory;

        auto* story = new StoryScreen(kStory, GlobalMapScreen::kMapFile);
        Manager().Add(story);
        Frame();
        EXPECT_EQ(ComicsAlive(), 0) << "no comic before the story is shown";
        Manager().PushScreen(story);
        ComicScreen* comic = story->GetComic();
        ASSERT_NE(comic, nullptr);
        EXPECT_EQ(Manager().GetActiveScreen(), comic);
        EXPECT_EQ(comic->GetLayer(), StoryScreen::kComicLayer);
        EXPECT_EQ(comic->GetAlpha(), 0) << "a later story's comic fades in";
        EXPECT_TRUE(comic->IsFadingIn());
        Seconds(1);
        EXPECT_TRUE(started.empty()) << "nothing moves on while the comic is open";

        CloseComic();
        EXPECT_TRUE(story->IsHandedOver());
        EXPECT_EQ(player->resumeScene, c.next);
        EXPECT_EQ(std::filesystem::exists(GameManager::Instance().usersPath), !c.next.empty())
            << "the players are saved when the story leads on";
        if (c.level || c.story) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].scene, c.next);
            EXPECT_EQ(started[0].story, c.story);
            EXPECT_EQ(started[0].score, c.level ? 700 : 0);
            EXPECT_EQ(Manager().GetActiveScreen(), started[0].screen);
        } else {
            EXPECT_TRUE(started.empty());
            auto* map = dynamic_cast<GlobalMapScreen*>(Manager().GetActiveScreen());
            ASSERT_NE(map, nullptr);
            EXPECT_TRUE(map->IsFadingIn());
            EXPECT_FALSE(map->IsHidden());
        }
        Seconds(0.6f);
        EXPECT_FALSE(Alive(story)) << "faded out and destroyed";
        EXPECT_EQ(ComicsAlive(), 0);
        EXPECT_EQ(GameManager::Instance().globalMap != nullptr, !c.level && !c.story)
            << "the map stays only when nothing follows";
        EXPECT_EQ(Manager().GetScreens().size(), 1u) << "only what follows is on the screen stack";
        Clear();
    }
}

TEST_F(StoryScreenTest, TheFirstStorysComicShowsAtOnce) {
    WriteStory(kFirstStory, "data/Comics/00_MapStone.xml", GameManager::kFirstScene);
    StoryScreen* story = Show(kFirstStory);
    ASSERT_NE(story->GetComic(), nullptr);
    EXPECT_EQ(story->GetComic()->GetAlpha(), 1);
    EXPECT_FALSE(story->GetComic()->IsFadingIn());
    CloseComic();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].scene, GameManager::kFirstScene);
    EXPECT_FALSE(started[0].story);
    EXPECT_EQ(player->currentNode, kSheriffsHouse) << "the first level plays for the first place";
}

// Each fault logs one line, and the player still reaches what comes next.
TEST_F(StoryScreenTest, AStoryWhoseSceneOrComicIsMissingOrBrokenStillGoesOn) {
    struct Case {
        const char* what;
        const char* scene;  // the story file's text; null: no file
        const char* comic;  // the comic file's text; null: no file
        bool level;         // the level follows; otherwise the map
        const char* logged;
    };
    const Case cases[] = {
        {"no scene file", nullptr, nullptr, false, kStory},
        {"a scene file that is not XML", "<scene Comics=", nullptr, false, kStory},
        {"no Comics", "<scene NextScene=\"data/Scenes/03_Harbour.xml\"/>", nullptr, true, "\"Comics\""},
        {"no NextScene", "<scene Comics=\"data/Comics/09_MapStone.xml\"/>", "<ComicPage res_group=\"201\"/>", false,
         "\"NextScene\""},
        {"a missing comic", "<scene Comics=\"data/Comics/09_MapStone.xml\" NextScene=\"data/Scenes/03_Harbour.xml\"/>",
         nullptr, true, kComic},
        {"a comic that is not XML",
         "<scene Comics=\"data/Comics/09_MapStone.xml\" NextScene=\"data/Scenes/03_Harbour.xml\"/>", "<ComicPage", true,
         kComic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path(kStory));
        std::filesystem::remove(Path(kComic));
        if (c.scene) {
            WriteFile(kStory, c.scene);
        }
        if (c.comic) {
            WriteFile(kComic, c.comic);
        }
        StoryScreen* story = Show(kStory);
        if (story->GetComic()) {
            CloseComic();  // an empty page still opens and waits for OK
        }
        Seconds(0.6f);
        EXPECT_TRUE(!Alive(story) || story->IsHandedOver());
        EXPECT_EQ(ComicsAlive(), 0);
        EXPECT_GE(WarningsWith(c.logged), 1);
        if (c.level) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].scene, kHarbourScene);
            EXPECT_EQ(Manager().GetActiveScreen(), started[0].screen);
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_NE(dynamic_cast<GlobalMapScreen*>(Manager().GetActiveScreen()), nullptr) << "on the map";
        }
        Clear();
    }
}

}  // namespace
