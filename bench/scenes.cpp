// The hidden-object scenes on the real program's start-up (SDL window, GL, the shipped group 1), run by
// hand under an X server (tests/run-with-xvfb.sh when there is none):
//
//   build/bench/scenes [--data DIR] [--synthetic N [--atlas]] [SCENE ...]
//
// SCENE: scene files below the data folder (default: the six demo scenes that exist). --synthetic N adds
// a generated scene of N objects (pictures of 40 to 160 px with soft round alpha over a 1024 x 768
// background, a third of them wanted), for measuring before the demo's pictures exist; with --atlas its
// object pictures share one texture instead of one file each.
//
// Prints, per scene, the time from the play field's construction to the end of its first presented frame
// ("load_ms", goal < 100); then, on the scene with the most objects, with the magnifying glass open, the
// mouse circling, a click every 10 frames (misses with their bursts, picks with their sparkles) and no
// frame limit: the frames per second over 2,000 frames (goal >= 300; the same without the glass for
// comparison) and the resident memory (goal < 150 MB); last, in every scene, the cost of one click at the
// point where the most pictures a click can pick hold it (warm: masks made; the first click there also
// makes the masks).
#include <malloc.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "content/FilePaths.h"
#include "content/HitTest.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/ResDescTypes.h"
#include "framework/entities/CEntityManager.h"
#include "framework/screens/CQuestionListener.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kDemoScenes[] = {
    "data/Scenes/01_Reception_No_way_out.xml",
    "data/Scenes/02_Spot_the_change.xml",
    "data/Scenes/03_Crime_place_measure.xml",
    "data/Scenes/04_Bottle_cellar.xml",
    "data/Scenes/05_Warehouse.xml",
    "data/Scenes/06_Pier_Final.xml",
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// VmRSS and VmHWM of this process, in MB.
std::pair<double, double> Memory() {
    std::ifstream status("/proc/self/status");
    double rss = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            rss = std::stod(line.substr(6)) / 1024.0;
        } else if (line.starts_with("VmHWM:")) {
            peak = std::stod(line.substr(6)) / 1024.0;
        }
    }
    return {rss, peak};
}

void WriteRgba(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
}

