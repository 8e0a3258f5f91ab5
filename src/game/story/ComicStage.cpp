/*
 * Runs one comic page by itself. The stage draws a full-screen night-blue quad under the page and
 * watches its own activations, so it can set the engine's quit flag once the page's screen has
 * left the stack above it.
 */
#include "game/story/ComicStage.h"

#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/DrawColour.h"
#include "game/story/ComicScreen.h"

using namespace KorbitFramework;

ComicStage::ComicStage(const std::string& pageFile) : CScreenEntity("ComicStage") {
    CEntityManager* manager = Manager();
    if (!manager) {
        return;
    }
    // The stage is pushed before the comic is created, so the comic's constructor pushes the comic
    // above the stage.
    manager->PushScreen(this);
    auto* comic = new ComicScreen(pageFile);
    comic->SetLayer(kComicLayer);
    comic->SetAlpha(1);
    manager->Add(comic);
}

ComicStage::~ComicStage() = default;

void ComicStage::Render() {
    DrawPage(engine_, 1.0f);
}

void ComicStage::DrawPage(CEngine* engine, float opacity) {
    ORB* orb = engine ? engine->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    orbQuad quad{};
    const float xs[4] = {0, 800, 800, 0};
    const float ys[4] = {0, 0, 600, 600};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].z = 0.5f;
        quad.v[i].col = ColourWithOpacity(kColour, opacity);
    }
    quad.blend = BLEND_DEFAULT;
    orb->Gfx_RenderQuad(&quad);
}

void ComicStage::Activate() {
    const bool first = !hasFocusBefore_;
    hasFocusBefore_ = true;
    CScreenEntity::Activate();
    // The first activation comes from the stage's own push. Any later one means the screen above
    // has gone, so the run is asked to quit.
    if (!first && engine_) {
        engine_->quitRequested = true;
    }
}
