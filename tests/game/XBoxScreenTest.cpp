// The evidence box and the profile's evidence sets that feed it: what adding and committing evidence does,
// the items the box shows and marks as new (kept across a save and a load of the profile), closing the box,
// its help request, and the entries of its file it leaves out.
#include "game/minigames/XBoxScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MinigameFixture.h"
#include "content/XMLElement.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/progress/Evidence.h"
#include "game/progress/PlayerFiles.h"

using namespace KorbitFramework;

namespace {

using Names = std::set<std::string>;

TEST(EvidenceTest, FoundEvidenceWaitsInTheTempSetsUntilTheLevelCommitsIt) {
    PlayerProfile player("ANN", "slot.xml", {});
    player.evidences = {"Map"};
    EXPECT_FALSE(AddEvidence(player, "Map"));  // already committed: nothing changes
    EXPECT_TRUE(player.tempEvidences.empty() && player.tempLastEvidences.empty());
    EXPECT_TRUE(AddEvidence(player, "Knife"));
    EXPECT_TRUE(AddEvidence(player, "Knife"));  // still only a temp one
    EXPECT_EQ(player.tempEvidences, Names{"Knife"});
    EXPECT_EQ(player.tempLastEvidences, Names{"Knife"});
    CommitEvidence(player);
    EXPECT_EQ(player.evidences, (Names{"Knife", "Map"}));
    EXPECT_EQ(player.lastEvidences, Names{"Knife"});
    EXPECT_TRUE(player.tempEvidences.empty() && player.tempLastEvidences.empty());
    EXPECT_FALSE(AddEvidence(player, "Knife"));
}

class XBoxScreenTest : public MinigameFixture {
protected:
    XBoxScreenTest() {
        WriteFile("data/XBox.xml", R"(<XBox>
            <item sprite="CardA" name="Map" x="300" y="200"/>
            <item sprite="CardB" name="Knife" x="400" y="250" scaling_sprite="CardB"/>
            <item sprite="Mark" name="Rope" x="500" y="300"/>
            <item name="NoPicture" x="1" y="1"/>
        </XBox>)");
    }
    XBoxScreen& Open() {
        auto* box = new XBoxScreen("XBox", &listener);
        game = box;
        Manager().Add(box);
        Frame();
        FadeIn();
        return *box;
    }
    static Names SpriteNames(const std::vector<SpriteExEntity*>& items) {
        Names names;
        for (const SpriteExEntity* item : items) {
            names.insert(item->GetName());
        }
        return names;
    }
    // The profile written to its save file's tree and read back into a fresh one.
    static void SaveAndLoad(PlayerProfile& player) {
        XMLElement root(PlayerFiles::kSaveRoot);
        PlayerFiles::FillSaveRoot(root, player);
        player.evidences.clear();
        player.lastEvidences.clear();
        player.tempEvidences.clear();
        player.tempLastEvidences.clear();
        PlayerFiles::ReadProgress(root, true, player);
    }
};

TEST_F(XBoxScreenTest, TheBoxShowsWhatWasFoundAndMarksWhatIsNewAcrossASaveAndALoad) {
    PlayerProfile& player = AddPlayer("ANN");
    player.evidences = {"Map"};
    AddEvidence(player, "Knife");  // found in this level, not committed
    SaveAndLoad(player);

    XBoxScreen& box = Open();
    EXPECT_EQ(SpriteNames(box.GetItems()), (Names{"CardA", "CardB"}));
    EXPECT_EQ(SpriteNames(box.GetNewItems()), Names{"CardB"});
    EXPECT_FLOAT_EQ(box.GetItems()[1]->GetAbsX(), 400);
    EXPECT_FLOAT_EQ(box.GetItems()[1]->GetAbsY(), 250);
    EXPECT_FLOAT_EQ(box.GetItems()[1]->GetLayer(), XBoxScreen::kItemLayer);
    EXPECT_TRUE(Logged("data/XBox.xml"));  // the entry without a picture
    EXPECT_EQ(listener.Count("ShowHelp"), 0);
    float smallest = 1;  // the new item pulses; the others keep their size
    for (int i = 0; i < 128; ++i) {
        Frame();
        smallest = std::min(smallest, box.GetNewItems()[0]->GetScaleX());
        EXPECT_FLOAT_EQ(box.GetItems()[0]->GetScaleX(), 1);
    }
    EXPECT_LT(smallest, 0.2f);

    Key(ORBK_ESCAPE);
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    EXPECT_TRUE(player.lastEvidences.empty() && player.tempLastEvidences.empty());
    EXPECT_EQ(player.tempEvidences, Names{"Knife"});  // still to be committed by the level
    Close();

    SaveAndLoad(player);
    XBoxScreen& again = Open();
    EXPECT_EQ(SpriteNames(again.GetItems()), (Names{"CardA", "CardB"}));
    EXPECT_TRUE(again.GetNewItems().empty());
}

TEST_F(XBoxScreenTest, AnEmptyBoxAsksForHelpAndOkClosesIt) {
    AddPlayer("BEN");
    XBoxScreen& box = Open();
    EXPECT_TRUE(box.GetItems().empty());
    EXPECT_EQ(listener.Count("ShowHelp"), 1);
    box.OnButtonPressed("Exit");
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    EXPECT_TRUE(box.IsHidden());
}

}  // namespace
