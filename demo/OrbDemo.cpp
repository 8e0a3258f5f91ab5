// orb-demo: the engine's drawing features on one animated dusk-harbour screen.
//   orb-demo [--windowed] [--script FILE] [--fixed-dt SECONDS] [--help]
// Click to release a swarm of lamp sparks; Escape quits; Alt+Enter switches window and full screen.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "DemoHelpers.h"
#include "DemoTextures.h"
#include "engine/EngineControl.h"
#include "engine/Orb.h"

namespace {

// The screen size used for the sky width and for wrapping fireflies.
constexpr float kW = 800, kH = 600;
constexpr float kPi = 3.14159265f;

// These are globals because the engine calls Frame and Render through plain function pointers that
// carry no context.
ORB* g_orb = nullptr;
demo::Textures g_tex;
// The off-screen 128x128 target stays 0 if creation fails, and every use checks for that.
HTARGET g_target = 0;
float g_time = 0;

struct Firefly {
    // phase offsets each fly's blinking and sideways wobble.
    float x, y, vx, vy, phase;
};
struct Spark {
    // life falls from 1 at 0.8 per second, so a spark lasts 1.25 s.
    float x, y, vx, vy, life;
};
std::vector<Firefly> g_flies;
std::vector<Spark> g_sparks;
std::unique_ptr<demo::HelperScene> g_helpers;  // fonts, animation and particle systems

// Builds an axis-aligned quad with corners clockwise from top-left and UVs covering the texture
// once. tx2/ty2 get the same 0..1 values for the second texture that DrawMasked sets.
orbQuad Quad(float x, float y, float w, float h, HTEXTURE tex, int blend, std::uint32_t col) {
    orbQuad q;
    q.tex = tex;
    q.blend = blend;
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].z = 0.5f;
        q.v[i].col = col;
        q.v[i].tx = q.v[i].tx2 = us[i];
        q.v[i].ty = q.v[i].ty2 = vs[i];
    }
    return q;
}

// An untextured quad with one colour at the top and another at the bottom.
void Gradient(float x, float y, float w, float h, std::uint32_t top, std::uint32_t bottom) {
    orbQuad q = Quad(x, y, w, h, 0, BLEND_DEFAULT, top);
    // Corners 2 and 3 are the bottom ones.
    q.v[2].col = q.v[3].col = bottom;
    g_orb->Gfx_RenderQuad(&q);
}

void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, std::uint32_t c0, std::uint32_t c1,
              std::uint32_t c2, int blend = BLEND_DEFAULT) {
    orbTriple t;
    t.blend = blend;
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    const std::uint32_t cs[3] = {c0, c1, c2};
    for (int i = 0; i < 3; ++i) {
        t.v[i].x = xs[i];
        t.v[i].y = ys[i];
        t.v[i].z = 0.5f;
        t.v[i].col = cs[i];
    }
    g_orb->Gfx_RenderTriple(&t);
}

void Panel(float x, float y, float w, float h) {
    Gradient(x + 4, y + 5, w, h, 0x592B1E16, 0x592B1E16);  // soft shadow to the lower right
    // The fill covers the offset shadow, and the rim lines drawn after it cover the fill's edge.
    Gradient(x, y, w, h, 0xE01F2A38, 0xE02B1E16);
    const std::uint32_t rim = 0xFFC9A227;
    g_orb->Gfx_RenderLine(x, y, x + w, y, rim);
    g_orb->Gfx_RenderLine(x + w, y, x + w, y + h, rim);
    g_orb->Gfx_RenderLine(x + w, y + h, x, y + h, rim);
    g_orb->Gfx_RenderLine(x, y + h, x, y, rim);
}