// Pictures and a scene file under folder; the resources are declared in the running manager.
// atlas: all object pictures in one texture (one draw call for all of them), else one file each.
std::string MakeSyntheticScene(const std::string& folder, int count, bool atlas, orbResourceManager& resources) {
    constexpr int kGroup = 990;
    constexpr int kAtlasWidth = 2048;
    std::mt19937 random(11);
    auto declareTexture = [&](const std::string& name, const std::string& file) {
        auto texture = std::make_unique<RTexture>();
        texture->name = name;
        texture->filename = file;
        texture->resgroup = kGroup;
        resources.AddDesc(std::move(texture));
    };
    auto declareSprite = [&](const std::string& name, const std::string& texture, int x, int y, int w, int h) {
        auto sprite = std::make_unique<RSprite>();
        sprite->name = name;
        sprite->resgroup = kGroup;
        sprite->sprite.texture = texture;
        sprite->sprite.x = static_cast<float>(x);
        sprite->sprite.y = static_cast<float>(y);
        sprite->sprite.w = static_cast<float>(w);
        sprite->sprite.h = static_cast<float>(h);
        resources.AddDesc(std::move(sprite));
    };
    auto declare = [&](const std::string& name, const std::string& file, int w, int h) {
        declareTexture(name, file);
        declareSprite(name, name, 0, 0, w, h);
    };
    std::vector<unsigned char> sheet;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::vector<unsigned char> background(1024 * 768 * 4);
    for (std::size_t i = 0; i < background.size(); i += 4) {
        const auto x = static_cast<unsigned char>((i / 4) % 1024 / 4),
                   y = static_cast<unsigned char>((i / 4) / 1024 / 3);
        background[i] = x;
        background[i + 1] = y;
        background[i + 2] = 90;
        background[i + 3] = 255;
    }
    stbi_write_jpg((folder + "/bg.jpg").c_str(), 1024, 768, 4, background.data(), 90);
    declare("SynthBg", folder + "/bg.jpg", 1024, 768);
    std::string units = "<unit><sprite>SynthBg</sprite><id>1</id></unit>\n";
    std::string objects = "<object><id>1</id><name>bg</name><x>0</x><y>0</y><z>0</z></object>\n";
    std::string wanted;
    for (int i = 0; i < count; ++i) {
        const int w = 40 + static_cast<int>(random() % 121), h = 40 + static_cast<int>(random() % 121);
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                const float d = dx * dx + dy * dy;
                unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<unsigned char>(random());
                p[1] = static_cast<unsigned char>(random());
                p[2] = 60;
                p[3] = d < 0.8f ? 255 : d < 1.0f ? static_cast<unsigned char>((1.0f - d) * 1275) : 0;
            }
        }
        const std::string name = "synth" + std::to_string(i);
        if (atlas) {
            if (shelfX + w > kAtlasWidth) {
                shelfX = 0;
                shelfY += shelfHeight;
                shelfHeight = 0;
            }
            sheet.resize(static_cast<std::size_t>(kAtlasWidth) * (shelfY + h) * 4 > sheet.size()
                             ? static_cast<std::size_t>(kAtlasWidth) * (shelfY + h) * 4
                             : sheet.size());
            for (int y = 0; y < h; ++y) {
                std::copy_n(&rgba[static_cast<std::size_t>(y) * w * 4], w * 4,
                            &sheet[(static_cast<std::size_t>(shelfY + y) * kAtlasWidth + shelfX) * 4]);
            }
            declareSprite(name, "SynthAtlas", shelfX, shelfY, w, h);
            shelfX += w;
            shelfHeight = std::max(shelfHeight, h);
        } else {
            WriteRgba(folder + "/" + name + ".png", w, h, rgba);
            declare(name, folder + "/" + name + ".png", w, h);
        }
        // Crowded towards the middle, so that many pictures overlap there.
        const float x = 512 - w / 2.0f + std::normal_distribution<float>(0, 220)(random);
        const float y = 384 - h / 2.0f + std::normal_distribution<float>(0, 160)(random);
        units += "<unit><sprite>" + name + "</sprite><id>" + std::to_string(i + 2) + "</id></unit>\n";
        objects += "<object><id>" + std::to_string(i + 2) + "</id><name>" + name + "</name><x>" +
                   std::to_string(std::clamp(x, 0.0f, 1024.0f - w)) + "</x><y>" +
                   std::to_string(std::clamp(y, 0.0f, 768.0f - h)) + "</y><z>" + std::to_string(i + 1) +
                   "</z></object>\n";
        if (i % 3 == 0) {
            wanted += "<object name=\"" + name + "\"/>";
        }
    }
    if (atlas) {
        WriteRgba(folder + "/atlas.png", kAtlasWidth, static_cast<int>(sheet.size() / 4 / kAtlasWidth), sheet);
        declareTexture("SynthAtlas", folder + "/atlas.png");
    }
    // The lens shape, when the data has none yet.
    if (!resources.FindDesc(RES_TEXTURE, "MagnifyingGlassMask")) {
        std::vector<unsigned char> lens(141 * 142 * 4, 255);
        for (int y = 0; y < 142; ++y) {
            for (int x = 0; x < 141; ++x) {
                lens[(y * 141 + x) * 4 + 3] = (x - 70) * (x - 70) + (y - 71) * (y - 71) < 4900 ? 255 : 0;
            }
        }
        WriteRgba(folder + "/lens.png", 141, 142, lens);
        auto texture = std::make_unique<RTexture>();
        texture->name = "MagnifyingGlassMask";
        texture->filename = folder + "/lens.png";
        texture->resgroup = 1;
        resources.AddDesc(std::move(texture));
    }
    const std::string path = folder + "/synthetic.xml";
    std::ofstream(path) << "<Scene res_file=\"data\\Scenes\\Synthetic.res\" res_group=\"" << kGroup
                        << "\" type=\"FindAll\">\n"
                        << units << objects << "<task name=\"Wanted\" type=\"And\">" << wanted << "</task>\n</Scene>\n";
    return path;
}

class Quiet : public KorbitFramework::CQuestionListener {};

// The game's start-up without its first screen; the bench drives the frames from OnFrame.
class BenchApp : public GameApp {
public:
    BenchApp(const LaunchOptions& options, std::vector<std::string> scenes, int synthetic, bool atlas)
        : GameApp(options), scenes_(std::move(scenes)), synthetic_(synthetic), atlas_(atlas) {}

