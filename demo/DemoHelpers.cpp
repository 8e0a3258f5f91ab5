/*
 * Builds and drives the demo's second layer. HelperScene's constructor bakes three fonts into a
 * per-process temporary folder, loads them and deletes the folder. It then encodes the beacon
 * strip as PNG bytes in memory, loads them as a texture, and sets up two particle systems whose
 * two sprites share the caller's glow texture. Update advances one scene clock, the beacon
 * animation and both particle systems; it moves the lantern emitter along a sine path and fires
 * the firework on a click or when a timer runs out. Render draws particles, then the beacon, then
 * all text, and the destructor releases what draws from the beacon texture before freeing it.
 */
#include "DemoHelpers.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoFontBaker.h"

namespace demo {

namespace {

constexpr float kPi = 3.14159265f;

// Eight 32 x 32 frames of a beacon whose beam turns, four to a row of a 128 x 64 image: the animation
// runs off the first row's right edge and continues on the second.
std::string BeaconStrip() {
    const int w = 128, h = 64, cell = 32;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (int frame = 0; frame < 8; ++frame) {
        // Each 32-pixel cell holds one frame: frame f sits at column f % 4 and row f / 4, so frame
        // 5 starts at pixel (32, 32).
        const int ox = (frame % 4) * cell, oy = (frame / 4) * cell;
        // The beam advances pi/4 per frame, so the eight frames make exactly one full turn.
        const float beam = static_cast<float>(frame) * kPi / 4;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                // Offsets are measured from the cell centre to the pixel centre; for x = 0, dx =
                // 0.5 - 16 = -15.5.
                const float dx = x + 0.5f - cell / 2.0f, dy = y + 0.5f - cell / 2.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // remainder wraps the angle difference into -pi..pi before fabs, so a pixel just
                // past the wrap point at ±pi still gets a small diff.
                float diff = std::fabs(std::remainder(std::atan2(dy, dx) - beam, 2 * kPi));
                float a = 0;
                // The branches are tested in order, so inside r < 15 the beam wins over the lens
                // ring wherever both apply.
                if (r < 5) {
                    a = 1;  // the lamp
                } else if (r < 15 && diff < 0.45f) {
                    // Alpha falls off with distance and with angle from the beam axis; the 1.6
                    // gain pushes the inner beam above 1. For example, r = 5 and diff = 0 gives (1
                    // - 1/3) * 1.6 ≈ 1.07, and the min calls below cut that to 1.
                    a = (1 - r / 15) * (1 - diff / 0.45f) * 1.6f;  // the beam
                } else if (r >= 13 && r < 15) {
                    a = 0.5f;  // the lens ring
                }
                unsigned char* p = &rgba[(static_cast<std::size_t>(oy + y) * w + ox + x) * 4];
                p[0] = 255;
                // Green rises from 217 at a = 0 to 255 at a >= 1; red and blue stay fixed.
                p[1] = static_cast<unsigned char>(217 + 38 * std::min(1.0f, a));
                p[2] = 138;
                p[3] = static_cast<unsigned char>(255 * std::min(1.0f, a));
            }
        }
    }
    std::string png;
    // stb hands the encoded PNG to the lambda in chunks, and each chunk is appended to the string
    // passed as ctx. The png string therefore ends up holding the whole file, with rows w * 4
    // bytes apart in the source buffer.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

// Embers rise from the emitter with negative gravity, shrink from 0.35 to 0.05 and fade to zero
// alpha in colorEnd.
orbParticleSystemInfo LanternEmbers(orbSprite* sprite) {
    orbParticleSystemInfo info;
    info.sprite = sprite;
    info.emission = 70;
    info.lifetime = -1;
    info.particleLifeMin = 1.0f;
    info.particleLifeMax = 2.2f;
    info.direction = 0;  // up
    info.spread = 0.7f;
    info.speedMin = 15;
    info.speedMax = 45;
    info.gravityMin = -20;
    info.gravityMax = -5;
    info.tangentialAccelMin = -10;
    info.tangentialAccelMax = 10;
    info.sizeStart = 0.35f;
    info.sizeEnd = 0.05f;
    info.sizeVar = 0.3f;
    info.colorStart = {1.0f, 0.75f, 0.35f, 0.9f};
    info.colorEnd = {0.65f, 0.2f, 0.18f, 0.0f};
    info.colorVar = 0.3f;
    info.alphaVar = 0.2f;
    return info;
}

// A short burst: a high emission over a 0.12 lifetime, a full 2*pi spread so sparks leave in every
// direction, and positive gravity.
orbParticleSystemInfo Firework(orbSprite* sprite) {
    orbParticleSystemInfo info;
    info.sprite = sprite;
    info.emission = 1800;
    info.lifetime = 0.12f;
    info.particleLifeMin = 0.8f;
    info.particleLifeMax = 1.6f;
    info.spread = 2 * kPi;
    info.speedMin = 60;
    info.speedMax = 230;
    info.gravityMin = 60;
    info.gravityMax = 110;
    info.radialAccelMin = -40;
    info.radialAccelMax = -10;
    info.sizeStart = 0.3f;
    info.sizeEnd = 0.08f;
    info.spinStart = 2;
    info.spinEnd = 6;
    info.colorStart = {1.0f, 0.85f, 0.55f, 1.0f};
    info.colorEnd = {0.66f, 0.2f, 0.18f, 0.0f};
    info.colorVar = 0.6f;
    return info;
}

// A translucent ink backdrop so that text stays readable over the water.
void Backdrop(ORB* orb, float x, float y, float w, float h) {
    orbQuad q;
    q.blend = BLEND_DEFAULT;
    // Corners run clockwise from top-left; the first two (top) take one colour and the last two
    // (bottom) take the other.
    const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].z = 0.5f;
        q.v[i].col = i < 2 ? 0xB01F2A38 : 0xD02B1E16;
    }
    orb->Gfx_RenderQuad(&q);
}

}  // namespace

