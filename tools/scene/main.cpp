// wl_scene: builds one hidden-object scene from its two sources, the picture <name>.svg and the
// template <name>.xml (see scene/SceneSource.h). rsvg-convert renders the background and every piece and
// frame on its own (a small stylesheet hides the rest), and the rest is done here: the pictures below
// data/Texture/Scenes/<name>/ (the folder is this tool's alone and is emptied first), the resource
// script named by the template's res_file, the scene file data/Scenes/<name>.xml, and two previews at
// 800 x 600 in the work folder (<name>.png as the game shows the scene, <name>.tasks.png with the task
// objects framed).
// With "--minigame <scene file>" the sources are a puzzle minigame's scene (SceneSource.h): no background, the
// pictures in data/Texture/MiniGames/<name>/, and the scene file written where the option says (below the
// build folder).
// Usage: wl_scene <rsvg-convert> <name.svg> <name.xml> <build folder> <work folder> [--minigame <scene file>]
#include "common/TextLines.h"
#include "img/ImageConvert.h"
#include "scene/SceneBuild.h"
#include "scene/SceneSource.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Job {
    std::string css;  // the stylesheet that leaves only this picture visible
    std::string output;
};

// Runs rsvg-convert for every job, two at a time; false (with the failures reported) when any fails.
bool RenderAll(const std::string& rsvg, const std::string& svg, const std::vector<Job>& jobs, int width, int height) {
    constexpr std::size_t kParallel = 2;
    std::map<pid_t, const Job*> running;
    bool ok = true;
    auto waitOne = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end())
            return;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s: rsvg-convert failed for %s\n", svg.c_str(), it->second->output.c_str());
            ok = false;
        }
        running.erase(it);
    };
    const std::string w = std::to_string(width), h = std::to_string(height);
    for (const Job& job : jobs) {
        while (running.size() >= kParallel)
            waitOne();
        std::vector<std::string> args = {rsvg,  "--width",      w,       "--height", h,          "--format",
                                         "png", "--stylesheet", job.css, "--output", job.output, svg};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "%s: cannot start %s\n", svg.c_str(), rsvg.c_str());
            ok = false;
            break;
        }
        running[pid] = &job;
    }
    while (!running.empty())
        waitOne();
    return ok;
}

