/*
 * A dialog that draws a fixed credits roll itself. The roll is a small logo, then each section's
 * looked-up heading over its names as written, then a thanks line and a closing line. It is drawn
 * through a clip box centred on the dialog's window. Update moves the roll up at a fixed speed and
 * wraps it back to the start. Any command closes the screen.
 */
#include "game/story/CreditsScreen.h"

#include <cstdint>

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/DrawColour.h"

using namespace KorbitFramework;

namespace {

// Headings are text ids; the names under them are shown as written.
struct Section {
    const char* heading;
    std::initializer_list<const char*> lines;
};

const Section kSections[] = {
    {ContentNames::Alias("PRODUCERS"), {"Maren Oskarsdottir", "Tobias Wendland", "Ilse Varga"}},
    {ContentNames::Alias("CREATIVE_DIRECTOR"), {"Jonas Brekke"}},
    {ContentNames::Alias("PROJECT_MANAGER"), {"Nadia Fournier"}},
    {ContentNames::Alias("GAME_DESIGN"), {"Elias Thornbury"}},
    {ContentNames::Alias("PROGRAMMING"), {"Sofie Lindqvist", "Ruben Castellano", "Pieter van Aalst"}},
    {ContentNames::Alias("ARTISTS"),
     {"Clara Montague", "Henrik Solberg", "Yusuf Demir", "Agnes Halloran", "Matteo Ricci", "Liv Andersen",
      "Oskar Nemeth", "Beatrice Lowe", "Kasimir Dvorak", "Rosa Almeida", "Finn Gallagher", "Ada Kowalczyk",
      "Tomas Lindgren", "Elena Petrescu", "Hugo Marchetti"}},
    {ContentNames::Alias("MUSIC_AND_SOUND"), {"Ingrid Holmberg"}},
};

constexpr std::uint32_t kHeadingColour = 0xFFFF9B;  // alpha comes from the screen
constexpr std::uint32_t kLineColour = 0xFFFFFF;
constexpr float kLogoHeight = 120;  // "MarqueeLogoSmall" at scale 0.4
constexpr float kLineStep = 25;
constexpr float kSectionGap = 60;

}  // namespace

CreditsScreen::CreditsScreen(const std::string& name, const std::string& layoutFile)
    : Dialog(name, layoutFile, nullptr) {}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::Update(float dt) {
    Dialog::Update(dt);
    // scroll_ is the roll's top y. It drops by kSpeed per second, and once it falls below
    // kWrapBelow it jumps to kWrapTo, which restarts the roll.
    scroll_ -= kSpeed * dt;
    if (scroll_ < kWrapBelow) {
        scroll_ = kWrapTo;
    }
}

void CreditsScreen::Render() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    CTextFont* font = FindFont(ContentNames::Font("Tasklist"));
    if (!orb || !font || !window_) {
        return;
    }
    const float cx = window_->GetAbsX() - 10;
    const float wy = window_->GetAbsY();
    // The absolute alpha (0 to 1) becomes the top byte, ORed onto the RGB-only colours. For
    // example, 0.5 gives 127 << 24, which is 0x7F000000.
    const std::uint32_t alpha = static_cast<std::uint32_t>(255.0f * GetAbsAlpha()) << 24;
    // The font is shared: whatever this screen changes goes back as it was.
    const std::uint32_t colour = font->GetColor();
    const float scale = font->GetScale();

    // The clip box is 600 x 225, starting 300 left of the centre x and 105 above the window's y.
    // Anything outside it is not drawn, so the roll appears to scroll through a window.
    orb->Gfx_SetClipping(static_cast<int>(cx - 300), static_cast<int>(wy - 105), 600, 225);
    float y = scroll_;
    // The logo sprite is also shared, so its colour is put back after drawing.
    if (orbSprite* logo = LookupSprite(engine_, ContentNames::Sprite("MarqueeLogoSmall"))) {
        const std::uint32_t logoColour = logo->GetColor();
        logo->SetColor(alpha | kLineColour);
        logo->RenderEx(cx, y + kLogoHeight / 2, 0, 0.4f);
        logo->SetColor(logoColour);
    }
    // Layout: the first heading lies kLogoHeight + 30 below scroll_. Each name steps down 25, and
    // each section adds a 60 gap. For example, the first heading sits at scroll_ + 150, its three
    // names at +175, +200 and +225, and the next heading at +285.
    y += kLogoHeight + kSectionGap / 2;
    for (const Section& section : kSections) {
        font->SetColor(alpha | kHeadingColour);
        font->Render(cx, y, ORBTEXT_CENTER, LookupText(engine_, section.heading).c_str());
        font->SetColor(alpha | kLineColour);
        for (const char* line : section.lines) {
            y += kLineStep;
            font->Render(cx, y, ORBTEXT_CENTER, line);
        }
        y += kSectionGap;
    }
    font->SetColor(alpha | kHeadingColour);
    font->Render(cx, y, ORBTEXT_CENTER, LookupText(engine_, ContentNames::Alias("CREDITS_THANKS")).c_str());
    font->Render(cx, y + kLineStep, ORBTEXT_CENTER, "Wanderlorn - a Quillon game");

    // The clip is reset before the shared font's colour and scale are restored, so later drawing
    // by other screens is unaffected.
    orb->Gfx_SetClipping(0, 0, 0, 0);
    font->SetColor(colour);
    font->SetScale(scale);
}

void CreditsScreen::OnCommand(const std::string&) {
    // Neither sound is registered: the credits close silently.
    if (engine_) {
        engine_->PlaySound("BtnPress");
    }
    // The command name is ignored: OK, Escape or any button kills the screen and takes it off the
    // screen stack.
    Kill();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}

void CreditsScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound("BtnOver");
    }
}