HelperScene::HelperScene(ORB* orb, HTEXTURE glow) : orb_(orb) {
    // Bake three faces into a private folder, load them, then drop the files again: a font keeps its
    // texture once loaded.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("wanderlorn-demo-fonts-" + std::to_string(::getpid()))).string();
    const std::string sans = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    const std::string serif = FirstExisting({"/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"});
    const std::string mono = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"});
    BakeFont(sans, 26, folder, "title");
    // If the serif bake fails, the sans face is baked at 18 under the same name, so story.fnt is
    // loaded below either way.
    if (!BakeFont(serif, 21, folder, "story")) {
        BakeFont(sans, 18, folder, "story");
    }
    BakeFont(mono, 14, folder, "mono");
    // The two faces that DrawText rotates are CTextFont; story is an orbFont, drawn there with
    // printfb.
    title_ = std::make_unique<CTextFont>((folder + "/title.fnt").c_str());
    story_ = std::make_unique<orbFont>((folder + "/story.fnt").c_str());
    mono_ = std::make_unique<CTextFont>((folder + "/mono.fnt").c_str());
    // The error_code overload makes a failed removal silent instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    const std::string strip = BeaconStrip();
    // Passing the bytes together with their size loads the texture from memory rather than from a
    // file name.
    beaconTex_ = orb_->Texture_Load(strip.data(), static_cast<std::uint32_t>(strip.size()));
    // Eight 32x32 frames at 10 per second, starting from (0, 0); past the fourth frame they
    // continue on the strip's second row.
    beacon_ = std::make_unique<orbAnimation>(beaconTex_, 8, 10.0f, 0, 0, 32, 32);
    // A hot spot at the cell centre makes RenderEx's scale pivot on the lamp.
    beacon_->SetHotSpot(16, 16);
    beacon_->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD);
    beacon_->Play();

    ember_ = std::make_unique<orbSprite>(glow, 0, 0, 64, 64);
    ember_->SetHotSpot(32, 32);
    ember_->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD);
    // star_ copies ember_, so each particle system gets its own sprite over the same glow texture,
    // which the caller owns and frees.
    star_ = std::make_unique<orbSprite>(*ember_);
    lantern_ = std::make_unique<orbParticleSystem>(LanternEmbers(ember_.get()));
    // The lantern is fired once here; after that, Update only moves it.
    lantern_->FireAt(560, 560);
    firework_ = std::make_unique<orbParticleSystem>(Firework(star_.get()));
}

