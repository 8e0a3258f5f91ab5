// Update and render cost of a tree of 2,000 entities on the headless engine: a few screens, each
// holding groups of sprites, clipped sprites and animations, half of them animated by looping
// key-frame effectors, a ring of sprites, an animated title and a panel of controls (buttons, a
// slider, a list box, text lines) that test the mouse every frame. Prints, last:
//   entities n=<count> update_ns_per_entity=<x> render_ns_per_entity=<y>
// Goal: update + render of the whole tree under 0.5 ms a frame. The figures cover the framework's
// walk and the entities' drawing down to the headless device (which records the batches); the
// frame's begin, clear and end are timed apart.

#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/orbResourceManager.h"
#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/CButtonEntity.h"
#include "framework/controls/CListboxEntity.h"
#include "framework/controls/CSlCurEntity.h"
#include "framework/controls/CSliderEntity.h"
#include "framework/core/CEngine.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/screens/CScreenEntity.h"
#include "framework/visuals/CAnimEntity.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/CTitleEntity.h"
#include "framework/visuals/CircleEffectEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;

namespace {

class BenchEngine : public CEngine {
public:
    BenchEngine(ORB* orb, orbResourceManager* resources) {
        SetOrb(orb);
        SetEntityManager(std::make_unique<CEntityManager>());
        SetResourceManager(resources);
    }
};

// The controls hear nothing in the bench: the mouse rests over one of the buttons.
class QuietListener : public CButtonListener, public CSliderListener, public CListboxListener {};

constexpr int kScreens = 4;
constexpr int kTarget = 2000;
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 300;

// What the entities draw with: one texture cut into a sprite and a four-frame strip, and a font.
struct Art {
    std::unique_ptr<orbSprite> sprite;
    std::unique_ptr<orbAnimation> animation;
};

// A 64 x 16 white picture and a font of three glyphs on it, written to a temporary folder.
std::string WriteFont(const std::filesystem::path& folder) {
    std::vector<unsigned char> rgba(64 * 16 * 4, 255);
    stbi_write_png((folder / "glyphs.png").string().c_str(), 64, 16, 4, rgba.data(), 64 * 4);
    const std::filesystem::path font = folder / "bench.fnt";
    std::ofstream(font) << "[ORBFONT]\nBitmap = glyphs.png\n"
                        << "Char = \"W\", 0, 0, 12, 16, 0, 1\nChar = \"A\", 12, 0, 10, 16, 0, 1\n"
                        << "Char = \"N\", 22, 0, 10, 16, 0, 1\n";
    return font.string();
}

class Builder {
public:
    Builder(CEntityManager& manager, const Art& art, std::string buttonTexture)
        : manager_(manager), art_(art), buttonTexture_(std::move(buttonTexture)) {}

    int Count() const { return count_; }

    // One screen: groups of nine pictures (sprites, clipped sprites, animations), every other one
    // animated by a looping effector, a ring of eight sprites and a title of six letters.
    void Screen(int index, int budget) {
        const int stop = count_ + budget;
        auto* screen = new CScreenEntity("Screen" + std::to_string(index));
        screen->SetLayer(static_cast<float>(index + 1));
        Add(screen, nullptr);
        manager_.PushScreen(screen);

        if (count_ + 9 + 6 * 2 <= stop) {
            auto* ring = new CircleEffectEntity(60);
            ring->SetPosition(400, 300);
            Add(ring, screen);
            for (int i = 0; i < 8; ++i) {
                auto* item = new CSpriteEntity;
                item->SetSprite(art_.sprite.get());
                Add(item, ring);
                ring->AddItem(item);
            }
            auto* title = new CTitleEntity;
            title->SetPosition(400, 80);
            Add(title, screen);
            count_ += 6 * 2;  // its letters and their effectors
            title->ShowTitle("WANNAW", "Bench", CTitleEntity::kPop);
        }

        if (count_ + kPanelEntities <= stop) {
            Panel(screen);
        }

        for (int g = 0; count_ < stop; ++g) {
            auto* group = new CEntity;
            group->SetDepth(static_cast<float>(g));
            group->SetPosition(static_cast<float>(g % 8) * 100, static_cast<float>(g / 8) * 60);
            Add(group, screen);
            for (int i = 0; i < 9 && count_ < stop; ++i) {
                CEntity* item = Picture(i);
                item->SetPosition(static_cast<float>(i * 10), 0);
                item->SetDepth(static_cast<float>(i) * 0.1f);
                Add(item, group);
                if (i % 2 == 0 && count_ < stop) {
                    auto* effector = new CAnimationEffector;
                    effector->SetParent(item);
                    effector->mode = CAnimationEffector::kLoop;
                    effector->AddKey(1, 0, static_cast<float>(i * 10));
                    effector->AddKey(1, 0.5f, static_cast<float>(i * 10 + 30));
                    effector->AddKey(4, 0, 1);
                    effector->AddKey(4, 0.5f, 0.5f);
                    effector->AddKey(5, 0.25f, 1.2f);
                    effector->Start();
                    Add(effector, nullptr);
                }
            }
        }
    }

