#include "content/orbResourceManager.h"

#include <memory>
#include <string>

#include "engine/HelperFixture.h"
#include "engine/helpers/ResDesc.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"
#include "engine/helpers/orbStringTable.h"

namespace {

// Group 1: a texture, a sprite on it, a string table. Group 2: a sprite on group 1's texture and one on
// an undeclared texture file. Group 3: a particle system on group 1's sprite.
const char* const kScript =
    "Texture \"Tex1\" { filename = \"a.png\" resgroup = 1 }\n"
    "Sprite \"S1\" { texture = \"Tex1\" rect = 0,0,4,4 color = FF808080 resgroup = 1 }\n"
    "StringTable \"Words\" { filename = \"s.txt\" resgroup = 1 }\n"
    "Sprite \"S2\" { texture = \"Tex1\" rect = 0,0,2,2 resgroup = 2 }\n"
    "Sprite \"Loose\" { texture = \"b.png\" rect = 0,0,4,4 resgroup = 2 }\n"
    "Particle \"P\" { filename = \"p.psi\" sprite = \"S1\" resgroup = 3 }\n"
    "Include \"more.res\"\n";

class ResourceManagerTest : public HelperFixture {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        Png(4, 4, "a.png");
        Png(4, 4, "b.png");
        std::string psi(128, '\0');
        psi[4] = 5;
        WriteFile("p.psi", psi);
        WriteFile("s.txt", "[ORBSTRINGTABLE]\nHELLO = \"Hello\"\n");
        WriteFile("raw.bin", "12345");
        WriteFile("main.res", kScript);
        WriteFile("more.res", "Font \"F\" { filename = \"f.fnt\" resgroup = 4 }\n");
        WriteFile("f.fnt", "[ORBFONT]\nBitmap = a.png\nChar = \"A\", 0, 0, 4, 4, 0, 0\n");
        manager = std::make_unique<orbResourceManager>("main.res");
    }
    void TearDown() override {
        manager.reset();
        HelperFixture::TearDown();
    }
    bool Created(int type, const char* name) {
        const ResDesc* desc = manager->FindDesc(type, name);
        return desc && desc->IsCreated();
    }

    std::unique_ptr<orbResourceManager> manager;
};

TEST_F(ResourceManagerTest, DeclaringLoadsNothingAndSameNameGivesTheSameObject) {
    EXPECT_FALSE(Created(RES_TEXTURE, "Tex1"));
    EXPECT_NE(manager->FindDesc(RES_FONT, "F"), nullptr);  // from the included script
    EXPECT_EQ(manager->FindDesc(RES_SCRIPT, "main.res"), nullptr);
    // The declarations of a type, oldest first.
    const std::vector<ResDesc*> sprites = manager->Declared(RES_SPRITE);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "S1");
    EXPECT_EQ(sprites[2]->name, "Loose");
    EXPECT_TRUE(manager->Declared(RES_TYPE_COUNT).empty());

    orbSprite* s = manager->GetSprite("S1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(manager->GetSprite("S1"), s);
    EXPECT_EQ(s->GetTexture(), manager->GetTexture("Tex1"));
    EXPECT_EQ(device->LiveTextures(), 1u);
}

