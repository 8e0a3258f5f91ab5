#pragma once
// The process-wide game state: created on first use through Instance() and destroyed at process
// exit. It holds what outlives any single screen. The game's own parts (player profiles, the scene
// list, the world-map screen, the shutdown action, the intro pictures) join it as members next to
// the ones below.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/CEntity.h"

class ORB;
class orbSprite;

namespace KorbitFramework {

class GameManager {
public:
    // Runs stored calls after a delay. Every screen embeds one and updates it itself; the shared
    // instance of GameManager is updated by the entity manager once per frame.
    class Timer : public CEntity {
    public:
        using Call = std::function<void()>;

        Timer();
        ~Timer() override;
        // Subtracts dt from every entry in order and runs those that come due. Calls scheduled by a
        // running call are appended and looked at in the same pass, so a delay of 0 runs at once.
        void Update(float dt) override;

        void Schedule(float delaySeconds, Call call);
        void Clear();  // drops every pending call without running it
        bool IsEmpty() const { return entries_.empty(); }
        std::size_t GetPendingCount() const { return entries_.size(); }

    private:
        struct Entry {
            float delay;
            Call call;
            unsigned long serial;  // tells entries apart when calls change the list under the walk
        };
        std::vector<Entry> entries_;  // in the order they were scheduled
        unsigned long nextSerial_ = 0;
        unsigned long clearCount_ = 0;  // lets a pass notice that a call cleared the list
    };

    static GameManager& Instance();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Calls that must survive the screen that scheduled them.
    Timer& GetTimer() { return timer_; }

    bool dimmerShown = false;  // some screen has put up the shared dimming sprite
    bool quit = false;         // the player confirmed the exit question

    // ---- Set by the application at start-up -----------------------------------------------------------
    std::string storagePath;              // where everything the game writes lives, with a trailing "/"
    std::vector<std::string> sceneFiles;  // the level scene files in the order they are played
    // Run once by the application's shutdown, before the players are saved (an open play field's
    // snapshot writer); empty when nothing is registered.
    std::function<void()> shutdownAction;

    // The pictures of the intro and the outro by key, filled once by the loading screen. The sprites are
    // owned here; the textures they show were loaded for them alone and go with ClearIntroPictures.
    std::map<int, std::unique_ptr<orbSprite>> introPictures;
    // Frees the textures of the intro pictures through the engine and empties the table. The
    // application calls it before it releases the engine.
    void ClearIntroPictures(ORB* orb);

    // Counted entities (CCountBase) that GameManager keeps for the whole process: the shared timer.
    // The shutdown's leak count leaves them out.
    static constexpr int kLifetimeEntities = 1;

private:
    GameManager();
    ~GameManager();

    Timer timer_;
};

}  // namespace KorbitFramework
