// Quads benchmark: N alpha-blended 32x32 textured quads a frame at random positions, one texture,
// drawn three ways in the same window: through the engine (Gfx_RenderQuad), through SDL_Renderer
// (SDL_RenderGeometry on its opengl driver with batching), and through a minimal hand-written GL 3.3
// batch (the floor of what the machine can do). Every way renders the same number of frames: the
// engine's count after at least 200 frames and 3 seconds.
//
// Usage: quads [N ...]   (default: 1000 10000). Run under Xvfb for the reference figures.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Orb.h"

namespace {

// The 800 by 600 window size is also built into the hand-written vertex shader, which maps pixels
// with / 400 and / 300.
constexpr int kW = 800, kH = 600, kSize = 32;
constexpr int kMinFrames = 200;
constexpr double kMinSeconds = 3.0;
// Positions holds kPositionSets * N quads, and frame f uses set f % kPositionSets. This way frames
// differ while no random numbers are drawn during timing.
constexpr int kPositionSets = 8;  // frames cycle through this many position sets

using Clock = std::chrono::steady_clock;

// 32x32 soft disc: opaque centre, transparent corners (0xAARRGGBB).
std::vector<std::uint32_t> MakeSprite() {
    // Pixels are 0xAARRGGBB, the layout that Texture_Lock, SDL_PIXELFORMAT_ARGB8888 and GL_BGRA
    // with GL_UNSIGNED_INT_8_8_8_8_REV all take.
    std::vector<std::uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            // d is the distance from the centre over a radius of 16. At pixel (15,15), d =
            // sqrt(0.5) / 16 ≈ 0.044, giving alpha 254; at corner (0,0), d ≈ 1.37, giving alpha 0.
            const float d = std::sqrt(dx * dx + dy * dy) / 16.0f;
            const auto a = static_cast<std::uint32_t>(d >= 1.0f ? 0.0f : 255.0f * (1.0f - d * d));
            // Red and green are x * 8 and y * 8, at most 31 * 8 = 248, so each fits its byte.
            px[y * kSize + x] = (a << 24) | (static_cast<std::uint32_t>(x * 8) << 16) |
                                (static_cast<std::uint32_t>(y * 8) << 8) | 0xC0u;
        }
    return px;
}

struct Positions {
    std::vector<float> x, y;
    std::vector<std::uint32_t> col;
};

// A fixed seed of 12345 gives the same quads on every run and for all three ways, so their figures
// are comparable.
Positions MakePositions(int n) {
    Positions p;
    std::uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        // The low 8 bits are dropped, so only the upper bits of the state are used.
        return s >> 8;
    };
    const int total = n * kPositionSets;
    p.x.resize(total);
    p.y.resize(total);
    p.col.resize(total);
    for (int i = 0; i < total; ++i) {
        // Values range from 0 to kW - kSize - 1, so a 32-pixel quad always stays inside the
        // window.
        p.x[i] = static_cast<float>(next() % (kW - kSize));
        p.y[i] = static_cast<float>(next() % (kH - kSize));
        // Alpha is fixed at 0xC0, and ORing 0x404040 keeps each colour channel at 0x40 or above.
        p.col[i] = 0xC0000000u | (next() & 0x00FFFFFFu) | 0x00404040u;
    }
    return p;
}

// ---- The engine --------------------------------------------------------------------------------

struct EngineWay {
    ORB* orb = nullptr;
    HTEXTURE tex = 0;
    SDL_Window* window = nullptr;
    SDL_GLContext ctx = nullptr;
    orbQuad q;

    // tex must be set before this call, since it is copied into q here. Only the positions and
    // colours change per frame.
    void Setup() {
        q.tex = tex;
        q.blend = BLEND_DEFAULT;
        // The texture corners follow the vertex order Frame uses: top-left, top-right,
        // bottom-right, bottom-left.
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            q.v[k].z = 0.5f;
            q.v[k].tx = uv[k][0];
            q.v[k].ty = uv[k][1];
        }
    }
    // Makes the engine's own context current again after the other ways have made theirs current.
    void Activate() { SDL_GL_MakeCurrent(window, ctx); }
    void Frame(const Positions& p, int n, int f) {
        SDL_PumpEvents();
        // A frame whose BeginScene fails draws nothing but still counts in the timed loop.
        if (!orb->Gfx_BeginScene(0))
            return;
        orb->Gfx_Clear(0xFF202830);
        // Chooses the position set; for example, f = 11 and n = 1000 gives base (11 % 8) * 1000 =
        // 3000.
        const int base = (f % kPositionSets) * n;
        for (int i = 0; i < n; ++i) {
            const float x = p.x[base + i], y = p.y[base + i];
            const std::uint32_t c = p.col[base + i];
            q.v[0].x = x, q.v[0].y = y;
            q.v[1].x = x + kSize, q.v[1].y = y;
            q.v[2].x = x + kSize, q.v[2].y = y + kSize;
            q.v[3].x = x, q.v[3].y = y + kSize;
            q.v[0].col = q.v[1].col = q.v[2].col = q.v[3].col = c;
            orb->Gfx_RenderQuad(&q);
        }
        orb->Gfx_EndScene();
    }
    // glFinish waits for the GPU to finish the current context's work, so RunChunk's times include
    // the drawing, not just submission.
    void Finish() { glFinish(); }
};