// Back to front: sky gradients, hills, warehouses with lit windows, water, then reflections on the
// water.
void DrawSky() {
    Gradient(0, 0, kW, 260, 0xFF1F2A38, 0xFF34507A);
    Gradient(0, 260, kW, 170, 0xFF34507A, 0xFFF2B35B);  // last light over the sea
    // Harbour silhouette: hills and warehouse roofs in ink brown.
    const std::uint32_t ink = 0xFF2B1E16, night = 0xFF1F2A38;
    Triangle(0, 430, 180, 330, 360, 430, night, ink, night);
    Triangle(300, 430, 520, 350, 760, 430, night, ink, night);
    for (int i = 0; i < 6; ++i) {
        // Warehouse heights cycle through 40, 55 and 70 with i % 3, and the warehouses stand 125
        // px apart from x = 40.
        const float x = 40.0f + i * 125.0f, h = 40.0f + 15.0f * static_cast<float>(i % 3);
        Gradient(x, 430 - h, 70, h, ink, ink);
        Triangle(x - 6, 430 - h, x + 35, 430 - h - 24, x + 76, 430 - h, ink, ink, ink);
        orbQuad window = Quad(x + 28, 430 - h + 12, 14, 14, g_tex.glow, BLEND_COLORMUL | BLEND_ALPHABLEND, 0xFFFFD98A);
        g_orb->Gfx_RenderQuad(&window);
    }
    // Water with moving lamp reflections drawn as lines.
    Gradient(0, 430, kW, 170, 0xFF4F76A8, 0xFF1F2A38);
    for (int i = 0; i < 60; ++i) {
        const float y = 440.0f + static_cast<float>(i) * 2.6f;
        const float x = 120.0f + 560.0f * (0.5f + 0.5f * std::sin(i * 1.7f + g_time * 0.8f));
        const float len = 20.0f + 30.0f * (0.5f + 0.5f * std::sin(i * 0.9f + g_time));
        g_orb->Gfx_RenderLine(x - len, y, x + len, y, ARGB(150 - i * 2, 255, 217, 138));
    }
}

void DrawBlendModes() {
    Panel(20, 20, 370, 120);
    orbQuad wood = Quad(30, 30, 350, 100, g_tex.wood, BLEND_DEFAULT, 0xFFFFFFFF);
    for (int i = 0; i < 4; ++i)
        wood.v[i].tx *= 5.0f, wood.v[i].ty *= 1.4f;  // texture wrap
    g_orb->Gfx_RenderQuad(&wood);
    const int modes[5] = {
        BLEND_COLORMUL | BLEND_ALPHABLEND,
        BLEND_COLORADD | BLEND_ALPHABLEND,
        BLEND_COLORMUL | BLEND_ALPHAADD,
        BLEND_COLORADD | BLEND_ALPHAADD,
        BLEND_EXPLICIT | BLEND_SRC_DESTCOLOR | BLEND_DST_ZERO,  // multiply with what is below
    };
    const std::uint32_t colours[5] = {0xFFF2B35B, 0xFF8C5A33, 0xFFFFD98A, 0xFF34507A, 0xFF8FB3D9};
    for (int i = 0; i < 5; ++i) {
        // pulse in -4..4 grows each quad about its centre: the corner moves by -pulse and the size
        // by 2 * pulse, so a 64-pixel quad spans 56..72.
        const float pulse = 4.0f * std::sin(g_time * 2.0f + static_cast<float>(i));
        orbQuad q = Quad(38.0f + i * 69.0f - pulse, 46.0f - pulse, 64 + 2 * pulse, 64 + 2 * pulse,
                         i == 4 ? g_tex.mask : g_tex.glow, modes[i], colours[i]);
        g_orb->Gfx_RenderQuad(&q);
    }
}

void DrawMasked() {
    Panel(410, 20, 150, 150);
    orbQuad q = Quad(420, 30, 130, 130, g_tex.wood, BLEND_DEFAULT, 0xFFFFFFFF);
    // The mask is the second texture, and its offsets slide it over the wood by up to ±0.25.
    q.tex2 = g_tex.mask;
    q.tex2_ox = 0.25f * std::sin(g_time * 1.3f);  // the round window wanders over the planks
    q.tex2_oy = 0.25f * std::cos(g_time * 0.9f);
    g_orb->Gfx_RenderQuad(&q);
}