bool Load(const std::string& path, RgbaImage& image) {
    std::string error;
    if (!LoadImage(path, image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool Write(const std::string& path, const RgbaImage& image) {
    std::string error;
    if (!WriteImage(path, image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool WriteText(const std::string& path, const std::string& text) {
    if (!TextLines::WriteFile(path, text)) {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return false;
    }
    return true;
}

std::string FramePath(const std::string& folder, const ScenePiece& p, int frame) {
    return folder + "/" + p.id + (p.frames > 1 ? "." + std::to_string(frame) : "") + ".png";
}

}  // namespace

int main(int argc, char** argv) {
    const bool minigame = argc == 8 && std::string(argv[6]) == "--minigame";
    if (argc != 6 && !minigame) {
        std::fprintf(stderr,
                     "usage: wl_scene <rsvg-convert> <name.svg> <name.xml> <build folder> <work folder> "
                     "[--minigame <scene file>]\n");
        return 2;
    }
    const std::string rsvg = argv[1], svgPath = argv[2], templatePath = argv[3], root = argv[4], work = argv[5];
    const std::string name = fs::path(svgPath).stem().string();
    const SceneKind kind = minigame ? SceneKind::Minigame : SceneKind::Level;
    const std::string sceneFile = minigame ? argv[7] : "data/Scenes/" + name + ".xml";

    const auto svgText = TextLines::ReadFile(svgPath);
    const auto templateText = TextLines::ReadFile(templatePath);
    if (!svgText || !templateText) {
        std::fprintf(stderr, "%s: cannot read\n", (!svgText ? svgPath : templatePath).c_str());
        return 1;
    }
    const SceneSource source = ParseSceneSvg(*svgText, kind);
    const SceneTemplate tmpl = ParseSceneTemplate(*templateText, kind);
    for (const std::string& p : source.problems)
        std::fprintf(stderr, "%s: %s\n", svgPath.c_str(), p.c_str());
    for (const std::string& p : tmpl.problems)
        std::fprintf(stderr, "%s: %s\n", templatePath.c_str(), p.c_str());
    if (!source.problems.empty() || !tmpl.problems.empty())
        return 1;

    // One stylesheet and one rendering per picture: the background, every frame of every piece.
    const std::string rasters = work + "/" + name;
    std::error_code ec;
    fs::remove_all(rasters, ec);
    fs::create_directories(rasters, ec);
    std::vector<Job> jobs;
    auto addJob = [&](const std::string& css, const std::string& output) {
        const std::string cssPath = output.substr(0, output.size() - 4) + ".css";
        WriteText(cssPath, css);
        jobs.push_back({cssPath, output});
    };
    const bool hasBackground = !source.backgroundResource.empty();
    if (hasBackground)
        addJob("#objects, #sprites { display: none }\n", rasters + "/background.png");
    for (const auto* list : {&source.objects, &source.sprites}) {
        for (const ScenePiece& p : *list) {
            const bool object = p.kind == ScenePiece::Kind::Object;
            const std::string group = object ? "#objects" : "#sprites";
            const std::string base = std::string(object ? "#background, #sprites" : "#background, #objects") +
                                     " { display: none }\n" + group + " { display: inline }\n" + group +
                                     " > * { display: none }\n" + group + " > #" + p.id + " { display: inline }\n";
            for (int f = 1; f <= p.frames; ++f) {
                const std::string frame = p.frames > 1
                                              ? "#" + p.id + " > * { display: none }\n#" + p.id + " > :nth-child(" +
                                                    std::to_string(f) + ") { display: inline }\n"
                                              : "";
                addJob(base + frame, FramePath(rasters, p, f));
            }
        }
    }
    if (!RenderAll(rsvg, svgPath, jobs, source.width, source.height))
        return 1;

    RgbaImage background(source.width, source.height);  // a minigame's: transparent
    if (hasBackground && !Load(rasters + "/background.png", background))
        return 1;
    auto cutAll = [&](const std::vector<ScenePiece>& list, std::vector<CutPiece>& out) {
        for (const ScenePiece& p : list) {
            std::vector<RgbaImage> canvases(static_cast<std::size_t>(p.frames));
            for (int f = 1; f <= p.frames; ++f)
                if (!Load(FramePath(rasters, p, f), canvases[static_cast<std::size_t>(f - 1)]))
                    return false;
            out.push_back(CutOut(p, canvases));
        }
        return true;
    };
    std::vector<CutPiece> objects, sprites;
    if (!cutAll(source.objects, objects) || !cutAll(source.sprites, sprites))
        return 1;

    const SceneBuild build =
        AssembleScene(name, source, tmpl, std::move(background), std::move(objects), std::move(sprites), kind);
    for (const std::string& w : build.warnings)
        std::fprintf(stderr, "%s: warning: %s\n", svgPath.c_str(), w.c_str());
    for (const std::string& p : build.problems)
        std::fprintf(stderr, "%s: %s\n", svgPath.c_str(), p.c_str());
    if (!build.problems.empty())
        return 1;
    std::printf("%s: %zu objects, %zu of them for tasks, %d partly covered\n", name.c_str(), build.objects.size(),
                tmpl.taskObjects.size(), build.partlyCovered);

    // The outputs. The texture folder holds nothing but this scene's pictures.
    const std::string folder = root + "/" + TextureFolder(name, kind);
    fs::remove_all(folder, ec);
    const std::string bgFile = root + "/" + PictureFile(name, source.backgroundResource, true);
    bool ok = !hasBackground || Write(bgFile, build.background);
    for (const auto* list : {&build.objects, &build.sprites})
        for (const CutPiece& c : *list)
            ok = ok && Write(root + "/" + PictureFile(name, c.piece->resource, false, kind), SheetOf(c));
    ok = ok && WriteText(root + "/" + ScriptPath(tmpl.resFile), build.script);
    ok = ok && WriteText(root + "/" + sceneFile, build.sceneFile);
    // The previews start from the background as the game decodes it, JPEG losses and all.
    RgbaImage shipped = build.background;
    ok = ok && (!hasBackground || Load(bgFile, shipped));
    ok = ok && Write(work + "/" + name + ".png", Preview(shipped, build, tmpl, false));
    ok = ok && Write(work + "/" + name + ".tasks.png", Preview(shipped, build, tmpl, true));
    return ok ? 0 : 1;
}
