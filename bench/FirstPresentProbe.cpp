// Preloaded into the game by bench/startup.py: notes when the first frame reaches the screen. It wraps
// SDL_GL_SwapWindow and, at its first call, writes CLOCK_MONOTONIC in nanoseconds to the file named by
// WANDERLORN_PROBE_FILE. The game itself is not changed for the measurement.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool noted = false;
    if (real) {
        real(window);
    }
    if (!noted) {
        noted = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (const char* path = std::getenv("WANDERLORN_PROBE_FILE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(file);
            }
        }
    }
}
