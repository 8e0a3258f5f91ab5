/*
 * Writes the test content into a temporary folder when it is constructed, then loads it on
 * request: solid-colour PNGs, a resource script that declares textures and sprites on them, a
 * string table and a bitmap font file. Install builds the resource manager from main.res and the
 * string manager from text.txt, hands both to the engine and registers the one font under three
 * names. Uninstall first takes the managers away from the engine, then destroys the fonts, and
 * only then frees the managers, so the engine never holds pointers to freed objects. WritePng
 * turns the ARGB values used here into the RGBA bytes that the PNG writer expects.
 */
#include "TestContent.h"

#include <stb_image_write.h>

#include "FrameworkFixture.h"
#include "content/CStringManager.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/FontRegistry.h"
#include "support/FileText.h"

namespace {

std::vector<std::uint32_t> Solid(int w, int h, std::uint32_t argb) {
    // The width is widened to size_t before multiplying, so the pixel count is not computed in
    // int.
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb);
}

}  // namespace

TestContent::TestContent() {
    std::vector<std::uint32_t> pixel = Solid(4, 4, kPixelBlue);
    // Only the top-left texel is fully transparent; the others stay opaque blue.
    pixel[0] = 0x00000000;
    WritePng("pixel.png", 4, 4, pixel);
    // Three 32 x 16 cells are stacked into one 32 x 48 image: rows 0 to 15 red, 16 to 31 green and
    // 32 to 47 blue, matching the rectangles of BtnUp, BtnOver and BtnDown.
    std::vector<std::uint32_t> buttons = Solid(32, 16, kUpRed);
    for (std::uint32_t colour : {kOverGreen, kDownBlue}) {
        const auto cell = Solid(32, 16, colour);
        buttons.insert(buttons.end(), cell.begin(), cell.end());
    }
    WritePng("buttons.png", 32, 48, buttons);
    WritePng("window.png", 240, 160, Solid(240, 160, kWindowGrey));
    WritePng("track.png", 200, 8, Solid(200, 8, kTrackYellow));
    WritePng("knob.png", 8, 20, Solid(8, 20, kKnobWhite));
    WritePng("glyphs.png", 8, 16, Solid(8, 16, 0xFFFFFFFF));

    std::string script;
    // Each texture line holds the file's absolute path, so the script does not depend on the
    // working directory.
    auto texture = [&](const char* name, const char* file) {
        script += std::string("Texture \"") + name + "\" { filename = \"" + Path(file) + "\" }\n";
    };
    // The rect is x, y, width, height, and each hot spot is half the size, e.g. "16,8" for a 32 x
    // 16 cell.
    auto sprite = [&](const char* name, const char* tex, const char* rect, const char* hotspot) {
        script += std::string("Sprite \"") + name + "\" { texture = \"" + tex + "\" rect = " + rect +
                  " hotspot = " + hotspot + " }\n";
    };
    texture("PixelTex", "pixel.png");
    texture("ButtonsTex", "buttons.png");
    texture("WindowTex", "window.png");
    texture("TrackTex", "track.png");
    texture("KnobTex", "knob.png");
    sprite("Pixel", "PixelTex", "0,0,4,4", "2,2");
    sprite("BtnUp", "ButtonsTex", "0,0,32,16", "16,8");
    sprite("BtnOver", "ButtonsTex", "0,16,32,16", "16,8");
    sprite("BtnDown", "ButtonsTex", "0,32,32,16", "16,8");
    sprite("Window", "WindowTex", "0,0,240,160", "120,80");
    sprite("Track", "TrackTex", "0,0,200,8", "100,4");
    sprite("Knob", "KnobTex", "0,0,8,20", "4,10");
    WriteFile("main.res", script);

    WriteFile("text.txt",
              "[ORBSTRINGTABLE]\n"
              "YES = \"Yes\"\nNO = \"No\"\nOK = \"Ok\"\nQ_QUIT = \"Quit?\"\nTITLE = \"Options\"\n");

    std::string font = "[ORBFONT]\nBitmap = glyphs.png\n";
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ?";
    // Every glyph maps to the same 6 x 12 cell at (0, 0) of the plain white bitmap; with the last
    // two fields 0 each advance is 6.
    for (char c : glyphs) {
        font += std::string("Char = \"") + c + "\", 0, 0, 6, 12, 0, 0\n";
    }
    WriteFile("test.fnt", font);
}

TestContent::~TestContent() = default;

void TestContent::Install(TestEngine& engine) {
    resources_ = std::make_unique<orbResourceManager>(Path("main.res").c_str());
    strings_ = std::make_unique<KorbitFramework::CStringManager>();
    strings_->Load(Path("text.txt"));
    engine.UseResourceManager(resources_.get());
    engine.UseStringManager(strings_.get());
    // All three names load the same file.
    for (const char* name : {"Main", "Dialog", "Tasklist"}) {
        AddFont(name, Path("test.fnt").c_str());
    }
}

void TestContent::Uninstall(TestEngine& engine) {
    // The engine lets go of the managers before they are freed below.
    engine.UseResourceManager(nullptr);
    engine.UseStringManager(nullptr);
    DestroyFonts();
    resources_.reset();
    strings_.reset();
}

void TestContent::WriteFile(const std::string& name, const std::string& text) const {
    WriteText(Path(name), text);
}

void TestContent::WritePng(const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb) const {
    std::vector<unsigned char> rgba;
    rgba.reserve(argb.size() * 4);
    // Each ARGB value becomes the bytes R, G, B, A, e.g. 0xFF3060C0 becomes 0x30, 0x60, 0xC0,
    // 0xFF.
    for (std::uint32_t p : argb) {
        rgba.insert(rgba.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                 static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
    }
    // Four bytes per pixel, and the row stride is w * 4.
    stbi_write_png(Path(name).c_str(), w, h, 4, rgba.data(), w * 4);
}
