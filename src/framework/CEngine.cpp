/*
 * Ties the engine's static callbacks to one CEngine instance. The instance is the currentEngine
 * global, set by the most recent constructor and cleared by that engine's destructor. Frame
 * updates entities, then audio, then the OnFrame hook. Render clears the scene, draws the
 * entities, then calls OnRender. The virtual On* hooks do nothing by default, except OnExit, which
 * allows the exit.
 */
#include "framework/CEngine.h"

#include "content/CAudioManager.h"
#include "engine/Orb.h"
#include "framework/CEntityManager.h"

namespace KorbitFramework {

CEngine* currentEngine = nullptr;
bool startupPhase = true;

CEngine::CEngine() {
    // The last engine constructed becomes the target of every static callback.
    currentEngine = this;
}

CEngine::~CEngine() {
    // The entities go first: their destructors may still reach the engine and the services.
    entityManager_.reset();
    // Both services are dropped while orb_ still holds the engine.
    audioManager_.reset();
    if (orb_) {
        orb_->System_Shutdown();
        orb_->Release();
        orb_ = nullptr;
    }
    // Only cleared if no newer engine has taken over the global.
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

bool CEngine::OnFrame(float) {
    return false;
}
bool CEngine::OnRender() {
    return false;
}
bool CEngine::OnGfxRestore() {
    return false;
}
bool CEngine::OnFocusLost() {
    return false;
}
bool CEngine::OnFocusGain() {
    return false;
}
bool CEngine::OnExit() {
    return true;
}

void CEngine::PlaySound(const std::string& name) {
    if (audioManager_) {
        audioManager_->PlaySound(name);
    }
}

void CEngine::SetEntityManager(std::unique_ptr<CEntityManager> manager) {
    entityManager_ = std::move(manager);
}
void CEngine::SetAudioManager(std::unique_ptr<CAudioManager> manager) {
    audioManager_ = std::move(manager);
}

bool CEngine::Frame() {
    if (!orb_) {
        return quitRequested;
    }
    const float dt = orb_->Timer_GetDelta();
    // The mouse is read before the entities update, so they see this frame's position.
    orb_->Input_GetMousePos(&mouseX_, &mouseY_);
    if (entityManager_) {
        entityManager_->Update(dt);
    }
    if (audioManager_) {
        audioManager_->Update(dt);
    }
    OnFrame(dt);
    // A true result signals quit. FrameFunction likewise returns true when there is no current
    // engine.
    return quitRequested;
}

bool CEngine::Render() {
    if (!orb_) {
        return false;
    }
    orb_->Gfx_BeginScene(0);
    orb_->Gfx_Clear(clearColour_);
    if (entityManager_) {
        entityManager_->Render();
    }
    // OnRender comes after the entities, so whatever it draws lands on top of them.
    OnRender();
    // SEAM: the cursor sprite (cursorSpriteName_ from the resource manager, drawn at the mouse when
    // the system cursor is hidden, the mouse is over the window and cursorVisible is set) lands with
    // the resource manager.
    orb_->Gfx_EndScene();
    return false;
}

void CEngine::Run() {
    if (orb_) {
        orb_->Random_Seed(0);
        orb_->System_Start();
    }
}

bool CEngine::FrameFunction() {
    return currentEngine ? currentEngine->Frame() : true;
}
bool CEngine::RenderFunction() {
    return currentEngine ? currentEngine->Render() : false;
}

bool CEngine::GfxRestoreFunction() {
    return currentEngine ? currentEngine->OnGfxRestore() : false;
}
bool CEngine::FocusLostFunction() {
    return currentEngine ? currentEngine->OnFocusLost() : false;
}
bool CEngine::FocusGainFunction() {
    return currentEngine ? currentEngine->OnFocusGain() : false;
}

bool CEngine::ExitFunction() {
    // Once startupPhase is false, or with no engine, the exit is always allowed; otherwise OnExit
    // decides.
    if (!startupPhase || !currentEngine) {
        return true;
    }
    return currentEngine->OnExit();
}

}  // namespace KorbitFramework