// Called before the main scene in Render, so the target is filled before DrawTargetBack samples
// it. Nothing is drawn if there is no target or its scene can't begin.
void RenderTarget() {
    if (!g_target || !g_orb->Gfx_BeginScene(g_target))
        return;
    g_orb->Gfx_Clear(0xFF2B1E16);
    const float c = 64;
    for (int i = 0; i < 12; ++i) {
        // Twelve slices of pi/6 make one full wheel turning around (64, 64), with two alternating
        // colours and a light centre vertex.
        const float a0 = g_time + i * kPi / 6, a1 = a0 + kPi / 6;
        const std::uint32_t col = i % 2 ? 0xFFC9A227 : 0xFFA8322D;
        Triangle(c, c, c + 60 * std::cos(a0), c + 60 * std::sin(a0), c + 60 * std::cos(a1), c + 60 * std::sin(a1),
                 0xFFFFF3D1, col, col);
    }
    orbQuad lamp = Quad(c - 16, c - 16, 32, 32, g_tex.lantern, BLEND_DEFAULT, 0xFFFFFFFF);
    g_orb->Gfx_RenderQuad(&lamp);
    g_orb->Gfx_EndScene();
}

void DrawTargetBack() {
    Panel(580, 20, 200, 150);
    if (!g_target)
        return;
    const float cx = 680, cy = 95, r = 56 + 4 * std::sin(g_time);
    // A zero-size quad is built only for its 0..1 UVs and the target texture; the loop sets the
    // corners.
    orbQuad q = Quad(0, 0, 0, 0, g_orb->Target_GetTexture(g_target), BLEND_DEFAULT, 0xFFFFFFFF);
    const float w = static_cast<float>(g_orb->Texture_GetWidth(q.tex)),
                h = static_cast<float>(g_orb->Texture_GetHeight(q.tex));
    for (int i = 0; i < 4; ++i) {
        // Corners sit at -135°, -45°, 45° and 135° plus a small wobble. r * sqrt(2) is the
        // half-diagonal, so the square's half-side is r (52..60).
        const float a = 0.2f * std::sin(g_time * 0.7f) + kPi * (-0.75f + 0.5f * static_cast<float>(i));
        q.v[i].x = cx + r * std::sqrt(2.0f) * std::cos(a);
        q.v[i].y = cy + r * std::sqrt(2.0f) * std::sin(a);
        // Only the 128x128 area that was drawn is shown; a texture 256 wide, for example, gives a
        // largest tx of 0.5.
        q.v[i].tx *= w > 0 ? 128.0f / w : 1.0f;
        q.v[i].ty *= h > 0 ? 128.0f / h : 1.0f;
    }
    g_orb->Gfx_RenderQuad(&q);
}

void DrawLinesAndTriangles() {
    Panel(20, 170, 260, 230);
    const float cx = 150, cy = 285;
    for (int i = 0; i < 7; ++i) {  // a compass rose of triangles
        const float a = g_time * 0.4f + i * 2 * kPi / 7;
        Triangle(cx, cy, cx + 95 * std::cos(a), cy + 95 * std::sin(a), cx + 30 * std::cos(a + 0.45f),
                 cy + 30 * std::sin(a + 0.45f), 0xFFFFF3D1, 0xFFC9A227, 0xFF8C5A33);
    }
    for (int i = 0; i < 48; ++i) {  // and a ring of rays
        const float a = -g_time * 0.6f + i * 2 * kPi / 48;
        g_orb->Gfx_RenderLine(cx + 100 * std::cos(a), cy + 100 * std::sin(a), cx + 108 * std::cos(a),
                              cy + 108 * std::sin(a), i % 4 ? 0xFFD8C08E : 0xFFFFD98A);
    }
}

