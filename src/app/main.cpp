// The program: reads the command line, starts the one GameApp, runs its frame loop and shuts it down;
// or, with --check-data, checks the game's data and reports.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/ContentChecker.h"
#include "app/GameApp.h"
#include "app/Monkey.h"
#include "content/FilePaths.h"
#include "engine/EngineControl.h"
#include "framework/core/SharedState.h"
#include "framework/entities/CCountBase.h"

using namespace KorbitFramework;

namespace {

// An absolute folder (relative ones are taken from the working folder); empty when it cannot be made.
std::string AbsoluteFolder(const std::string& folder, bool create) {
    // Errors land in ec and no exception is thrown; a failed create_directories is caught by the
    // is_directory test below, which also accepts a folder that already existed.
    std::error_code ec;
    if (create) {
        std::filesystem::create_directories(folder, ec);
    }
    const std::filesystem::path path = std::filesystem::absolute(folder, ec);
    // A path that is missing or names a file gives empty, which each caller turns into a usage
    // error.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        return {};
    }
    std::string text = path.lexically_normal().string();  // "DIR/" given stays "DIR/", not "DIR//"
    // The trailing slash lets callers append names directly, as main does with "data".
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

// Status 2 is kept for command-line problems, apart from 1 for a failed run or check and 3 for a
// stuck autoplay.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "wanderlorn: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command = ParseCommandLine(argc, argv);
    switch (command.action) {
        case CommandLine::Action::Help:
            std::fputs(UsageText(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::puts("Wanderlorn 1.0.0");
            return 0;
        case CommandLine::Action::Error:
            return UsageError(command.error);
        case CommandLine::Action::CheckData: {
            // Without a folder the check uses the executable's folder; this branch returns before
            // any GameApp exists.
            const std::string folder = command.checkFolder.empty() ? files::ExecutableFolder() : command.checkFolder;
            const std::string root = FindContentRoot(folder);
            if (root.empty()) {
                return UsageError("--check-data: " + folder + " holds no data/ folder");
            }
            const ContentReport report = CheckContent(root);
            PrintReport(report, stdout);
            // A report that is not clean exits with 1, so a script can fail on content problems.
            return report.Clean() ? 0 : 1;
        }
        case CommandLine::Action::Run:
            break;
    }
    LaunchOptions& launch = command.launch;
    // Only a given storage folder is made absolute and created; when none is given the option
    // stays unset for GameApp.
    if (launch.storageFolder) {
        launch.storageFolder = AbsoluteFolder(*launch.storageFolder, true);
        if (launch.storageFolder->empty()) {
            return UsageError("--storage: the folder cannot be created");
        }
    }
    if (!launch.contentFolder.empty()) {
        const std::string given = launch.contentFolder;
        // The content folder is resolved but never created, and must already hold a data
        // subfolder, tested thanks to the trailing slash.
        launch.contentFolder = AbsoluteFolder(given, false);
        if (launch.contentFolder.empty() || !std::filesystem::is_directory(launch.contentFolder + "data")) {
            return UsageError("--data: " + given + " holds no data/ folder");
        }
    }

    // Held on the heap so it can be destroyed explicitly before the leak count below.
    auto app = std::make_unique<GameApp>(launch);
    int status = 0;
    if (app->Init()) {
        // A script that fails to load skips Run, but the app is still destroyed and counted below.
        if (!command.script.empty() && !EngineControl::LoadScript(command.script)) {
            status = 1;  // the engine has printed why
        } else {
            // A positive fixed delta is also what switches autoplay to its fast pace.
            if (command.fixedDt > 0) {
                EngineControl::SetFixedDelta(command.fixedDt);
            }
            std::unique_ptr<MonkeyDriver> monkey;
            if (command.monkeySeconds > 0) {
                std::printf("Monkey: %g s of random input, seed %u\n", command.monkeySeconds, command.seed);
                // Both drivers are created between Init and Run and kept until the checks made
                // after Run returns.
                monkey = std::make_unique<MonkeyDriver>(command.monkeySeconds, command.seed);
            }
            std::unique_ptr<Autoplayer> autoplayer;
            if (command.autoplay) {
                AutoplayOptions options;
                options.fastPace = command.fixedDt > 0;
                if (!command.autoplayShots.empty()) {
                    options.shotsFolder = AbsoluteFolder(command.autoplayShots, true);
                    if (options.shotsFolder.empty()) {
                        return UsageError("--autoplay-shots: the folder cannot be created");
                    }
                    options.shotsFolder.pop_back();  // no trailing slash
                }
                autoplayer = std::make_unique<Autoplayer>(options);
            }
            // Returns when the game closes; each driver's outcome is judged only afterwards.
            app->Run();
            if (autoplayer) {
                autoplayer->WriteContactSheet();
                // A stuck autoplay gets its own status 3, so it is told apart from a game that
                // closed early (1).
                if (autoplayer->GetOutcome() == Autoplayer::Outcome::Stuck) {
                    status = 3;
                } else if (autoplayer->GetOutcome() != Autoplayer::Outcome::Finished) {
                    std::fprintf(stderr, "Autoplay: the game closed before its end\n");
                    status = 1;
                } else {
                    std::printf("Autoplay: the game is played to its end in %d frames\n", autoplayer->GetFrames());
                }
            }
            // A monkey run must last its whole time; ending sooner is a failure even when
            // everything else succeeded.
            if (monkey && !monkey->TimeIsUp()) {
                std::fprintf(stderr, "Monkey: the game ended before the time was up (seed %u)\n", command.seed);
                status = 1;
            }
        }
    } else {
        status = 1;
    }
    // The app goes first so that every entity it owned is gone before the count.
    app.reset();
    if (command.monkeySeconds > 0) {
        // Live CCountBase objects minus those SharedState keeps for the whole process; any other
        // survivor counts as a leak, and this is checked only in monkey runs.
        const int leaked = CCountBase::GetLiveCount() - SharedState::kLifetimeEntities;
        if (leaked != 0) {
            std::fprintf(stderr, "Monkey: %d entities outlived the entity manager (seed %u)\n", leaked, command.seed);
            status = 1;
        } else if (status == 0) {
            std::printf("Monkey: done, seed %u, nothing leaked\n", command.seed);
        }
    }
    return status;
}
