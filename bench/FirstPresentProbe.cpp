// Preloaded into the game by bench/startup.py: notes when frames reach the screen. It wraps
// SDL_GL_SwapWindow and, at its first call, writes CLOCK_MONOTONIC in nanoseconds to the file named by
// WANDERLORN_PROBE_FILE. With WANDERLORN_PROBE_FRAMES set it also keeps the time of every presented
// frame and writes them, one a line, to that file when the program ends. With WANDERLORN_PROBE_WINDOW
// set it wraps SDL_CreateWindow too and writes the moment the window exists to that file
// (bench/level.py). The game itself is not changed for the measurement.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A plain array: it is still there when the program's own objects are gone and the frames are written.
constexpr std::size_t kMaxFrames = 1 << 20;
long long frames[kMaxFrames];
std::size_t frameCount = 0;

__attribute__((destructor)) void WriteFrames() {
    const char* path = std::getenv("WANDERLORN_PROBE_FRAMES");
    if (!path) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
        for (std::size_t i = 0; i < frameCount; ++i) {
            std::fprintf(file, "%lld\n", frames[i]);
        }
        std::fclose(file);
    }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool noted = false;
    static const bool everyFrame = std::getenv("WANDERLORN_PROBE_FRAMES") != nullptr;
    if (real) {
        real(window);
    }
    const long long now = Now();
    if (everyFrame && frameCount < kMaxFrames) {
        frames[frameCount++] = now;
    }
    if (!noted) {
        noted = true;
        if (const char* path = std::getenv("WANDERLORN_PROBE_FILE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", now);
                std::fclose(file);
            }
        }
    }
}

extern "C" void* SDL_CreateWindow(const char* title, int x, int y, int w, int h, unsigned flags) {
    using Create = void* (*)(const char*, int, int, int, int, unsigned);
    static Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_CreateWindow"));
    void* window = real ? real(title, x, y, w, h, flags) : nullptr;
    if (const char* path = std::getenv("WANDERLORN_PROBE_WINDOW")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", Now());
            std::fclose(file);
        }
    }
    return window;
}