void DrawClippedField() {
    Panel(300, 190, 480, 210);
    // Clips to the panel's inner rectangle, 5 px inside, and the call with no arguments afterwards
    // restores clipping for everything drawn later.
    g_orb->Gfx_SetClipping(305, 195, 470, 200);
    for (int i = 0; i < 40; ++i) {
        const float speed = 30.0f + static_cast<float>(i % 7) * 12.0f;
        // x wraps over 260..820, wider than the clip, so lanterns slide in and out past the clip
        // edges.
        const float x = std::fmod(static_cast<float>(i) * 97.0f + g_time * speed, 560.0f) + 260.0f;
        const float y = 200.0f + std::fmod(static_cast<float>(i) * 53.0f, 190.0f) + 6 * std::sin(g_time + i);
        // The 64-pixel glow, shifted by -16, is centred on the 32-pixel lantern at (x + 16, y +
        // 16).
        orbQuad glow = Quad(x - 16, y - 16, 64, 64, g_tex.glow, BLEND_COLORMUL | BLEND_ALPHAADD, 0x60F2B35B);
        g_orb->Gfx_RenderQuad(&glow);
        orbQuad lamp = Quad(x, y, 32, 32, g_tex.lantern, BLEND_DEFAULT, 0xFFFFFFFF);
        g_orb->Gfx_RenderQuad(&lamp);
    }
    g_orb->Gfx_SetClipping();
}

void DrawFireflies() {
    for (const Firefly& f : g_flies) {
        // a spans 0..1, so alpha blinks between 60 and 255.
        const float a = 0.5f + 0.5f * std::sin(g_time * 3.0f + f.phase);
        orbQuad q = Quad(f.x - 8, f.y - 8, 16, 16, g_tex.glow, BLEND_COLORMUL | BLEND_ALPHAADD,
                         ARGB(static_cast<std::uint32_t>(60 + 195 * a), 255, 217, 138));
        g_orb->Gfx_RenderQuad(&q);
    }
    for (const Spark& s : g_sparks) {
        // Sparks shrink from 26 px to 6 px and fade as life falls.
        const float size = 6 + 20 * s.life;
        orbQuad q = Quad(s.x - size / 2, s.y - size / 2, size, size, g_tex.glow, BLEND_COLORMUL | BLEND_ALPHAADD,
                         ARGB(static_cast<std::uint32_t>(255 * s.life), 242, 179, 91));
        g_orb->Gfx_RenderQuad(&q);
    }
}

bool Frame() {
    // With --fixed-dt, EngineControl sets the delta this timer returns.
    const float dt = g_orb->Timer_GetDelta();
    g_time += dt;
    if (g_orb->Input_KeyDown(ORBK_ESCAPE))
        return true;
    // While the left button reports down, 40 sparks are added at the mouse, in random directions
    // at 40..220 px/s.
    if (g_orb->Input_KeyDown(ORBK_LBUTTON)) {
        float mx = 0, my = 0;
        g_orb->Input_GetMousePos(&mx, &my);
        for (int i = 0; i < 40; ++i) {
            const float a = g_orb->Random_Float(0, 2 * kPi), v = g_orb->Random_Float(40, 220);
            g_sparks.push_back({mx, my, v * std::cos(a), v * std::sin(a), 1.0f});
        }
    }
    for (Firefly& f : g_flies) {
        f.x += f.vx * dt + 10 * std::sin(g_time + f.phase) * dt;
        f.y += f.vy * dt;
        // Wrapping by kW + 20 keeps a 10 px margin on each side; a fly leaving at x = -10.5
        // re-enters at 809.5.
        if (f.x < -10)
            f.x += kW + 20;
        if (f.x > kW + 10)
            f.x -= kW + 20;
        if (f.y < -10)
            f.y += kH + 20;
        if (f.y > kH + 10)
            f.y -= kH + 20;
    }
    for (Spark& s : g_sparks) {
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        // Gravity adds 120 px/s² downward.
        s.vy += 120 * dt;
        s.life -= dt * 0.8f;
    }
    // Sparks are removed after the update loop, so none is erased while it is being iterated.
    std::erase_if(g_sparks, [](const Spark& s) { return s.life <= 0; });
    // The scene exists only between its creation in main and its reset after the loop ends.
    if (g_helpers) {
        float mx = 0, my = 0;
        g_orb->Input_GetMousePos(&mx, &my);
        // The same button state also fires the helper scene's firework at the mouse.
        g_helpers->Update(dt, g_orb->Input_KeyDown(ORBK_LBUTTON), mx, my);
    }
    return false;
}