    bool OnFrame(float dt) override;

protected:
    bool CreateFirstScreen() override { return true; }

private:
    enum class Phase { Start, Load, Fps, Hit, Done };
    static constexpr std::size_t kLoadRuns = 5;
    void Next();
    void StartFps();
    void FpsFrame();
    void MeasureHitTest();

    Phase phase_ = Phase::Start;
    std::vector<std::string> scenes_;
    int synthetic_;
    bool atlas_;
    std::string folder_;
    std::size_t index_ = 0;
    PlayField* field_ = nullptr;
    int frames_ = 0;
    Clock::time_point started_;
    std::string heaviest_;
    std::size_t heaviestCount_ = 0;
    Quiet quiet_;
    float angle_ = 0;
    std::vector<double> loads_;
    int waitFrames_ = 0;
};

bool BenchApp::OnFrame(float) {
    if (waitFrames_ > 0) {
        if (--waitFrames_ == 0) {
            Next();
        }
        return false;
    }
    switch (phase_) {
        case Phase::Start:
            orb_->System_SetState(ORB_FPS, ORBFPS_UNLIMITED);
            std::printf("memory before the scenes rss_mb=%.1f\n", Memory().first);
            if (synthetic_ > 0) {
                folder_ = (fs::temp_directory_path() / "wanderlorn-bench-scenes").string();
                fs::create_directories(folder_);
                scenes_.push_back(MakeSyntheticScene(folder_, synthetic_, atlas_, *resourceManager_));
                malloc_trim(0);  // the generator's buffers are the bench's, not the game's
            }
            phase_ = Phase::Load;
            Next();
            break;
        case Phase::Load:
            // Created in one frame's hook, admitted, drawn and presented in the next: timed at the one after.
            // Each scene loads kLoadRuns times (its group purged in between); the median is reported.
            if (++frames_ == 2) {
                loads_.push_back(Ms(Clock::now() - started_));
                const std::size_t objects = field_->GetObjects().size();
                field_->Kill();
                field_ = nullptr;
                if (loads_.size() == kLoadRuns) {
                    std::sort(loads_.begin(), loads_.end());
                    std::printf("scene %s load_ms=%.1f (median of %zu; %.1f..%.1f) objects=%zu rss_mb=%.1f\n",
                                scenes_[index_].c_str(), loads_[kLoadRuns / 2], kLoadRuns, loads_.front(),
                                loads_.back(), objects, Memory().first);
                    if (objects > heaviestCount_) {
                        heaviestCount_ = objects;
                        heaviest_ = scenes_[index_];
                    }
                    loads_.clear();
                    ++index_;
                }
                waitFrames_ = 2;  // the old play field goes (and purges its group) before the next load
            }
            break;
        case Phase::Fps:
            FpsFrame();
            break;
        case Phase::Hit:
            MeasureHitTest();
            phase_ = Phase::Done;
            quitRequested = true;
            break;
        case Phase::Done:
            break;
    }
    return false;
}

void BenchApp::Next() {
    frames_ = 0;
    if (index_ < scenes_.size()) {
        started_ = Clock::now();
        field_ = new PlayField(scenes_[index_], &quiet_);
        return;
    }
    StartFps();
}

void BenchApp::StartFps() {
    if (heaviest_.empty()) {
        std::printf("no scene could be loaded\n");
        phase_ = Phase::Done;
        quitRequested = true;
        return;
    }
    field_ = new PlayField(heaviest_, &quiet_);
    phase_ = Phase::Fps;
    frames_ = -1;
}

