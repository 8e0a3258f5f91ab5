/*
 * Tests the descriptors that ResScriptParser declares, and how each one creates its engine object.
 * Manager builds on DeclarationLists and answers texture and sprite lookups from declared
 * descriptors. It loads undeclared texture names as files and records the group of every texture
 * request. The fixture writes sample files, and Parse feeds a script through io.load while turning
 * every parser log line into a test failure. The tests cover lazy creation, retry after a failed
 * load, and each resource type.
 */
#include <cstring>
#include <map>

#include "DeclarationLists.h"
#include "HelperFixture.h"
#include "engine/helpers/ResScriptParser.h"

namespace {

// The part of the resource manager that creation needs: declared textures and sprites by name, and
// undeclared texture names loaded as files.
class Manager : public DeclarationLists {
public:
    // Every request records its group first. A declared name is created through its descriptor on
    // demand; any other name is loaded as a file.
    HTEXTURE GetTexture(const char* name, int resgroup) override {
        textureGroups.push_back(resgroup);
        if (RTexture* d = Find<RTexture>(name)) {
            return d->Get(*this);
        }
        // A temporary engine handle loads the file and is released at once. The texture is kept in
        // loose so TearDown frees it.
        ORB* orb = orbCreate(ORB_VERSION);
        const HTEXTURE tex = orb->Texture_Load(name);
        orb->Release();
        loose.push_back(tex);
        return tex;
    }
    orbSprite* GetSprite(const char* name) override {
        // An undeclared name gives null, which is how the "Nobody" particle ends up with no
        // sprite.
        RSprite* d = Find<RSprite>(name);
        return d ? d->Get(*this) : nullptr;
    }

    // The declared descriptor of that class, and its object (created now if needed).
    template <class Desc>
    Desc* Find(const std::string& name) {
        // This is null when nothing of that descriptor type is declared under the name.
        return dynamic_cast<Desc*>(FindDesc(Desc::kType, name));
    }
    template <class Desc>
    auto Get(const std::string& name) {
        Desc* d = Find<Desc>(name);
        // When the name is not found, this returns a value-initialised object of the getter's
        // type, either a null pointer or a zero handle.
        return d ? d->Get(*this) : decltype(d->Get(*this)){};
    }

    // Groups are appended in the order GetTexture is called, so tests can check both the count and
    // the last entry.
    std::vector<int> textureGroups;
    std::vector<HTEXTURE> loose;
};

class ResDescTest : public HelperFixture {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        Png(32, 32, "tex.png");
        WriteFile("f.fnt", "[ORBFONT]\nBitmap = tex.png\nChar = \"A\", 0, 0, 8, 8, 0, 0\n");
        // The zero block with byte 4 set to 5 parses as an emission of 5.
        std::string psi(128, '\0');
        psi[4] = 5;
        WriteFile("p.psi", psi);
        WriteFile("s.txt", "[ORBSTRINGTABLE]\nHELLO = \"Hello\"\n");
        WriteFile("raw.bin", "12345");
    }
    void Parse(const std::string& script) {
        ResScriptParser::Io io;
        // The file name is ignored, and whatever the script text is gets returned as the file's
        // contents.
        io.load = [&](const std::string&, std::string& text) {
            text = script;
            return true;
        };
        // Any parser log line fails the test, so each script here must parse without complaint.
        io.log = [](const std::string& line) { ADD_FAILURE() << line; };
        ResScriptParser::ParseScript(manager, nullptr, "test.res", io);
    }
    void TearDown() override {
        // The declared descriptors are dropped before the loose textures are freed and the base
        // fixture tears down.
        for (auto& list : manager.lists) {
            list.clear();
        }
        for (HTEXTURE t : manager.loose) {
            orb->Texture_Free(t);
        }
        HelperFixture::TearDown();
    }
    Manager manager;
};

// Declaring creates nothing, and the first Get creates both the sprite and its texture. The
// settings are applied, with COLORADD gaining ALPHABEND's partner flag ALPHABLEND and the hot spot
// staying at x 4 through the flip. A second Get returns the same sprite, and Get creates it again
// after Free.
TEST_F(ResDescTest, SpriteIsCreatedOnceWithItsSettingsAndAgainAfterFree) {
    Parse(
        "Texture \"T\" { filename = \"tex.png\" }\n"
        "Sprite \"S\" { texture = \"T\" rect = 8,0,16,8 hotspot = 4,2 color = 80FFFFFF blendmode = COLORADD\n"
        "  zorder = 0.3 flip = true, false resgroup = 2 }\n"
        "Sprite \"Loose\" { texture = \"tex.png\" resgroup = 7 }\n"
        "Sprite \"Blank\" { rect = 0,0,4,4 }\n");
    RSprite* desc = manager.Find<RSprite>("S");
    ASSERT_NE(desc, nullptr);
    EXPECT_FALSE(desc->IsCreated());  // declaring loads nothing
    EXPECT_FALSE(manager.Find<RTexture>("T")->IsCreated());

    orbSprite* s = manager.Get<RSprite>("S");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(desc->IsCreated());
    EXPECT_NE(s->GetTexture(), 0u);
    EXPECT_TRUE(manager.Find<RTexture>("T")->IsCreated());
    EXPECT_EQ(s->GetTexture(), manager.Get<RTexture>("T"));
    EXPECT_EQ(s->GetColor(3), 0x80FFFFFFu);
    EXPECT_EQ(s->GetBlendMode(), BLEND_COLORADD | BLEND_ALPHABLEND);
    EXPECT_FLOAT_EQ(s->GetZ(), 0.3f);
    float hx, hy;
    s->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 4.0f);  // flipped without the hot spot
    bool fx, fy;
    s->GetFlip(&fx, &fy);
    EXPECT_TRUE(fx);
    EXPECT_FALSE(fy);
    EXPECT_EQ(manager.Get<RSprite>("S"), s);
    // There is exactly one entry, so the second Get of "S" does not fetch the texture again.
    EXPECT_EQ(manager.textureGroups, std::vector<int>{2});  // the texture is fetched in the sprite's group

    desc->Free();
    EXPECT_FALSE(desc->IsCreated());
    EXPECT_NE(manager.Get<RSprite>("S"), nullptr);

    // An undeclared texture name is fetched as a file; no name means an untextured sprite.
    orbSprite* loose = manager.Get<RSprite>("Loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(loose->GetTexture(), 0u);
    EXPECT_EQ(manager.Get<RSprite>("Blank")->GetTexture(), 0u);
    EXPECT_EQ(manager.textureGroups.back(), 7);
}

