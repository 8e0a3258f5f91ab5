/*
 * Runs ResScriptParser::ParseScript over scripts kept in memory, then checks the descriptors it
 * declares and the messages it logs. The fixture connects the parser's Io callbacks to a
 * name-to-text map and to a log vector. A DeclarationsOnly manager only collects descriptors. Each
 * test stores its script as main.res through Parse and looks descriptors up by type and name with
 * Find. It compares the log against an exact list, so message wording, file names and line numbers
 * are all part of what is checked.
 */
#include "engine/helpers/ResScriptParser.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DeclarationLists.h"

namespace {

// Descriptor lists as the resource manager keeps them (newest first), without creating anything.
class DeclarationsOnly : public DeclarationLists {
public:
    // These overrides answer every texture and sprite lookup with 0 and nullptr.
    HTEXTURE GetTexture(const char*, int) override { return 0; }
    orbSprite* GetSprite(const char*) override { return nullptr; }
};

class ResScriptParserTest : public ::testing::Test {
protected:
    ResScriptParserTest() {
        // Only names stored in files_ load. Returning false for any other name is how the parser
        // learns a script is missing, which leads to the "not found" messages in the include
        // tests.
        io_.load = [this](const std::string& name, std::string& text) {
            auto it = files_.find(name);
            if (it == files_.end()) {
                return false;
            }
            text = it->second;
            return true;
        };
        // Every reported message is appended in order, so tests compare the whole log, not just
        // whether something was logged.
        io_.log = [this](const std::string& line) { log_.push_back(line); };
    }

    // The main script is itself stored in files_, so an Include of main.res resolves, and the
    // include test then expects it to be reported as already parsed.
    void Parse(const std::string& main) {
        files_["main.res"] = main;
        ResScriptParser::ParseScript(manager_, nullptr, "main.res", io_);
    }

    // The cast is unchecked, so the caller must pass the RES_ constant that matches T.
    template <typename T>
    T* Find(int type, const std::string& name) {
        return static_cast<T*>(manager_.FindDesc(type, name));
    }

