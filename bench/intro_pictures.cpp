// The loading screen's one long step: the 67 intro and outro pictures read from their files into
// GameManager's table, as the game does, on the headless engine over the built data folder. Prints, last:
//   intro_pictures loaded=<n> of=<67> ms_best=<x> ms_median=<y> bytes=<size of the files>
// Goal: the whole load under 250 ms, so that the bar's step that does it is a short pause.
// Usage: intro_pictures [game folder holding data/, default: the build folder]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentNames.h"
#include "content/FilePaths.h"
#include "engine/Orb.h"
#include "engine/OrbImpl.h"
#include "engine/backend/Platform.h"
#include "game/GameManager.h"
#include "game/story/IntroPictures.h"

int main(int argc, char** argv) {
    const std::string root = std::filesystem::absolute(argc > 1 ? argv[1] : WANDERLORN_BUILD_DIR).string() + "/";
    orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
    ORB* orb = orbCreate(ORB_VERSION);
    ORB_Impl::Instance()->SetContentFolder(root);
    files::SetContentRoot(root);
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    if (!orb->System_Initiate()) {
        std::fprintf(stderr, "the headless engine did not start\n");
        return 1;
    }
    std::uintmax_t bytes = 0;
    for (const ContentNames::IntroPicture& picture : ContentNames::kIntroPictures) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(root + std::string(picture.file), ec);
        bytes += ec ? 0 : size;
    }
    std::vector<double> times;
    int loaded = 0;
    for (int run = 0; run < 9; ++run) {
        const auto start = std::chrono::steady_clock::now();
        loaded = FillIntroPictures(*orb);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    GameManager::Instance().ClearIntroPictures(orb);
    orb->System_Shutdown();
    orb->Release();
    std::sort(times.begin(), times.end());
    std::printf("intro_pictures loaded=%d of=%zu ms_best=%.1f ms_median=%.1f bytes=%ju\n", loaded,
                ContentNames::kIntroPictures.size(), times.front(), times[times.size() / 2], bytes);
    return loaded == static_cast<int>(ContentNames::kIntroPictures.size()) ? 0 : 1;
}
