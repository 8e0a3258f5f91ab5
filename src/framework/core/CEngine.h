#pragma once
// The application base: holds the engine interface and the process-wide services, and drives the
// entity tree from the engine's frame and render callbacks. The game's application derives from it.
// Every entity copies currentEngine at construction and reaches everything through it.
//
// Ownership: the CEngine owns the engine reference and the four services. Init creates them; tests may
// hand their own in with the setters below instead. The destructor releases them in a fixed order (string
// manager, entity manager, audio manager, resource manager, engine), each with its paired log line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentNames.h"
#include "engine/backend/AudioDevice.h"

class ORB;
class orbResourceManager;

namespace KorbitFramework {

class CEntityManager;
class CAudioManager;
class CStringManager;
class CEngine;

// The one application object; set by the CEngine constructor, cleared by its destructor.
extern CEngine* currentEngine;

// True from program start until the loading screen exists: while it is set, closing the window asks
// OnExit whether it may close.
extern bool startupPhase;

// What the generic start-up takes from the settings file. The framework alone has no settings file and
// starts with these values; the game's application reads them from its "app.ini".
struct StartupSettings {
    bool windowed = false;
    bool systemCursor = false;  // false: the game draws its own cursor sprite
    float soundVolume = 1.0f;
    float musicVolume = 0.8f;
    std::string languageFile = "data\\Text\\English.txt";
};

class CEngine {
public:
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;
    virtual ~CEngine();

    // The generic start-up: the engine and its states, the settings copy, the game log, then the
    // resource, audio, entity and string managers, each step with its paired log lines. False when the
    // engine or the resource pack cannot start; the object is then destroyed without running.
    virtual bool Init();

    // ---- Hooks, in their fixed order; the frame and render functions and the engine call them ----
    virtual bool OnFrame(float dt);  // after every update of a frame; result unused
    virtual bool OnRender();         // after the entity tree is drawn; result unused
    virtual bool OnGfxRestore();     // its result is the engine's restore result
    virtual bool OnFocusLost();
    virtual bool OnFocusGain();
    virtual bool OnExit();  // true permits closing the window
    // Plays every sound effect of that name through the audio manager (nothing without one). The
    // framework's sounds go through here, so an application double can hear them.
    virtual void PlaySound(const std::string& name);
    // Asks the player whether to leave the game (the main menu's "Exit"). The game's application puts
    // its exit question on screen; the framework alone has none, so nothing happens.
    virtual void AskExit() {}

    // ---- Frame and render steps ---------------------------------------------------------------------
    // dt from the engine, the mouse position, the entity manager's update, the audio update, OnFrame.
    // Returns quitRequested: true ends the engine's frame loop.
    bool Frame();
    // Begin, clear, the entity manager's render list, OnRender, the cursor sprite, end.
    bool Render();
    // Seeds the engine's random numbers from the clock and runs its frame loop until the frame
    // function returns true or the window closes. Nothing without an engine.
    void Run();

    // Plain functions for the engine's callback states; they forward to currentEngine.
    static bool FrameFunction();
    static bool RenderFunction();
    static bool GfxRestoreFunction();
    static bool FocusLostFunction();
    static bool FocusGainFunction();
    static bool ExitFunction();  // permits at once outside the start-up phase, else asks OnExit

    // ---- Accessors ----------------------------------------------------------------------------------
    ORB* GetOrb() const { return orb_; }
    orbResourceManager* GetResourceManager() const { return resourceManager_; }
    CEntityManager* GetEntityManager() const { return entityManager_.get(); }
    CAudioManager* GetAudioManager() const { return audioManager_.get(); }
    CStringManager* GetStringManager() const { return stringManager_; }
    float GetMouseX() const { return mouseX_; }
    float GetMouseY() const { return mouseY_; }
    const std::string& GetStoragePath() const { return storagePath_; }
    const std::string& GetIniFileName() const { return iniFileName_; }
    float GetScreenWidth() const { return screenWidth_; }
    float GetScreenHeight() const { return screenHeight_; }
    // The window mode the command line fixed for this run, if it did.
    const std::optional<bool>& GetWindowedOverride() const { return windowedOverride_; }

