/*
 * Checks the exit question on a game application that has only a headless engine and an entity
 * manager: for each of NO, CLOSE and YES a fresh question is asked, shown as the active Q_EXIT
 * dialog, and answered, and only YES sets the quit flags of both the application and the game
 * manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameApp.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "game/GameManager.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;

namespace {

// The game's application object over a headless engine with an entity manager, without the rest of
// start-up.
class BareGameApp : public GameApp {
public:
    // The headless platform is set before orbCreate, so the engine made next runs on it.
    explicit BareGameApp(const LaunchOptions& options) : GameApp(options) {
        orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
        SetOrb(orbCreate(ORB_VERSION));  // released by CEngine
        SetEntityManager(std::make_unique<CEntityManager>());
    }
};

}  // namespace

TEST(ExitQuestion, AsksAboveEverythingAndQuitsOnlyOnYes) {
    TempFolder storage;
    LaunchOptions options;
    options.storageFolder = storage.Path();
    BareGameApp app(options);
    ASSERT_NE(app.GetOrb(), nullptr);
    CEntityManager& manager = *app.GetEntityManager();

    for (const char* command : {"NO", "CLOSE", "YES"}) {
        SCOPED_TRACE(command);
        app.AskExit();
        EXPECT_TRUE(app.exitDialogOpen);
        auto* dialog = dynamic_cast<Dialog*>(manager.GetActiveScreen());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetName(), "Q_EXIT");
        EXPECT_EQ(dialog->GetText(), "Q_QUIT");
        EXPECT_EQ(dialog->GetLayer(), 102400);
        EXPECT_EQ(dialog->GetDepth(), 500000);
        manager.Update(0.01f);
        EXPECT_EQ(manager.FindByName("Q_EXIT"), dialog);

        dialog->OnCommand(command);
        EXPECT_FALSE(app.exitDialogOpen);
        EXPECT_EQ(app.quitRequested, command == std::string("YES"));
        EXPECT_EQ(GameManager::Instance().quit, command == std::string("YES"));
        // Killing the dialog and updating leaves no dialog for the next round; quit is reset after
        // the loop because the game manager outlives the test.
        dialog->Kill();
        manager.Update(0.01f);
    }
    GameManager::Instance().quit = false;
}