// beacon_ draws from beaconTex_, so it is reset before the texture is freed. The members that
// remain are destroyed after this body.
HelperScene::~HelperScene() {
    lantern_.reset();
    firework_.reset();
    beacon_.reset();
    if (beaconTex_) {
        orb_->Texture_Free(beaconTex_);
    }
}

void HelperScene::Update(float dt, bool clicked, float mouseX, float mouseY) {
    time_ += dt;
    beacon_->Update(dt);

    // The boat drifts along the quay; its lantern trails embers along the way.
    lantern_->MoveTo(450 + 220 * (0.5f + 0.5f * std::sin(time_ * 0.35f)), 560 + 4 * std::sin(time_ * 1.7f));
    // The MoveTo above keeps x within 450..670 (0.5 + 0.5 * sin spans 0..1, times 220) and y
    // within 4 of 560.
    lantern_->Update(dt);

    // A click fires at the mouse and pushes the next automatic burst 4 s away. Otherwise a burst
    // fires once time_ reaches nextFirework_ (first at 1 s). It lands at a random point with x in
    // 330..770 and y in 240..380, and the next one follows 2.5 to 4 s later.
    if (clicked) {
        firework_->FireAt(mouseX, mouseY);
        nextFirework_ = time_ + 4.0f;
    } else if (time_ >= nextFirework_) {
        firework_->FireAt(orb_->Random_Float(330, 770), orb_->Random_Float(240, 380));
        nextFirework_ = time_ + orb_->Random_Float(2.5f, 4.0f);
    }
    firework_->Update(dt);
}

void HelperScene::Render() {
    lantern_->Render();
    firework_->Render();
    // pulse swings between 1.6 and 2.0, scaling the 32-pixel beacon to about 51..64 pixels around
    // its centred hot spot.
    const float pulse = 1.8f + 0.2f * std::sin(time_ * 2.0f);
    beacon_->RenderEx(742, 520, 0, pulse);
    // Text is drawn last so it sits over the particles and the beacon.
    DrawText();
}

void HelperScene::DrawText() {
    // Title: centred, with a shadow, swaying a little about its centre.
    const char* title = "Wanderlorn \xB7 Harbour at Dusk";
    // sway stays within ±0.03 radians.
    const float sway = 0.03f * std::sin(time_ * 0.8f);
    title_->SetRotation(sway);
    // The shadow is drawn first, 2 pixels right and down, then the title over it; the rotation set
    // above holds for both calls.
    title_->SetColor(0xA0000000);
    title_->Render(402, 414, ORBTEXT_CENTER, title);
    title_->SetColor(0xFFF2B35B);
    title_->Render(400, 412, ORBTEXT_CENTER, title);

    // Story text wrapped into a box (Windows-1252: e acute, en dash, euro sign).
    Backdrop(orb_, 14, 452, 400, 112);
    story_->SetColor(0xFFFFF3D1);
    // printfb fills %d with 12 and wraps the text inside the box, left-aligned and vertically
    // centred.
    story_->printfb(24, 456, 380, 104, ORBTEXT_LEFT | ORBTEXT_MIDDLE,
                    "The lamplighter rows past the pier while the caf\xE9 lights come on \x96 somewhere a gull "
                    "laughs at the price of herring: %d \x80 a barrel.",
                    12);

    // Right-aligned and centred lines in the mono face; the counter sits in the bottom-right corner.
    mono_->SetColor(0xFFD8C08E);
    // Right and bottom alignment anchors the counter's bottom-right corner at (790, 590), 10 px
    // inside the 800x600 screen.
    mono_->printf(790, 590, ORBTEXT_RIGHT | ORBTEXT_BOTTOM, "fps %d", orb_->Timer_GetFPS());
    mono_->printf(560, 452, ORBTEXT_CENTER, "embers %d  sparks %d", lantern_->GetParticlesAlive(),
                  firework_->GetParticlesAlive());
    mono_->printf(790, 452, ORBTEXT_RIGHT, "frame %d", beacon_->GetFrame());

    // A label that runs down the right edge.
    mono_->SetRotation(kPi / 2);
    mono_->Render(792, 240, ORBTEXT_LEFT, "click for fireworks");
    // mono_ draws the counters again next frame, so its rotation must return to 0 or they would
    // come out rotated too.
    mono_->SetRotation(0);
}

}  // namespace demo
