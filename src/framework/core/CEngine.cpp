/*
 * Builds the engine and the services in Init, forwards the engine's callbacks to the one CEngine
 * in currentEngine, drives each frame and render, and tears everything down in the destructor.
 * Init's order matters: the content folder, the settings file and the logs come before the window
 * opens, the pack is attached after it, and only then are the managers created. A failed Init
 * returns false without undoing anything; the destructor frees only what exists, so it is correct
 * after a partial start-up.
 */
#include "framework/core/CEngine.h"

#include "content/CAudioManager.h"
#include "content/CStringManager.h"
#include "content/CTrack.h"
#include "content/FilePaths.h"
#include "content/orbResourceManager.h"
#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/helpers/BitmapFont.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/SharedState.h"
#include "framework/core/StepLog.h"
#include "framework/entities/CCountBase.h"
#include "framework/entities/CEntityManager.h"

namespace KorbitFramework {

// The static callbacks can reach the application only through this pointer.
CEngine* currentEngine = nullptr;
bool startupPhase = true;

CEngine::CEngine() {
    // A second CEngine would take over the callbacks from the first.
    currentEngine = this;
}

CEngine::~CEngine() {
    if (ownedStringManager_) {
        // The pointer is cleared only when it points at the owned manager; one handed in by
        // SetStringManager is left alone.
        if (stringManager_ == ownedStringManager_.get()) {
            stringManager_ = nullptr;
        }
        ownedStringManager_.reset();
        LogStep(orb_, LogLevel::Info, "StringManager is destroyed.");
    }
    // The entities go before the other services: their destructors may still reach them.
    if (entityManager_) {
        entityManager_.reset();
        // Calls still waiting in the shared timer may point into the entities just deleted.
        SharedState::Instance().GetTimer().Clear();
        // The shared timer's lifetime entities are left out, so 0 means no entity outlived its
        // manager.
        const int live = CCountBase::GetLiveCount() - SharedState::kLifetimeEntities;
        LogStep(orb_, LogLevel::Info, "EntityManager is destroyed (" + std::to_string(live) + ").",
                "EntityManager is destroyed: " + std::to_string(live));
    }
    if (audioManager_) {
        audioManager_.reset();
        const int tracks = CTrack::GetLiveCount();
        LogStep(orb_, LogLevel::Info, "AudioManager is destroyed (" + std::to_string(tracks) + ").",
                "AudioManager is destroyed: " + std::to_string(tracks));
    }
    // The registered fonts and the game's own pictures hold textures and an engine reference of their own.
    DestroyFonts();
    if (releaseOwnTextures_) {
        releaseOwnTextures_(orb_);
    }
    if (ownedResourceManager_) {
        if (resourceManager_ == ownedResourceManager_.get()) {
            resourceManager_ = nullptr;
        }
        // Purges every resource before deleting the manager.
        ownedResourceManager_->Purge(0);
        ownedResourceManager_.reset();
        LogStep(orb_, LogLevel::Info, "ResourceManager is destroyed.");
    }
    if (orb_) {
        orb_->System_Shutdown();
        // Logged before Release because LogStep still needs orb_.
        LogStep(orb_, LogLevel::Info, "ORB is destroyed.");
        orb_->Release();
        orb_ = nullptr;
    }
    // Cleared only if no other CEngine has taken over since.
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

// ---- Start-up ------------------------------------------------------------------------------------

bool CEngine::WantsWindow() const {
    return windowedOverride_ ? *windowedOverride_ : settings_.windowed;
}

void CEngine::DecodeStartupImagesAhead() {
    // Decoding ahead happens only when EngineControl exists and no pack is set.
    if (!EngineControl::Exists() || !packFile_.empty()) {
        return;  // the pack attaches after the window opens, and may hold any of these files
    }
    std::vector<std::string> files;
    if (!resourceScript_.empty()) {
        // A look at the script only: the log is not open yet, so a faulty script is reported once,
        // when the resource manager reads it for real.
        files = orbResourceManager(resourceScript_.c_str()).TextureFiles(1);
    }
    for (const std::string& font : startupFonts_) {
        if (std::string texture = BitmapFont::TextureFileOf(font.c_str()); !texture.empty()) {
            files.push_back(std::move(texture));
        }
    }
    // The list is kept in startupImages_ before it is handed to the engine for decoding.
    startupImages_ = files;
    EngineControl::DecodeImagesAhead(files);
}

bool CEngine::Init() {
    orb_ = orbCreate(ORB_VERSION);
    if (!orb_) {
        return false;
    }
    if (!contentFolder_.empty()) {
        // Set before the decode-ahead so relative names in the script and the fonts resolve
        // against this folder.
        EngineControl::SetContentFolder(contentFolder_);
        files::SetContentRoot(contentFolder_);
    }
    DecodeStartupImagesAhead();
    orb_->System_SetState(ORB_FRAMEFUNC, &CEngine::FrameFunction);
    orb_->System_SetState(ORB_RENDERFUNC, &CEngine::RenderFunction);
    orb_->System_SetState(ORB_GFXRESTOREFUNC, &CEngine::GfxRestoreFunction);
    orb_->System_SetState(ORB_FOCUSLOSTFUNC, &CEngine::FocusLostFunction);
    orb_->System_SetState(ORB_FOCUSGAINFUNC, &CEngine::FocusGainFunction);
    orb_->System_SetState(ORB_EXITFUNC, &CEngine::ExitFunction);

    // The shipped settings sit beside the executable (in the content folder), whatever the working
    // folder is; the storage folder's copy is the one the game reads and writes.
    const std::string iniPath = storagePath_ + iniFileName_;
    const std::string shipped = files::AbsolutePath(iniFileName_);
    // When the storage copy and the shipped file are the same file, there is nothing to put in
    // place.
    if (files::AbsolutePath(iniPath) != shipped) {
        PrepareSettingsFile(shipped, files::AbsolutePath(iniPath));
    }
    // The ini file must be set before ReadStartupSettings, which reads it.
    orb_->System_SetState(ORB_INIFILE, iniPath.c_str());
    settings_ = ReadStartupSettings();
    orb_->System_SetState(ORB_LOGFILE, (storagePath_ + logFileName_).c_str());

    // The game log sits in the storage folder next to the engine's log file.
    StartGameLog(storagePath_ + "Log.html");
    if (!StartupContentPresent()) {
        LogStep(orb_, LogLevel::Error, "Start-up content is missing.");
        return false;
    }

    // The icon is named by number, so iconId_ 101 gives "#101".
    orb_->System_SetState(ORB_ICON, ("#" + std::to_string(iconId_)).c_str());
    orb_->System_SetState(ORB_TITLE, (title_ + " " + version_).c_str());
    orb_->System_SetState(ORB_SCREENWIDTH, static_cast<int>(screenWidth_));
    orb_->System_SetState(ORB_SCREENHEIGHT, static_cast<int>(screenHeight_));
    orb_->System_SetState(ORB_WINDOWED, WantsWindow());
    // A hidden system cursor is what lets Render draw the game's cursor sprite.
    orb_->System_SetState(ORB_HIDEMOUSE, !settings_.systemCursor);
    orb_->System_SetState(ORB_FPS, static_cast<int>(frameRate_));
    orb_->System_SetState(ORB_SHOWSPLASH, false);
    orb_->System_SetState(ORB_USESOUND, false);  // all sound goes through the audio manager

    // This opens the window and fails without touching the managers, none of which exist yet.
    if (!orb_->System_Initiate()) {
        LogStep(orb_, LogLevel::Error, "Error ORB creating.");
        return false;
    }
    LogStep(orb_, LogLevel::Info, "ORB is created.");

    // An empty pack name skips attaching; a failed attach stops start-up before any manager is
    // made.
    if (!packFile_.empty() && !orb_->Resource_AttachPack(packFile_.c_str(), packPassword_.c_str())) {
        LogStep(orb_, LogLevel::Error, "Error ResPack attaching.");
        return false;
    }

    if (!resourceScript_.empty()) {
        ownedResourceManager_ = std::make_unique<orbResourceManager>(resourceScript_.c_str());
        resourceManager_ = ownedResourceManager_.get();
        LogStep(orb_, LogLevel::Info, "ResourceManager is created. Resource file: " + resourceScript_);
        // A failed precache of group 1 only logs a warning, and start-up goes on.
        if (resourceManager_->Precache(1)) {
            LogStep(orb_, LogLevel::Info, "Init resource group is loaded.");
        } else {
            LogStep(orb_, LogLevel::Warning, "Init resource group is NOT loaded.");
        }
    } else {
        LogStep(orb_, LogLevel::Warning, "Resource file is not used.");
    }

    audioManager_ = std::make_unique<CAudioManager>(CreateAudioDevice());
    LogStep(orb_, LogLevel::Info, "AudioManager is created.");
    // Without an audio device the manager still exists; only the volumes are not applied.
    if (audioManager_->Init()) {
        audioManager_->SetSoundVolume(settings_.soundVolume);
        audioManager_->SetMusicVolume(settings_.musicVolume, true);
        LogStep(orb_, LogLevel::Info, "Audio device is created.");
    } else {
        LogStep(orb_, LogLevel::Warning, "Audio device is NOT created.");
    }

    entityManager_ = std::make_unique<CEntityManager>();
    LogStep(orb_, LogLevel::Info, "EntityManager is created.");

    ownedStringManager_ = std::make_unique<CStringManager>();
    stringManager_ = ownedStringManager_.get();
    // The language file comes from the settings read above, so ReadStartupSettings must already
    // have run.
    stringManager_->Load(settings_.languageFile);
    LogStep(orb_, LogLevel::Info, "StringManager is created.");
    return true;
}

// ---- Hooks ---------------------------------------------------------------------------------------

bool CEngine::OnFrame(float) {
    // Every hook is a no-op here for the application to override; only OnExit permits closing by
    // default.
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

std::unique_ptr<orb::backend::IAudioDevice> CEngine::CreateAudioDevice() {
    return EngineControl::CreateAudioDevice();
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

// ---- Frame and render ----------------------------------------------------------------------------

bool CEngine::Frame() {
    if (!orb_) {
        return quitRequested;
    }
    // The mouse is read before the entity update so entities act on this frame's position.
    const float dt = orb_->Timer_GetDelta();
    orb_->Input_GetMousePos(&mouseX_, &mouseY_);
    if (entityManager_) {
        entityManager_->Update(dt);
    }
    if (audioManager_) {
        audioManager_->Update(dt);
    }
    // OnFrame runs after the entities and the audio, so it sees their state for this frame.
    OnFrame(dt);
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
    // OnRender draws over the entity tree but under the cursor sprite.
    OnRender();
    // The game's own cursor, only where the system cursor is hidden; its hot spot (from the resource
    // script) lands on the mouse.
    if (cursorVisible && resourceManager_ && orb_->System_GetStateBool(ORB_HIDEMOUSE) && orb_->Input_IsMouseOver()) {
        if (orbSprite* cursor = resourceManager_->GetSprite(cursorSpriteName_.c_str())) {
            cursor->Render(mouseX_, mouseY_);
        }
    }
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
    // With no application the frame function returns true, which ends the frame loop.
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
    // Outside the start-up phase, or with no application, closing is permitted without asking
    // OnExit.
    if (!startupPhase || !currentEngine) {
        return true;
    }
    return currentEngine->OnExit();
}

}  // namespace KorbitFramework
