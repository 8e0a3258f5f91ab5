#pragma once
// Small content for the control, layout and dialog tests, written into a temporary folder: pictures,
// a resource script naming sprites on them, a string table and one bitmap font registered as "Main",
// "Dialog" and "Tasklist". Install() hands the resource and string managers to an engine and
// registers the fonts; Uninstall() takes everything back (before the engine goes).
//
// Sprites (hot spots at their centres):
//   "Pixel"                          4 x 4, opaque blue except a transparent top-left texel
//   "BtnUp", "BtnOver", "BtnDown"    32 x 16, opaque red, green, blue
//   "Window"                         240 x 160, opaque grey
//   "Track", "Knob"                  200 x 8 dark yellow, 8 x 20 white
// Texts: YES "Yes", NO "No", OK "Ok", Q_QUIT "Quit?", TITLE "Options".
// Font: 6 x 12 white glyphs for letters, digits, space and "?".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ControlRecorder.h"
#include "FrameworkFixture.h"
#include "support/TempFolder.h"

class orbResourceManager;
namespace KorbitFramework {
class CStringManager;
}

class TestContent {
public:
    static constexpr std::uint32_t kPixelBlue = 0xFF3060C0;
    static constexpr std::uint32_t kUpRed = 0xFFC03030, kOverGreen = 0xFF30C030, kDownBlue = 0xFF3030C0;
    static constexpr std::uint32_t kWindowGrey = 0xFF505050;
    static constexpr std::uint32_t kTrackYellow = 0xFF808000, kKnobWhite = 0xFFFFFFFF;

    TestContent();
    ~TestContent();
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    void Install(TestEngine& engine);
    void Uninstall(TestEngine& engine);

    // The absolute path of a file in the folder; WriteFile creates or replaces it.
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    void WriteFile(const std::string& name, const std::string& text) const;
    void WritePng(const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb) const;

    orbResourceManager* Resources() const { return resources_.get(); }

private:
    TempFolder folder_;
    std::unique_ptr<orbResourceManager> resources_;
    std::unique_ptr<KorbitFramework::CStringManager> strings_;
};

// The headless test bed with the content above installed.
class ContentFixture : public FrameworkFixture {
protected:
    ContentFixture() { content.Install(*engine); }
    ~ContentFixture() override { content.Uninstall(*engine); }

    TestContent content;
    ControlRecorder rec;
};