bool Render() {
    // The target is drawn outside the main BeginScene/EndScene pair.
    RenderTarget();
    if (!g_orb->Gfx_BeginScene())
        return false;
    g_orb->Gfx_Clear(0xFF1F2A38);
    // Drawing runs back to front, and the helper scene comes last so its text and particles cover
    // the rest.
    DrawSky();
    DrawBlendModes();
    DrawMasked();
    DrawTargetBack();
    DrawLinesAndTriangles();
    DrawClippedField();
    DrawFireflies();
    if (g_helpers)
        g_helpers->Render();
    g_orb->Gfx_EndScene();
    return false;
}

const char* const kUsage =
    "usage: orb-demo [--windowed] [--script FILE] [--fixed-dt SECONDS] [--help]\n"
    "  --windowed          open in a window (default: full screen)\n"
    "  --script FILE       drive the demo with scripted input (see the README's key names)\n"
    "  --fixed-dt SECONDS  every frame lasts this long (0 < SECONDS <= 1)\n"
    "  --help              print this text and exit\n"
    "controls:\n"
    "  left click          release a swarm of lamp sparks and a firework where you click\n"
    "  Alt+Enter           switch between window and full screen\n"
    "  Escape              quit\n";

}  // namespace

int main(int argc, char** argv) {
    bool windowed = false;
    const char* script = nullptr;
    float fixedDt = 0;
    // --script and --fixed-dt take the next argument. Given last without one, either falls through
    // to the unknown-option error.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed") == 0) {
            windowed = true;
        } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else if (std::strcmp(argv[i], "--fixed-dt") == 0 && i + 1 < argc) {
            fixedDt = std::strtof(argv[++i], nullptr);
            // Negated so that a NaN from strtof, which fails every comparison, is refused as well;
            // text that isn't a number parses as 0 and is refused too.
            if (!(fixedDt > 0 && fixedDt <= 1)) {
                std::fprintf(stderr, "orb-demo: --fixed-dt needs seconds between 0 and 1\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "orb-demo: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }

    g_orb = orbCreate(ORB_VERSION);
    g_orb->System_SetState(ORB_TITLE, "Wanderlorn engine demo");
    g_orb->System_SetState(ORB_WINDOWED, windowed);
    g_orb->System_SetState(ORB_USESOUND, false);
    // The splash screen is skipped in scripted runs.
    g_orb->System_SetState(ORB_SHOWSPLASH, script == nullptr);
    g_orb->System_SetState(ORB_HIDEMOUSE, false);
    g_orb->System_SetState(ORB_FPS, ORBFPS_VSYNC);
    g_orb->System_SetState(ORB_FRAMEFUNC, &Frame);
    g_orb->System_SetState(ORB_RENDERFUNC, &Render);
    if (!g_orb->System_Initiate()) {
        std::fprintf(stderr, "orb-demo: %s\n", g_orb->System_GetErrorMessage());
        g_orb->Release();
        return 1;
    }
    // A script that fails to load ends the run, shutting down the engine that was already
    // initiated.
    if (script && !EngineControl::LoadScript(script)) {
        g_orb->System_Shutdown();
        g_orb->Release();
        return 1;
    }
    if (fixedDt > 0)
        EngineControl::SetFixedDelta(fixedDt);

    // Resources are made after initiation and released after System_Start returns, in the order
    // helper scene, target, textures, before shutdown.
    g_tex = demo::MakeTextures(g_orb);
    g_target = g_orb->Target_Create(128, 128, false);
    // A fixed seed gives the same 150 fireflies on every run.
    g_orb->Random_Seed(1930);
    for (int i = 0; i < 150; ++i) {
        g_flies.push_back({g_orb->Random_Float(0, kW), g_orb->Random_Float(0, kH), g_orb->Random_Float(-25, 25),
                           g_orb->Random_Float(-12, 4), g_orb->Random_Float(0, 2 * kPi)});
    }

    // HelperScene borrows g_tex.glow, so it is reset before FreeTextures.
    g_helpers = std::make_unique<demo::HelperScene>(g_orb, g_tex.glow);

    // Runs Frame and Render each frame until Frame returns true on Escape.
    g_orb->System_Start();

    g_helpers.reset();
    if (g_target)
        g_orb->Target_Free(g_target);
    demo::FreeTextures(g_orb, g_tex);
    g_orb->System_Shutdown();
    g_orb->Release();
    return 0;
}