    // Six buttons, a slider with its cursor, a list box of eight rows and four text lines.
    static constexpr int kPanelEntities = 6 + 2 + 1 + 4;

private:
    void Panel(CEntity* screen) {
        for (int i = 0; i < 6; ++i) {
            auto* button = new CButtonEntity("Button" + std::to_string(i), &listener_);
            button->SetSprites(buttonTexture_, 0, 0, 16, 5);
            button->SetCaption("BUTTON");
            button->SetPosition(100 + 110.0f * i, 560);
            button->SetSize(100, 30);
            Add(button, screen);
        }
        auto* slider = new CSliderEntity("Slider", &listener_);
        slider->SetPosition(400, 520);
        slider->SetSize(200, 20);
        slider->GetCursor()->SetSize(10, 20);
        slider->SetValue(0.5f);
        Add(slider, screen);
        ++count_;  // its cursor, which it added itself
        auto* list = new CListboxEntity("List", &listener_);
        list->SetRect(600, 100, 180, 200);
        for (int i = 0; i < 8; ++i) {
            list->AddItem("WAN" + std::to_string(i), i);
        }
        list->SetSelected(3);
        Add(list, screen);
        for (int i = 0; i < 4; ++i) {
            auto* text = new TextEntity("Text" + std::to_string(i), &listener_);
            text->SetFont("Bench");
            text->SetText("WANNA WANNA");
            text->SetPosition(20, 100 + 30.0f * i);
            text->SetRectRelative(0, 0, 200, 20);
            Add(text, screen);
        }
    }

    CEntity* Picture(int i) {
        if (i % 3 == 1) {
            auto* clipped = new SpriteExEntity;
            clipped->SetSprite(art_.sprite.get());
            if (i == 4) {
                clipped->SetClip(0, 0, 400, 300);
            }
            return clipped;
        }
        if (i % 3 == 2) {
            auto* anim = new CAnimEntity;
            anim->CopyAnimation(art_.animation.get());
            anim->Play();
            return anim;
        }
        auto* sprite = new CSpriteEntity;
        sprite->SetSprite(art_.sprite.get());
        return sprite;
    }

    void Add(CEntity* e, CEntity* parent) {
        if (parent) {
            e->SetParent(parent);
        }
        manager_.Add(e);
        ++count_;
    }

    CEntityManager& manager_;
    const Art& art_;
    std::string buttonTexture_;
    QuietListener listener_;
    int count_ = 0;
};

}  // namespace

int main() {
    orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
    ORB* orb = orbCreate(ORB_VERSION);
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    if (!orb->System_Initiate()) {
        std::fprintf(stderr, "engine: %s\n", orb->System_GetErrorMessage());
        return 1;
    }
    auto* device = dynamic_cast<orb::backend::HeadlessDevice*>(EngineControl::GraphicsDevice());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wanderlorn-bench-entities";
    std::filesystem::create_directories(folder);
    AddFont("Bench", WriteFont(folder).c_str());
    AddFont("Main", (folder / "bench.fnt").string().c_str());  // the list box's rows

    Art art;
    const HTEXTURE tex = orb->Texture_Create(64, 16);
    art.sprite = std::make_unique<orbSprite>(tex, 0, 0, 16, 16);
    art.sprite->SetHotSpot(8, 8);
    art.animation = std::make_unique<orbAnimation>(tex, 4, 12, 0, 0, 16, 16);

    {
        orbResourceManager resources;
        BenchEngine engine(orb, &resources);  // shuts the engine down and releases it at the end of the scope
        CEntityManager& manager = *engine.GetEntityManager();
        Builder builder(manager, art, (folder / "glyphs.png").string());
        for (int s = 0; s < kScreens; ++s) {
            builder.Screen(s, (kTarget - builder.Count()) / (kScreens - s));
        }
        const int count = builder.Count();
        orb->Input_SetMousePos(100, 560);  // over the first button of every panel
        manager.Update(kDt);               // admission
        orb->Gfx_BeginScene(0);
        manager.Render();  // first sort
        orb->Gfx_EndScene();

        using Clock = std::chrono::steady_clock;
        Clock::duration update{}, render{}, frame{};
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = Clock::now();
            manager.Update(kDt);
            const auto t1 = Clock::now();
            orb->Gfx_BeginScene(0);
            orb->Gfx_Clear(0xFF000000);
            const auto t2 = Clock::now();
            manager.Render();
            const auto t3 = Clock::now();
            orb->Gfx_EndScene();
            const auto t4 = Clock::now();
            update += t1 - t0;
            render += t3 - t2;
            frame += t4 - t0;
            if (device) {
                device->ClearBatches();  // the recording would otherwise grow without end
            }
        }
        const auto us = [&](Clock::duration d) {
            return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / 1000.0 /
                   kFrames;
        };
        const auto perEntity = [&](Clock::duration d) { return us(d) * 1000.0 / count; };
        std::printf("frame_us=%.1f (update %.1f, render %.1f, begin+clear+end %.1f)\n", us(frame), us(update),
                    us(render), us(frame - update - render));
        std::printf("entities n=%d update_ns_per_entity=%.1f render_ns_per_entity=%.1f\n", count, perEntity(update),
                    perEntity(render));
        // The fonts and pictures hold engine references: they go before the engine shuts down with
        // the CEngine. No entity touches them while being deleted.
        DestroyFonts();
        art = Art{};
    }
    std::filesystem::remove_all(folder);
    return 0;
}
