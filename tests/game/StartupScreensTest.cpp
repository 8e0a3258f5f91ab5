// The start-up screens: the two logos (a key or three seconds each) and the loading screen (its bar,
// the intro pictures, the prompt and the key that opens the main menu).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "StoryFixture.h"
#include "content/FilePaths.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/story/CLoadScreen.h"
#include "game/story/CLogoScreen.h"
#include "game/story/CMenuScreen.h"
#include "game/story/IntroPictures.h"

using namespace KorbitFramework;

namespace {

// Gives tests a typed lookup by entity name.
class StartupScreensTest : public StoryFixture {
protected:
    template <class T>
    T* Find(const std::string& name) {
        // Null when no entity has the name or when it is of another type.
        return dynamic_cast<T*>(Manager().FindByName(name));
    }
};

// Each logo, in turn, is cut short by a key or times out. Afterwards the load screen must be
// present.
TEST_F(StartupScreensTest, EachLogoGivesWayToTheNextOnAKeyOrAfterThreeSeconds) {
    struct Case {
        const char* what;
        bool key;
        int frames;  // until the next screen is there
    };
    // 3 s are 192 frames of 1/64 s; the next screen comes once more than 3 s have passed.
    const Case cases[] = {{"key", true, 1}, {"time", false, 193}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* first = new PublisherLogoScreen("OstrelLogo");
        first->SetLayer(1.0f);
        Manager().Add(first);
        Frame();  // admitted
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr) << "logos never take the focus";

        if (c.key) {
            PressKey(ORBK_SPACE);
        }
        // One frame short of the expected count, the second logo must still be missing; the next
        // frame must bring it. This pins the exact frame.
        Frames(c.frames - 1);
        EXPECT_EQ(Find<MakerLogoScreen>("QuillonLogo"), nullptr);
        Frame();
        if (c.key) {
            ReleaseKey(ORBK_SPACE);
        }
        EXPECT_TRUE(first->IsFadingOut());
        auto* second = Find<MakerLogoScreen>("QuillonLogo");
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(second->GetAlpha(), 0.2f) << "the second logo starts at 0.2";
        // Within 40 frames the first logo has faded out and been removed.
        Frames(40);
        EXPECT_EQ(Manager().FindByName("OstrelLogo"), nullptr) << "faded out and gone";

        if (c.key) {
            PressKey(ORBK_ESCAPE);
            Frame();
            ReleaseKey(ORBK_ESCAPE);
        } else {
            // In the timed case this makes up the 40 frames already run, and the Frame below then
            // brings the load screen.
            Frames(c.frames - 40);
        }
        Frame();
        EXPECT_NE(Find<CLoadScreen>("LoadScreen"), nullptr);
        // Kills everything and runs a frame, so the second case starts with no screens.
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }
}

// Expects exactly two quads: the 800 x 600 background and the 400 x 300 picture, centred on (400,
// 300). Both are white, tinted only by the screen's alpha.
TEST_F(StartupScreensTest, ALogoDrawsItsPictureCentredOnWhite) {
    auto* logo = new PublisherLogoScreen("OstrelLogo");
    Manager().Add(logo);
    Frame();
    ClearDrawn();
    Frame();
    std::vector<std::pair<float, float>> sizes;
    for (const auto& batch : Drawn()) {
        // Steps over whole quads of four vertices; a trailing partial quad is ignored.
        for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            const orbVertex* v = &batch.vertices[i];
            sizes.emplace_back(v[1].x - v[0].x, v[3].y - v[0].y);
            EXPECT_EQ(v[0].col & 0x00FFFFFF, 0x00FFFFFFu);
            // Alpha is truncated rather than rounded.
            EXPECT_EQ(v[0].col >> 24, static_cast<std::uint32_t>(logo->GetAbsAlpha() * 255));
            if (sizes.back().first == 400) {
                EXPECT_EQ((v[0].x + v[1].x) / 2, 400);
                EXPECT_EQ((v[0].y + v[3].y) / 2, 300);
            }
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{800, 600}, {400, 300}}));
}