// The first Create fails, logs the message and leaves the descriptor uncreated. Once the file
// exists, Get succeeds with no new declaration.
TEST_F(ResDescTest, FailedCreationIsTriedAgain) {
    Parse("Texture \"Later\" { filename = \"later.png\" }\n");
    RTexture* desc = manager.Find<RTexture>("Later");
    EXPECT_FALSE(desc->Create(manager));
    EXPECT_FALSE(desc->IsCreated());
    EXPECT_TRUE(LogHas("Can't load resource: later.png"));
    Png(8, 8, "later.png");
    EXPECT_NE(desc->Get(manager), 0u);
    EXPECT_TRUE(desc->IsCreated());
}

TEST_F(ResDescTest, EveryTypeCreatesItsObject) {
    Parse(
        "Texture \"T\" { filename = \"tex.png\" }\n"
        "Sprite \"Star\" { texture = \"T\" rect = 0,0,8,8 }\n"
        "Resource \"R\" { filename = \"raw.bin\" }\n"
        "Sound \"Snd\" { filename = \"a.ogg\" }\n"
        "Music \"Mus\" { filename = \"a.ogg\" }\n"
        "Stream \"Str\" { filename = \"a.ogg\" }\n"
        "Target \"RT\" { size = 64, 32 }\n"
        "Animation \"A\" { texture = \"T\" rect = 0,0,8,8 frames = 4 fps = 8 mode = PINGPONG }\n"
        "Font \"F\" { filename = \"f.fnt\" scale = 2 tracking = 3 color = FF00FF00 }\n"
        "Particle \"P\" { filename = \"p.psi\" sprite = \"Star\" }\n"
        "Particle \"NoSprite\" { filename = \"p.psi\" sprite = \"Nobody\" }\n"
        "Distortion \"D\" { texture = \"T\" rect = 0,0,32,32 mesh = 4, 3 }\n"
        "StringTable \"S\" { filename = \"s.txt\" }\n");

    const auto* raw = static_cast<const char*>(manager.Get<RResource>("R"));
    ASSERT_NE(raw, nullptr);
    // The size field holds the byte count (5 here), because the data pointer alone does not give
    // the length.
    EXPECT_EQ(std::string(raw, manager.Find<RResource>("R")->size), "12345");

    // The game keeps the engine's sound back-end off.
    EXPECT_EQ(manager.Get<REffect>("Snd"), 0u);
    EXPECT_EQ(manager.Get<RMusic>("Mus"), 0u);
    EXPECT_EQ(manager.Get<RStream>("Str"), 0u);
    // A zero result also leaves the descriptor uncreated.
    EXPECT_FALSE(manager.Find<REffect>("Snd")->IsCreated());

    const HTARGET rt = manager.Get<RTarget>("RT");
    ASSERT_NE(rt, 0u);
    EXPECT_EQ(orb->Texture_GetWidth(orb->Target_GetTexture(rt)), 64);

    orbAnimation* anim = manager.Get<RAnimation>("A");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetFrames(), 4);
    // PINGPONG in the script comes back with LOOP added.
    EXPECT_EQ(anim->GetMode(), ORBANIM_PINGPONG | ORBANIM_LOOP);
    EXPECT_FLOAT_EQ(anim->GetSpeed(), 8.0f);
    // RAnimation is reachable through an RSprite reference, and the base getter returns the same
    // animation object.
    RSprite& asSprite = *manager.Find<RAnimation>("A");  // the sprite getter hands out the same animation
    EXPECT_EQ(asSprite.Get(manager), anim);

    orbFont* font = manager.Get<RFont>("F");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetScale(), 2.0f);
    EXPECT_EQ(font->GetTracking(), 3.0f);
    // The font's color is applied to its glyph sprites.
    EXPECT_EQ(font->GetSprite('A')->GetColor(), 0xFF00FF00u);

    orbParticleSystem* ps = manager.Get<RParticle>("P");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->info.emission, 5);
    // The particle's sprite is the same object the manager gives for "Star".
    EXPECT_EQ(ps->info.sprite, manager.GetSprite("Star"));
    EXPECT_EQ(manager.Get<RParticle>("NoSprite")->info.sprite, nullptr);

    orbDistortionMesh* mesh = manager.Get<RDistort>("D");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetCols(), 4);
    EXPECT_EQ(mesh->GetRows(), 3);
    // A mesh declared without a blend mode gets BLEND_DEFAULT.
    EXPECT_EQ(mesh->GetBlendMode(), BLEND_DEFAULT);

    EXPECT_STREQ(manager.Get<RStringTable>("S")->GetString("HELLO"), "Hello");
}

}  // namespace