TEST_F(ResourceManagerTest, UndeclaredNamesOfDeclaredOnlyTypesGiveNullAndAreLoggedOnce) {
    struct Case {
        int type;
        const char* keyword;
        std::function<bool()> lookupIsNull;
    };
    const Case cases[] = {
        {RES_SPRITE, "Sprite", [&] { return manager->GetSprite("a.png") == nullptr; }},
        {RES_ANIMATION, "Animation", [&] { return manager->GetAnimation("S1") == nullptr; }},
        {RES_FONT, "Font", [&] { return manager->GetFont("f.fnt") == nullptr; }},
        {RES_PARTICLE, "Particle", [&] { return manager->GetParticleSystem("p.psi") == nullptr; }},
        {RES_DISTORT, "Distortion", [&] { return manager->GetDistortionMesh("Mesh") == nullptr; }},
        {RES_TARGET, "Target", [&] { return manager->GetTarget("Target") == 0; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.lookupIsNull()) << c.keyword;
        EXPECT_TRUE(c.lookupIsNull()) << c.keyword;
    }
    int reports = 0;
    for (const std::string& line : LogLines()) {
        reports += line.starts_with("Resource manager: ") && line.ends_with(" is not declared.");
    }
    EXPECT_EQ(reports, 6);  // one a name and type, however often it is asked for
    EXPECT_TRUE(LogHas("Resource manager: Sprite 'a.png' is not declared."));
    EXPECT_EQ(manager->FindDesc(RES_SPRITE, "a.png"), nullptr);
    EXPECT_EQ(manager->FindDesc(RES_TEXTURE, "a.png"), nullptr);
}

TEST_F(ResourceManagerTest, UndeclaredFileNamesAreLoadedOnceAndRegisteredInTheGroup) {
    const HTEXTURE tex = manager->GetTexture("b.png", 7);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(manager->GetTexture("b.png"), tex);
    EXPECT_EQ(device->LiveTextures(), 1u);
    EXPECT_EQ(manager->FindDesc(RES_TEXTURE, "b.png")->resgroup, 7);

    auto* raw = static_cast<const char*>(manager->GetResource("raw.bin"));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(raw, 5), "12345");
    orbStringTable* table = manager->GetStringTable("s.txt", 7);
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetString("HELLO"), "Hello");
    EXPECT_EQ(manager->GetStringTable("s.txt"), table);

    // A file that does not load registers nothing and is tried again next time.
    EXPECT_EQ(manager->GetTexture("missing.png"), 0u);
    EXPECT_EQ(manager->GetResource("missing.bin"), nullptr);
    EXPECT_EQ(manager->GetStringTable("missing.txt"), nullptr);
    EXPECT_EQ(manager->FindDesc(RES_TEXTURE, "missing.png"), nullptr);
    EXPECT_EQ(manager->FindDesc(RES_STRTABLE, "missing.txt"), nullptr);
    Png(2, 2, "missing.png");
    EXPECT_NE(manager->GetTexture("missing.png"), 0u);

    manager->Purge(7);
    EXPECT_FALSE(Created(RES_TEXTURE, "b.png"));
    EXPECT_FALSE(Created(RES_STRTABLE, "s.txt"));
    EXPECT_TRUE(Created(RES_RESOURCE, "raw.bin"));  // group 0: only a purge of everything frees it
}

TEST_F(ResourceManagerTest, PurgeFreesTheGroupAndTheNextLookupCreatesItAgain) {
    orbSprite* s1 = manager->GetSprite("S1");
    s1->SetColor(0xFF000000);  // a change only this object carries
    manager->GetSprite("Loose");
    EXPECT_EQ(manager->FindDesc(RES_TEXTURE, "b.png")->resgroup, 2);  // the sprite's undeclared texture

    manager->Purge(1);
    EXPECT_FALSE(Created(RES_SPRITE, "S1"));
    EXPECT_FALSE(Created(RES_TEXTURE, "Tex1"));
    EXPECT_TRUE(Created(RES_SPRITE, "Loose"));
    EXPECT_EQ(device->LiveTextures(), 1u);

    EXPECT_EQ(manager->GetSprite("S1")->GetColor(), 0xFF808080u);  // a new object, made from the script

    manager->Purge(2);
    EXPECT_FALSE(Created(RES_SPRITE, "Loose"));
    EXPECT_FALSE(Created(RES_TEXTURE, "b.png"));  // registered in the sprite's group, freed with it
    EXPECT_NE(manager->FindDesc(RES_TEXTURE, "b.png"), nullptr);
    manager->Purge(0);
    EXPECT_EQ(device->LiveTextures(), 0u);
}