TEST_F(StartupScreensTest, TheLoadingBarFillsThenThePromptWaitsForAKey) {
    // Set beforehand so the test can show that the constructor clears it.
    startupPhase = true;
    auto* load = new CLoadScreen("LoadScreen");
    EXPECT_FALSE(startupPhase) << "closing the window is allowed from now on";
    EXPECT_TRUE(engine->cursorVisible);
    Manager().Add(load);
    ASSERT_NE(load->GetText(), nullptr);
    EXPECT_EQ(load->GetText()->GetText(), "Loading");
    EXPECT_TRUE(std::any_of(logRows.begin(), logRows.end(), [](const LogRow& row) {
        return row.level == LogLevel::Debug && row.text == "Load screen created";
    }));

    // Nothing moves until the screen is fully faded in (half a second).
    Frames(32);
    // After 32 frames (half a second) the screen is still at step 1, and the next frame moves it
    // to step 2.
    EXPECT_EQ(load->GetStep(), 1);
    Frame();
    EXPECT_EQ(load->GetStep(), 2);

    orbAnimation* bar = LookupAnimation(engine.get(), "ProgressBar");
    ASSERT_NE(bar, nullptr);
    // A key while the bar fills does nothing.
    PressKey(ORBK_SPACE);
    Frame();
    ReleaseKey(ORBK_SPACE);
    EXPECT_EQ(load->GetStep(), 3);
    // The bar frame is step × 16 / 123 in integers. At step 3 that is 48 / 123 = 0, and at step
    // 122 it is 1952 / 123 = 15.
    EXPECT_EQ(bar->GetFrame(), 3 * 16 / 123);
    Frames(57);
    // The intro pictures are loaded on exactly step 61, not before.
    EXPECT_TRUE(GameManager::Instance().introPictures.empty());
    Frame();
    EXPECT_EQ(load->GetStep(), 61);
    EXPECT_EQ(GameManager::Instance().introPictures.size(), IntroPictureList().size());
    Frames(61);
    EXPECT_EQ(load->GetStep(), 122);
    EXPECT_EQ(bar->GetFrame(), 15);
    Frame();
    EXPECT_EQ(load->GetStep(), 123);
    // At step 123 the bar is done, but the prompt appears only on the frame after.
    EXPECT_FALSE(load->IsPromptShown());
    EXPECT_EQ(Manager().FindByName("MenuScreen"), nullptr);

    Frame();
    EXPECT_TRUE(load->IsPromptShown());
    EXPECT_EQ(bar->GetFrame(), 15) << "full";
    EXPECT_EQ(load->GetText()->GetText(), "Press any key");
    const auto& pulse = load->GetText()->GetChildren();
    ASSERT_EQ(pulse.size(), 1u);
    auto* effector = dynamic_cast<AnimationEffectorEx*>(pulse[0]);
    ASSERT_NE(effector, nullptr);
    EXPECT_TRUE(effector->IsRunning());
    // It grows to 1.0 half a second in and is back at 0.95 a second in.
    EXPECT_NEAR(load->GetText()->GetScaleX(), 0.95f, 1e-4);
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        largest = std::max(largest, load->GetText()->GetScaleX());
    }
    EXPECT_NEAR(largest, 1.0f, 1e-4);
    // 40 + 30 frames after the prompt appears, the pulse is back at 0.95.
    Frames(30);
    EXPECT_NEAR(load->GetText()->GetScaleX(), 0.95f, 1e-4);

    PressKey(ORBK_SPACE);
    Frame();
    ReleaseKey(ORBK_SPACE);
    // The key kills the load screen at once. The menu exists only after the next frame, then sits
    // at depth -1 and holds the focus.
    EXPECT_TRUE(load->IsDead());
    Frame();
    auto* menu = dynamic_cast<CMenuScreen*>(Manager().FindByName("MenuScreen"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetDepth(), -1);
    EXPECT_EQ(Manager().GetActiveScreen(), menu);
}

// Writes one 16 x 16 picture and fills the table. All 67 entries keep the sizes from the picture
// list, and only key 2, whose file was written, has a texture.
TEST_F(StartupScreensTest, IntroPicturesKeepTheirSizeWhetherTheirFileLoadsOrNot) {
    // One picture is there, at another size than the table says: the table's rectangle is used.
    files::CreateFolders(Path("data/Texture/Intro/"));
    const std::vector<unsigned char> rgba(16 * 16 * 4, 200);
    stbi_write_png(Path("data/Texture/Intro/mask.png").c_str(), 16, 16, 4, rgba.data(), 16 * 4);

    EXPECT_EQ(FillIntroPictures(*orb), 1);
    const auto& table = GameManager::Instance().introPictures;
    ASSERT_EQ(table.size(), 67u);
    for (const ContentNames::IntroPicture& picture : IntroPictureList()) {
        const orbSprite* sprite = table.at(picture.key).get();
        ASSERT_NE(sprite, nullptr) << picture.key;
        EXPECT_EQ(sprite->GetWidth(), picture.width) << picture.key;
        EXPECT_EQ(sprite->GetHeight(), picture.height) << picture.key;
        EXPECT_EQ(sprite->GetTexture() != 0, picture.key == 2) << picture.key;
    }
    EXPECT_EQ(table.at(41)->GetWidth(), 1024);
    EXPECT_EQ(table.at(32)->GetHeight(), 1328);
    EXPECT_TRUE(std::any_of(logRows.begin(), logRows.end(),
                            [](const LogRow& row) { return row.text == "Intro pictures loaded: 1 of 67."; }));

    // Filling again replaces the table.
    EXPECT_EQ(FillIntroPictures(*orb), 1);
    EXPECT_EQ(table.size(), 67u);
}

}  // namespace