    DeclarationsOnly manager_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> log_;
    // Filled in the constructor and passed to every ParseScript call, including the direct ones
    // that bypass Parse.
    ResScriptParser::Io io_;
};

// Sprite A writes parameters with '=' and commas, and B with bare blanks, so both spellings must
// give the same values. C has an empty block and shows the defaults.
TEST_F(ResScriptParserTest, ReadsSpriteParametersWhateverTheSeparators) {
    Parse(
        "Sprite \"A\" { texture = \"data\\Tex.png\" rect = 1, 2, 30, 40 hotspot = 15, 20\n"
        "  blendmode = COLORADD, ALPHABLEND, ZWRITE color = FF808080 zorder = 0.25 flip = true, false resgroup = 3 }\n"
        "Sprite \"B\" { rect 1 2 30 40 color 80FFFFFF flip = false , TRUE }\n"
        "Sprite \"C\" { }\n");
    // gtest evaluates the streamed log_.front() only when the expectation fails, and the log is
    // non-empty exactly then.
    EXPECT_TRUE(log_.empty()) << log_.front();

    const RSprite* a = Find<RSprite>(RES_SPRITE, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->sprite.texture, "data\\Tex.png");
    EXPECT_EQ(a->sprite.x, 1.0f);
    EXPECT_EQ(a->sprite.y, 2.0f);
    EXPECT_EQ(a->sprite.w, 30.0f);
    EXPECT_EQ(a->sprite.h, 40.0f);
    EXPECT_EQ(a->sprite.hotX, 15.0f);
    EXPECT_EQ(a->sprite.hotY, 20.0f);
    // COLORADD, ALPHABLEND and ZWRITE combine into one blend value. Sprite C in
    // ReportsFaultsAndGoesOn expects the same number with LOOP rejected between two of those
    // flags.
    EXPECT_EQ(a->sprite.blend, 7);
    EXPECT_EQ(a->sprite.color, 0xFF808080u);
    EXPECT_EQ(a->sprite.z, 0.25f);
    // With two flip values, the first sets flipX and the second sets flipY.
    EXPECT_TRUE(a->sprite.flipX);
    EXPECT_FALSE(a->sprite.flipY);
    EXPECT_EQ(a->resgroup, 3);

    const RSprite* b = Find<RSprite>(RES_SPRITE, "B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprite.w, 30.0f);
    EXPECT_EQ(b->sprite.h, 40.0f);
    // The color word is read as a hexadecimal 32-bit value, so 80FFFFFF becomes 0x80FFFFFF.
    EXPECT_EQ(b->sprite.color, 0x80FFFFFFu);
    // A blank before the comma still separates two flip values, and the upper-case TRUE leaves
    // flipY true.
    EXPECT_FALSE(b->sprite.flipX);
    EXPECT_TRUE(b->sprite.flipY);

    const RSprite* c = Find<RSprite>(RES_SPRITE, "C");  // the defaults
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sprite.blend, BLEND_DEFAULT);
    EXPECT_EQ(c->sprite.color, 0xFFFFFFFFu);
    EXPECT_EQ(c->sprite.z, 0.5f);
    EXPECT_EQ(c->resgroup, 0);
}

// One block for each remaining resource type. Each block uses the parameters specific to that
// type, and each is checked against the matching descriptor struct.
TEST_F(ResScriptParserTest, ReadsTheOtherTypesParameters) {
    Parse(
        "Texture \"T\" { filename = \"t.png\" mipmap = true resgroup = 1 }\n"
        "Music \"M\" { filename = \"m.ogg\" amplify = 70 }\n"
        "Target \"RT\" { size = 128, 64 zbuffer = true }\n"
        "Animation \"An\" { texture = \"T\" rect = 0,0,8,8 frames = 5 fps = 24.5 mode = REVERSE, PINGPONG, NOLOOP }\n"
        "Font \"F\" { filename = \"f.fnt\" scale = 0.5 proportion = 0.9 tracking = -8 spacing = 1.5 rotation = 0.1\n"
        "  color = 80FF0000 zorder = 0.1 blendmode = ALPHAADD }\n"
        "Particle \"P\" { filename = \"p.psi\" sprite = \"Star\" resgroup = 2 }\n"
        "Distortion \"D\" { texture = \"T\" rect = 0,0,64,32 mesh = 8, 4 blendmode = ZWRITE }\n"
        "StringTable \"S\" { filename = \"s.txt\" }\n"
        "Resource \"R\" { filename = \"r.bin\" }\n");
    EXPECT_TRUE(log_.empty()) << log_.front();

    const auto* t = Find<RTexture>(RES_TEXTURE, "T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->filename, "t.png");
    EXPECT_TRUE(t->mipmap);
    EXPECT_EQ(t->resgroup, 1);
    EXPECT_EQ(Find<RMusic>(RES_MUSIC, "M")->amplify, 70);
    const auto* rt = Find<RTarget>(RES_TARGET, "RT");
    EXPECT_EQ(rt->width, 128);
    EXPECT_EQ(rt->height, 64);
    EXPECT_TRUE(rt->zbuffer);
    const auto* an = Find<RAnimation>(RES_ANIMATION, "An");
    EXPECT_EQ(an->frames, 5);
    EXPECT_EQ(an->fps, 24.5f);
    // NOLOOP keeps the loop flag out, so only REVERSE and PINGPONG remain. In the next test, A1's
    // mode = PINGPONG comes back together with ORBANIM_LOOP.
    EXPECT_EQ(an->mode, ORBANIM_REV | ORBANIM_PINGPONG);
    const auto* f = Find<RFont>(RES_FONT, "F");
    EXPECT_EQ(f->scale, 0.5f);
    EXPECT_EQ(f->proportion, 0.9f);
    EXPECT_EQ(f->tracking, -8.0f);
    EXPECT_EQ(f->spacing, 1.5f);
    EXPECT_EQ(f->rotation, 0.1f);
    EXPECT_EQ(f->color, 0x80FF0000u);
    EXPECT_EQ(f->blend, 0);
    const auto* p = Find<RParticle>(RES_PARTICLE, "P");
    EXPECT_EQ(p->filename, "p.psi");
    EXPECT_EQ(p->sprite, "Star");
    const auto* d = Find<RDistort>(RES_DISTORT, "D");
    // mesh gives columns first and rows second.
    EXPECT_EQ(d->columns, 8);
    EXPECT_EQ(d->rows, 4);
    EXPECT_EQ(d->blend, 6);
    EXPECT_EQ(Find<RStringTable>(RES_STRTABLE, "S")->filename, "s.txt");
    EXPECT_EQ(Find<RResource>(RES_RESOURCE, "R")->filename, "r.bin");
}

// A base named after ':' is copied as the starting point, and the derived block's parameters then
// overwrite only what they name.
TEST_F(ResScriptParserTest, BaseResourceStartsFromItsParameters) {
    Parse(
        "Sprite \"Base\" { texture = \"T\" rect = 0,0,10,10 hotspot = 5,5 color = FF00FF00 resgroup = 4 }\n"
        "Sprite \"Derived\" : \"Base\" { rect = 10,0,20,10 }\n"
        "Animation \"A1\" { frames = 6 mode = PINGPONG }\n"
        "Animation \"A2\" : \"A1\" { fps = 5 }\n"
        "Sprite \"Orphan\" : \"Missing\" { rect = 1,1,1,1 }\n");
    const auto* d = Find<RSprite>(RES_SPRITE, "Derived");
    ASSERT_NE(d, nullptr);
    // Texture, hotspot, color and resgroup come from Base, while x and w come from Derived's own
    // rect.
    EXPECT_EQ(d->sprite.texture, "T");
    EXPECT_EQ(d->sprite.hotX, 5.0f);
    EXPECT_EQ(d->sprite.color, 0xFF00FF00u);
    EXPECT_EQ(d->resgroup, 4);
    EXPECT_EQ(d->sprite.x, 10.0f);
    EXPECT_EQ(d->sprite.w, 20.0f);
    EXPECT_EQ(Find<RSprite>(RES_SPRITE, "Base")->sprite.x, 0.0f);  // the base is untouched

    const auto* a2 = Find<RAnimation>(RES_ANIMATION, "A2");
    EXPECT_EQ(a2->frames, 6);
    // A1 stored PINGPONG together with the default loop flag, and A2 inherits that combined mode
    // while setting only fps.
    EXPECT_EQ(a2->mode, ORBANIM_LOOP | ORBANIM_PINGPONG);
    EXPECT_EQ(a2->fps, 5.0f);

    const auto* orphan = Find<RSprite>(RES_SPRITE, "Orphan");  // declared from the defaults
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->sprite.texture, "");
    const std::vector<std::string> expected = {"main.res, line 5: Base resource 'Missing' is not defined."};
    EXPECT_EQ(log_, expected);
}

// Names must be unique only within a type. A texture may reuse a sprite's name, but the second
// Sprite X is rejected and the first one's rect is kept.
TEST_F(ResScriptParserTest, DuplicateNameWithinATypeIsSkipped) {
    Parse(
        "Sprite \"X\" { rect = 1,1,1,1 }\n"
        "Texture \"X\" { filename = \"x.png\" }\n"
        "Sprite \"X\" { rect = 2,2,2,2 }\n"
        "Sprite \"Y\" { }\n");
    EXPECT_EQ(Find<RSprite>(RES_SPRITE, "X")->sprite.x, 1.0f);
    EXPECT_NE(Find<RTexture>(RES_TEXTURE, "X"), nullptr);
    EXPECT_NE(Find<RSprite>(RES_SPRITE, "Y"), nullptr);
    // Exactly X and Y are present, so the rejected duplicate was not stored next to the original.
    EXPECT_EQ(manager_.lists[RES_SPRITE].size(), 2u);
    const std::vector<std::string> expected = {
        "main.res, line 3: Resource 'X' of the same type already has been defined."};
    EXPECT_EQ(log_, expected);
}

// a.res includes itself. main.res includes a.res twice, a missing file and itself. Each script is
// parsed at most once.
TEST_F(ResScriptParserTest, IncludeParsesOnceAndReportsThroughTheIncluder) {
    files_["a.res"] = "Texture \"FromA\" { filename = \"a.png\" }\nInclude \"a.res\"\n";
    Parse("Include \"a.res\"\nInclude \"missing.res\"\nInclude \"a.res\"\nInclude \"main.res\"\nTexture \"Own\" { }\n");
    EXPECT_NE(Find<RTexture>(RES_TEXTURE, "FromA"), nullptr);
    EXPECT_NE(Find<RTexture>(RES_TEXTURE, "Own"), nullptr);
    // One RES_SCRIPT entry for each script actually parsed, main.res and a.res. The missing file
    // and the repeats add none.
    EXPECT_EQ(manager_.lists[RES_SCRIPT].size(), 2u);
    const std::vector<std::string> expected = {
        "a.res, line 2: Script 'a.res' already has been parsed.",
        "main.res, line 2: Script 'missing.res' not found.",
        "main.res, line 3: Script 'a.res' already has been parsed.",
        "main.res, line 4: Script 'main.res' already has been parsed.",
    };
    EXPECT_EQ(log_, expected);
}

// When the top-level script cannot be loaded, the message has no file-and-line prefix and no
// script entry is recorded.
TEST_F(ResScriptParserTest, MissingMainScript) {
    ResScriptParser::ParseScript(manager_, nullptr, "nowhere.res", io_);
    const std::vector<std::string> expected = {"Script 'nowhere.res' not found."};
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(manager_.lists[RES_SCRIPT].empty());
}

// Each faulty line is logged once and parsing goes on. Unsupported parameters and values are
// skipped. An unknown specifier or a missing '{' drops that declaration. A block left open ends at
// the next resource keyword or at the end of the text.
TEST_F(ResScriptParserTest, ReportsFaultsAndGoesOn) {
    Parse(
        "Sprite \"A\" { rect = 1,2,3,4 frames = 3 hotspot = 1,1 }\n"  // frames: animations only
        "Sprite \"B\" { bogus = 12 13 zorder = 0.2 }\n"
        "Sprite \"C\" { blendmode = COLORADD, LOOP, ZWRITE }\n"
        "junk \"E\" { }\n"
        "Sprite \"D\" rect = 1,1,1,1 }\n"
        "Sprite \"F\" { rect = 1,1,1,1\n"
        "Texture \"G\" { filename = \"g.png\"\n");
    const std::vector<std::string> expected = {
        "main.res, line 1: Unsupported resource parameter 'frames'.",
        "main.res, line 2: Unsupported resource parameter 'bogus'.",
        "main.res, line 3: Unsupported value 'LOOP'.",
        "main.res, line 4: Unrecognized resource specificator 'junk'.",
        "main.res, line 5: Illegal resource syntax, 'rect' found; '{' expected.",
        "main.res, line 7: '}' missed, 'Texture' encountered.",
        "main.res, line 8: '}' missed, '<EOF>' encountered.",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(Find<RSprite>(RES_SPRITE, "A")->sprite.hotX, 1.0f);  // read after the unsupported one
    EXPECT_EQ(Find<RSprite>(RES_SPRITE, "B")->sprite.z, 0.2f);
    // LOOP is rejected, but COLORADD and ZWRITE on either side of it still apply.
    EXPECT_EQ(Find<RSprite>(RES_SPRITE, "C")->sprite.blend, 7);
    // D never opened a block, so nothing is declared under its name.
    EXPECT_EQ(Find<RSprite>(RES_SPRITE, "D"), nullptr);
    EXPECT_NE(Find<RSprite>(RES_SPRITE, "F"), nullptr);  // an unclosed block still declares
    EXPECT_EQ(Find<RTexture>(RES_TEXTURE, "G")->filename, "g.png");
}

// Prefix keyword matching splits SpriteArrow into Sprite and Arrow. A leading digit splits
// 1stButton into a number and stButton. The first piece is taken as the name, the remainder is
// found where '{' is expected, and neither sprite is declared.
TEST_F(ResScriptParserTest, UnquotedNamesThatStartWithAKeywordOrDigitSplit) {
    Parse(
        "Sprite SpriteArrow { }\n"
        "Sprite 1stButton { }\n"
        "Sprite Plain { }\n");
    const std::vector<std::string> expected = {
        "main.res, line 1: Illegal resource syntax, 'Arrow' found; '{' expected.",
        "main.res, line 2: Illegal resource syntax, 'stButton' found; '{' expected.",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_NE(Find<RSprite>(RES_SPRITE, "Plain"), nullptr);
    EXPECT_EQ(manager_.lists[RES_SPRITE].size(), 1u);
}

// A 200-character name and filename are both cut to kResNameMax characters, and the descriptor is
// then found under the cut name.
TEST_F(ResScriptParserTest, LongNamesAreCut) {
    const std::string name(200, 'n');
    Parse("Texture \"" + name + "\" { filename = \"" + name + "\" }\n");
    const auto* t = Find<RTexture>(RES_TEXTURE, name.substr(0, kResNameMax));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->filename.size(), kResNameMax);
}

}  // namespace