// ---- SDL_Renderer ------------------------------------------------------------------------------

struct SdlWay {
    SDL_Renderer* r = nullptr;
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;

    // Call this after the engine has created its window, with maxN the largest N to be run. The
    // vertex and index arrays are sized once for it.
    bool Setup(SDL_Window* window, const std::vector<std::uint32_t>& sprite, int maxN) {
        // The opengl driver wants a compatibility context; asking for exactly what it wants keeps SDL
        // from recreating the window under the other contexts.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!r) {
            std::fprintf(stderr, "quads: SDL_CreateRenderer failed: %s\n", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        if (std::string(info.name) != "opengl")
            std::fprintf(stderr, "quads: SDL renderer is %s\n", info.name);
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        SDL_UpdateTexture(tex, nullptr, sprite.data(), kSize * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        verts.resize(static_cast<std::size_t>(maxN) * 4);
        idx.resize(static_cast<std::size_t>(maxN) * 6);
        for (int i = 0; i < maxN; ++i) {
            const int b = 4 * i;
            // Each quad is two triangles over its four vertices; for example, i = 2 gives 8, 9,
            // 10, 10, 11, 8. A smaller n uses a prefix of the same array.
            const int q[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(q, q + 6, idx.begin() + 6 * i);
        }
        return true;
    }
    void Activate() {}  // SDL makes its own context current
    void Frame(const Positions& p, int n, int f) {
        SDL_PumpEvents();
        SDL_SetRenderDrawColor(r, 0x20, 0x28, 0x30, 0xFF);
        SDL_RenderClear(r);
        const int base = (f % kPositionSets) * n;
        for (int i = 0; i < n; ++i) {
            const float x = p.x[base + i], y = p.y[base + i];
            const std::uint32_t c = p.col[base + i];
            // The 0xAARRGGBB colour is split into bytes by shifting and truncating to Uint8.
            const SDL_Color col{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                                static_cast<Uint8>(c >> 24)};
            SDL_Vertex* v = &verts[static_cast<std::size_t>(i) * 4];
            v[0] = {{x, y}, col, {0, 0}};
            v[1] = {{x + kSize, y}, col, {1, 0}};
            v[2] = {{x + kSize, y + kSize}, col, {1, 1}};
            v[3] = {{x, y + kSize}, col, {0, 1}};
        }
        // One call submits all n quads, using the first n * 4 vertices and n * 6 indices.
        SDL_RenderGeometry(r, tex, verts.data(), n * 4, idx.data(), n * 6);
        SDL_RenderPresent(r);
    }
    void Finish() {
        // With batching on, SDL can hold draw commands back. Flushing them first means glFinish
        // waits for all of this way's work.
        SDL_RenderFlush(r);
        glFinish();
    }
    // The texture is destroyed before its renderer. Null checks cover a Setup that failed or never
    // ran.
    void Teardown() {
        if (tex)
            SDL_DestroyTexture(tex);
        if (r)
            SDL_DestroyRenderer(r);
    }
};

// ---- Hand-written GL 3.3 -----------------------------------------------------------------------

GLuint Shader(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

struct RawGlWay {
    struct Vertex {
        float x, y;
        std::uint32_t col;
        float u, v;
    };
    SDL_Window* window = nullptr;
    SDL_GLContext ctx = nullptr;
    GLuint prog = 0, vao = 0, vbo = 0, ibo = 0, tex = 0;
    std::vector<Vertex> verts;

    // Creates a separate GL 3.3 core context on the engine's window. Frame depends on the program,
    // VAO and texture bound here staying bound in that context.
    bool Setup(SDL_Window* w, const std::vector<std::uint32_t>& sprite, int maxN) {
        window = w;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        ctx = SDL_GL_CreateContext(window);
        if (!ctx) {
            std::fprintf(stderr, "quads: GL 3.3 context failed: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, ctx);
        // A swap interval of 0 keeps swaps from waiting for vertical sync, so the frame rate is
        // not capped.
        SDL_GL_SetSwapInterval(0);
        const char* vs =
            "#version 330 core\n"
            "layout(location=0) in vec2 aPos; layout(location=1) in vec4 aCol; layout(location=2) in vec2 aUv;\n"
            "out vec4 vCol; out vec2 vUv;\n"
            "void main() { gl_Position = vec4(aPos.x / 400.0 - 1.0, 1.0 - aPos.y / 300.0, 0.0, 1.0);"
            " vCol = aCol; vUv = aUv; }\n";
        const char* fs =
            "#version 330 core\n"
            "in vec4 vCol; in vec2 vUv; uniform sampler2D uTex; out vec4 o;\n"
            "void main() { o = texture(uTex, vUv) * vCol; }\n";
        prog = glCreateProgram();
        GLuint v = Shader(GL_VERTEX_SHADER, vs), f = Shader(GL_FRAGMENT_SHADER, fs);
        glAttachShader(prog, v);
        glAttachShader(prog, f);
        glLinkProgram(prog);
        glDeleteShader(v);
        glDeleteShader(f);
        glUseProgram(prog);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The element buffer is bound while the VAO is bound, so the VAO records it and
        // glDrawElements in Frame finds it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        std::vector<std::uint32_t> idx(static_cast<std::size_t>(maxN) * 6);
        for (int i = 0; i < maxN; ++i) {
            const std::uint32_t b = 4u * static_cast<std::uint32_t>(i);
            const std::uint32_t q[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(q, q + 6, idx.begin() + 6 * i);
        }
        // Indices are 32-bit, hence idx.size() * 4 bytes. They are uploaded once, since they
        // depend only on maxN.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        // A size of GL_BGRA reads the packed 0xAARRGGBB word in B, G, R, A byte order; on a
        // little-endian machine this gives the right channels, normalised to 0..1.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(8));
        // The offsets 0, 8 and 12 are x, y at 0, col at 8 and u, v at 12 in the 20-byte Vertex.
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, sprite.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Same blending as the soft-edged quads in the other ways: source alpha over one minus
        // source alpha.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kW, kH);
        verts.resize(static_cast<std::size_t>(maxN) * 4);
        return true;
    }
    void Activate() { SDL_GL_MakeCurrent(window, ctx); }
    void Frame(const Positions& p, int n, int fr) {
        SDL_PumpEvents();
        glClearColor(0x20 / 255.0f, 0x28 / 255.0f, 0x30 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const int base = (fr % kPositionSets) * n;
        for (int i = 0; i < n; ++i) {
            const float x = p.x[base + i], y = p.y[base + i];
            const std::uint32_t c = p.col[base + i];
            Vertex* q = &verts[static_cast<std::size_t>(i) * 4];
            q[0] = {x, y, c, 0, 0};
            q[1] = {x + kSize, y, c, 1, 0};
            q[2] = {x + kSize, y + kSize, c, 1, 1};
            q[3] = {x, y + kSize, c, 0, 1};
        }
        const auto bytes = static_cast<GLsizeiptr>(static_cast<std::size_t>(n) * 4 * sizeof(Vertex));
        // A fresh store of the same size lets the driver avoid waiting for the last frame's draw
        // to finish reading the buffer before the new vertices are written.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, verts.data());
        // Draws n quads from the start of the index buffer, which holds maxN quads.
        glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(window);
    }
    void Finish() { glFinish(); }
    // The context must be current for GL deletes to act on its objects. It is released from the
    // window before being destroyed.
    void Teardown() {
        if (!ctx)
            return;
        SDL_GL_MakeCurrent(window, ctx);
        glDeleteTextures(1, &tex);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(prog);
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(ctx);
    }
};

// Wall and CPU seconds of a run of frames of one way.
struct Timing {
    // These fields add up over all rounds of one way for one N.
    double wall = 0, cpu = 0;
};

// Process CPU time; it shows how much of a frame is spent on the CPU next to the wall time.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class Way>
void RunChunk(Way& way, const Positions& p, int n, int first, int count, Timing& t) {
    // One untimed frame and a finish absorb the cost of switching context, so the chunk starts
    // with no leftover GPU work. The first frame's positions are drawn again inside the timed
    // loop.
    way.Activate();
    way.Frame(p, n, first);  // settles the context switch outside the timing
    way.Finish();
    const auto t0 = Clock::now();
    const double c0 = CpuSeconds();
    for (int f = 0; f < count; ++f)
        way.Frame(p, n, first + f);
    // Finishing inside the timed span charges the chunk with all GPU work it queued.
    way.Finish();
    t.wall += std::chrono::duration<double>(Clock::now() - t0).count();
    t.cpu += CpuSeconds() - c0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000};

    ORB* orb = orbCreate(ORB_VERSION);
    if (!orb)
        return 1;
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    orb->System_SetState(ORB_HIDEMOUSE, false);
    orb->System_SetState(ORB_SCREENWIDTH, kW);
    orb->System_SetState(ORB_SCREENHEIGHT, kH);
    orb->System_SetState(ORB_FPS, ORBFPS_UNLIMITED);
    orb->System_SetState(ORB_TITLE, "quads");
    if (!orb->System_Initiate()) {
        std::fprintf(stderr, "quads: %s\n", orb->System_GetErrorMessage());
        orb->Release();
        return 1;
    }
    // The engine's window handle is used as the SDL window that the other two ways render into.
    auto* window = static_cast<SDL_Window*>(orb->System_GetState(ORB_HWND));
    // Taken right after System_Initiate, before the other ways create contexts, so this is the
    // engine's context. It is restored at the end.
    SDL_GLContext engineCtx = SDL_GL_GetCurrentContext();

    const std::vector<std::uint32_t> sprite = MakeSprite();
    HTEXTURE tex = orb->Texture_Create(kSize, kSize);
    // The engine texture gets the same pixels the other ways upload, so all three draw the same
    // picture.
    if (std::uint32_t* px = orb->Texture_Lock(tex, false)) {
        std::copy(sprite.begin(), sprite.end(), px);
        orb->Texture_Unlock(tex);
    }

    EngineWay engine;
    engine.orb = orb;
    engine.tex = tex;
    engine.window = window;
    engine.ctx = engineCtx;
    engine.Setup();
    int maxN = 0;
    for (int n : sizes)
        maxN = std::max(maxN, n);
    SdlWay sdl;
    RawGlWay raw;
    // The && means the GL way is set up only if SDL_Renderer succeeded. When either fails, no size
    // runs, and Teardown's guards handle what was never created.
    const bool ok = sdl.Setup(window, sprite, maxN) && raw.Setup(window, sprite, maxN);

    for (int n : sizes) {
        if (!ok)
            break;
        const Positions p = MakePositions(n);
        // The frame count: the engine's rate over a short calibration, enough for 3 s and 200 frames.
        Timing cal;
        // Calibrates on 20 engine frames.
        RunChunk(engine, p, n, 0, 20, cal);
        // For example, 20 frames in 0.1 s gives 3 * 20 / 0.1 = 600 frames, about 3 s at that rate.
        // At 0.5 s it gives 120, which is raised to 200.
        const int frames = std::max(kMinFrames, static_cast<int>(kMinSeconds * 20 / cal.wall));
        // Interleave the three ways in rounds so that a change in machine load hits all of them alike.
        Timing te, ts, tr;
        const int rounds = 5;
        for (int r = 0; r < rounds; ++r) {
            // Integer division splits frames exactly over the rounds. For 603 frames, rounds start
            // at 0, 120, 241, 361 and 482 with 120, 121, 120, 121 and 121 frames.
            const int first = r * frames / rounds, count = (r + 1) * frames / rounds - first;
            RunChunk(engine, p, n, first, count, te);
            RunChunk(sdl, p, n, first, count, ts);
            RunChunk(raw, p, n, first, count, tr);
        }
        // Every way ran the same frame count, so these rates are directly comparable. A ratio
        // above 1 means the engine was faster.
        const double fe = frames / te.wall, fs = frames / ts.wall, fr = frames / tr.wall;
        std::fprintf(stderr, "quads N=%d frames=%d cpu_ms_per_frame engine=%.2f sdl=%.2f rawgl=%.2f\n", n, frames,
                     1000 * te.cpu / frames, 1000 * ts.cpu / frames, 1000 * tr.cpu / frames);
        std::printf("quads N=%d engine_fps=%.1f sdl_fps=%.1f rawgl_fps=%.1f engine_vs_sdl=%.2f engine_vs_rawgl=%.2f\n",
                    n, fe, fs, fr, fe / fs, fe / fr);
        // Flushing shows each N's result right away, even when stdout goes to a pipe.
        std::fflush(stdout);
    }
    sdl.Teardown();
    raw.Teardown();
    // The engine's context is current again before it frees its texture and releases itself, so
    // its GL calls act on its own objects.
    SDL_GL_MakeCurrent(window, engineCtx);
    orb->Texture_Free(tex);
    orb->Release();
    return ok ? 0 : 1;
}