void BenchApp::FpsFrame() {
    // First the scene as it stands (for comparison), then with the glass open; clicks all along.
    constexpr int kWarmUp = 100, kPlain = 1000, kMeasured = 2000;
    if (frames_ < 0) {
        // The title holds the scene back; the frames count once it has started.
        if (!field_->IsInputEnabled()) {
            return;
        }
        frames_ = 0;
    }
    angle_ += 0.02f;
    const float mx = 400 + 250 * std::cos(angle_), my = 300 + 180 * std::sin(angle_ * 1.3f);
    orb_->Input_SetMousePos(mx, my);
    if (frames_ % 10 == 0) {
        const PlayField::Click click = field_->ResolveClick(mx, my);
        if (click.IsMiss()) {
            field_->MissFeedback(mx, my);
        } else {
            field_->GetTasks().OnObjectClick(click.object);
        }
    }
    ++frames_;
    if (frames_ == kWarmUp || frames_ == kWarmUp + kPlain + kWarmUp) {
        started_ = Clock::now();
    } else if (frames_ == kWarmUp + kPlain) {
        std::printf("fps scene=%s magnifier=off fps=%.1f frames=%d\n", heaviest_.c_str(),
                    kPlain / (Ms(Clock::now() - started_) / 1000.0), kPlain);
        field_->SetCursor(PlayField::kCursorMagnifier, "", "");
    } else if (frames_ == kWarmUp + kPlain + kWarmUp + kMeasured) {
        const double seconds = Ms(Clock::now() - started_) / 1000.0;
        const auto [rss, peak] = Memory();
        std::printf("fps scene=%s magnifier=on fps=%.1f frames=%d objects_left=%zu\n", heaviest_.c_str(),
                    kMeasured / seconds, kMeasured, field_->GetObjects().size());
        std::printf("memory rss_mb=%.1f peak_mb=%.1f masks_kb=%.1f masks=%zu\n", rss, peak,
                    field_->GetHitMasks().ByteSize() / 1024.0, field_->GetHitMasks().MaskCount());
        field_->SetCursor(PlayField::kCursorNormal, "", "");
        phase_ = Phase::Hit;
    }
}

void BenchApp::MeasureHitTest() {
    // In every scene, the busiest point: where the most pictures a click can pick hold it in their circles.
    field_->Kill();
    field_ = nullptr;
    for (const std::string& scene : scenes_) {
        auto* field = new PlayField(scene, &quiet_);
        float bestX = 0, bestY = 0;
        std::size_t most = 0;
        for (float y = 4; y < 600; y += 8) {
            for (float x = 4; x < 800; x += 8) {
                std::size_t count = 0;
                for (const SceneObject* object : field->GetObjects()) {
                    count += object->GetDrawable() && field->IsWanted(*object) &&
                                     HitTest::IsCandidate(HitTest::PictureOf(*object->GetDrawable(), object->GetAbsX(),
                                                                             object->GetAbsY(), orb_),
                                                          x * PlayField::kScreenToScene, y * PlayField::kScreenToScene)
                                 ? 1
                                 : 0;
                }
                if (count > most) {
                    most = count;
                    bestX = x;
                    bestY = y;
                }
            }
        }
        const auto first = Clock::now();
        field->ResolveClick(bestX, bestY);
        const double firstUs = Ms(Clock::now() - first) * 1000.0;
        constexpr int kClicks = 20000;
        const auto start = Clock::now();
        int found = 0;
        for (int i = 0; i < kClicks; ++i) {
            found += field->ResolveClick(bestX, bestY).IsMiss() ? 0 : 1;
        }
        const double ns = Ms(Clock::now() - start) * 1e6 / kClicks;
        std::printf(
            "hit_test scene=%s point=(%.0f,%.0f) candidates=%zu ns_per_click=%.0f first_click_us=%.0f "
            "picks=%d of %d\n",
            scene.c_str(), bestX, bestY, most, ns, firstUs, found, kClicks);
        field->Kill();
    }
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    options.windowed = true;
    std::vector<std::string> scenes;
    int synthetic = 0;
    bool atlas = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            options.contentFolder = fs::absolute(argv[++i]).string() + "/";
        } else if (!std::strcmp(argv[i], "--synthetic") && i + 1 < argc) {
            synthetic = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--atlas")) {
            atlas = true;
        } else {
            scenes.emplace_back(argv[i]);
        }
    }
    const std::string root = options.contentFolder.empty() ? files::ExecutableFolder() + "../" : options.contentFolder;
    if (options.contentFolder.empty()) {
        options.contentFolder = fs::weakly_canonical(root).string() + "/";
    }
    if (scenes.empty()) {
        for (const char* scene : kDemoScenes) {
            if (fs::exists(options.contentFolder + scene)) {
                scenes.emplace_back(scene);
            }
        }
    }
    const fs::path storage = fs::temp_directory_path() / "wanderlorn-bench-storage";
    fs::create_directories(storage);
    options.storageFolder = storage.string() + "/";
    auto app = std::make_unique<BenchApp>(options, scenes, synthetic, atlas);
    if (!app->Init()) {
        std::fprintf(stderr, "the game could not start\n");
        return 1;
    }
    app->Run();
    app.reset();
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / "wanderlorn-bench-scenes", ec);
    return 0;
}