TEST_F(ResourceManagerTest, PurgeNeverFreesWhatAnotherLiveGroupUses) {
    // A group-2 sprite on group 1's texture.
    manager->GetSprite("S1");
    ASSERT_NE(manager->GetSprite("S2"), nullptr);
    manager->Purge(1);
    EXPECT_FALSE(Created(RES_SPRITE, "S1"));
    EXPECT_TRUE(Created(RES_TEXTURE, "Tex1"));
    manager->Purge(2);
    EXPECT_FALSE(Created(RES_TEXTURE, "Tex1"));  // its last user is gone
    EXPECT_EQ(device->LiveTextures(), 0u);

    // A group-3 particle system on group 1's sprite keeps the sprite and, through it, the texture.
    ASSERT_NE(manager->GetParticleSystem("P"), nullptr);
    manager->Purge(1);
    EXPECT_TRUE(Created(RES_SPRITE, "S1"));
    EXPECT_TRUE(Created(RES_TEXTURE, "Tex1"));
    manager->Purge(3);
    EXPECT_FALSE(Created(RES_SPRITE, "S1"));
    EXPECT_FALSE(Created(RES_TEXTURE, "Tex1"));

    // Group 5 asking for group 1's texture by name holds it until group 5 is purged.
    manager->GetTexture("Tex1", 5);
    manager->Purge(1);
    EXPECT_TRUE(Created(RES_TEXTURE, "Tex1"));
    manager->Purge(5);
    EXPECT_FALSE(Created(RES_TEXTURE, "Tex1"));

    // Group 1 asking again lives as before: its next purge frees it although group 2 had held it.
    manager->GetSprite("S2");
    manager->Purge(1);
    manager->GetSprite("S1");
    manager->Purge(2);
    EXPECT_TRUE(Created(RES_TEXTURE, "Tex1"));
    manager->Purge(1);
    EXPECT_FALSE(Created(RES_TEXTURE, "Tex1"));
}

TEST_F(ResourceManagerTest, PrecacheCreatesTheGroupOrEverything) {
    EXPECT_TRUE(manager->Precache(1));
    EXPECT_TRUE(Created(RES_SPRITE, "S1"));
    EXPECT_TRUE(Created(RES_STRTABLE, "Words"));
    EXPECT_FALSE(Created(RES_SPRITE, "S2"));
    EXPECT_FALSE(Created(RES_FONT, "F"));

    EXPECT_TRUE(manager->Precache(0));
    for (const char* sprite : {"S1", "S2", "Loose"}) {
        EXPECT_TRUE(Created(RES_SPRITE, sprite)) << sprite;
    }
    EXPECT_TRUE(Created(RES_PARTICLE, "P"));
    EXPECT_TRUE(Created(RES_FONT, "F"));
}

TEST_F(ResourceManagerTest, PrecacheStopsAtTheFirstFailure) {
    // Newest first: "Bad" is tried before "Older", and the sprites come after every texture.
    WriteFile("bad.res",
              "Texture \"Older\" { filename = \"a.png\" }\n"
              "Texture \"Bad\" { filename = \"missing.png\" }\n"
              "Sprite \"OnOlder\" { texture = \"Older\" }\n");
    manager->ChangeScript("bad.res");
    EXPECT_FALSE(manager->Precache(0));
    EXPECT_FALSE(Created(RES_TEXTURE, "Older"));
    EXPECT_FALSE(Created(RES_SPRITE, "OnOlder"));
    EXPECT_NE(manager->GetSprite("OnOlder"), nullptr);  // still declared: created on request
}

TEST_F(ResourceManagerTest, ChangeScriptAndDestructionFreeEverything) {
    EXPECT_TRUE(manager->Precache(0));
    EXPECT_EQ(device->LiveTextures(), 3u);  // a.png twice (texture and font), b.png
    manager->ChangeScript("main.res");
    EXPECT_EQ(device->LiveTextures(), 0u);
    EXPECT_NE(manager->FindDesc(RES_FONT, "F"), nullptr);  // the same include is read again
    EXPECT_FALSE(LogHas("main.res, line 7: Script 'more.res' already has been parsed."));

    manager->GetSprite("S1");
    manager.reset();
    EXPECT_EQ(device->LiveTextures(), 0u);
}

}  // namespace