    bool quitRequested = false;  // returned by Frame(); true ends the frame loop
    bool cursorVisible = false;  // draw the cursor sprite over the scene

protected:
    CEngine();  // becomes currentEngine

    // Points the game log at its page and starts it (start-up step 4). The framework has no game log
    // of its own: rows go to whatever sink is installed (GameLogSink.h).
    virtual void StartGameLog(const std::string& path) {}
    // Before the engine's ini file is set: the application may put its shipped settings file in place.
    virtual void PrepareSettingsFile(const std::string& shipped, const std::string& target) {}
    // Read once, right after the engine's ini file is set.
    virtual StartupSettings ReadStartupSettings() { return {}; }
    // Asked once the logs are open, before the window opens: false stops the start-up (Init returns
    // false) because content it cannot do without is missing; the application has said what.
    virtual bool StartupContentPresent() { return true; }
    // The device the audio manager plays through: the engine platform's (OpenAL on the desktop, a silent
    // one headless). Tests may hand in their own.
    virtual std::unique_ptr<orb::backend::IAudioDevice> CreateAudioDevice();

    // Hand-over of the engine reference and the services (tests). The CEngine releases the engine
    // reference and deletes the entity and audio managers when it is destroyed; a resource or string
    // manager handed in stays with whoever created it (the ones Init creates belong to the CEngine).
    void SetOrb(ORB* orb) { orb_ = orb; }
    void SetEntityManager(std::unique_ptr<CEntityManager> manager);
    void SetAudioManager(std::unique_ptr<CAudioManager> manager);
    void SetResourceManager(orbResourceManager* manager) { resourceManager_ = manager; }
    void SetStringManager(CStringManager* manager) { stringManager_ = manager; }

    std::uint16_t iconId_ = 0;
    std::string iniFileName_ = "app.ini";
    std::string logFileName_ = "app.log";
    std::string resourceScript_;  // empty: no resource manager
    std::string packFile_;        // empty: no pack attached
    std::string packPassword_;
    std::string cursorSpriteName_ = ContentNames::Sprite("Cursor");
    std::string title_ = "Korbit Application";
    std::string version_ = "1.0";
    std::string storagePath_;               // with a trailing separator; empty means the working folder
    std::string contentFolder_;             // where relative content names resolve; empty: the executable's folder
    std::optional<bool> windowedOverride_;  // wins over the settings' "Windowed" for this run
    // Font descriptions (".fnt") the application loads right after Init: their textures are decoded
    // on a second core while the window opens, with the textures of resource group 1.
    std::vector<std::string> startupFonts_;
    // The pictures of resource group 1 and of the start-up fonts, as the data names them (listed for the
    // decode-ahead before the window opens; empty when a pack is attached).
    std::vector<std::string> startupImages_;
    ORB* orb_ = nullptr;
    float frameRate_ = 300;
    float screenWidth_ = 800;
    float screenHeight_ = 600;
    float mouseX_ = 0, mouseY_ = 0;  // window pixels, refreshed every frame
    std::uint32_t clearColour_ = 0xFF000000;
    orbResourceManager* resourceManager_ = nullptr;
    std::unique_ptr<CEntityManager> entityManager_;
    std::unique_ptr<CAudioManager> audioManager_;
    CStringManager* stringManager_ = nullptr;

    // Frees what the application keeps beside the services (its own pictures): called at shutdown after
    // the fonts, before the resource manager and the engine go.
    std::function<void(ORB*)> releaseOwnTextures_;
    StartupSettings settings_;  // as ReadStartupSettings gave them

    // Whether the settings' "Windowed" (or the override) asks for a window.
    bool WantsWindow() const;

private:
    // Lists the start-up images (resource group 1, the start-up fonts) for the engine to decode ahead.
    void DecodeStartupImagesAhead();

    // The managers Init created; the pointers above point at them (or at what a test handed in).
    std::unique_ptr<orbResourceManager> ownedResourceManager_;
    std::unique_ptr<CStringManager> ownedStringManager_;
};

}  // namespace KorbitFramework
