// GameManager's player profiles: the list, the eight save slots, users.xml and the save files.
#include <algorithm>

#include "content/CAudioManager.h"
#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "engine/AtomicFile.h"
#include "engine/DiskPath.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "game/GameManager.h"
#include "game/progress/PlayerFiles.h"

using namespace KorbitFramework;

namespace {

// Paths match only after their separators are unified; letter case still counts here, unlike in
// SlotNumberAtEnd.
bool SamePath(const std::string& a, const std::string& b) {
    return files::ToSlashes(a) == files::ToSlashes(b);
}

// The slot number of a path ending in "data/Map/<1..8>.xml" (either slash, any case), else 0: a save
// file listed by a users.xml from another storage folder still finds its slot here.
int SlotNumberAtEnd(const std::string& path) {
    // Example: "C:\Saves\data\Map\3.xml" becomes "C:/Saves/data/Map/3.xml", whose last 14
    // characters equal "data/map/3.xml" ignoring case, so slot 3 is returned.
    const std::string tail = files::ToSlashes(path);
    for (int slot = 1; slot <= GameManager::kSaveSlots; ++slot) {
        const std::string end = "data/map/" + std::to_string(slot) + ".xml";
        if (tail.size() >= end.size() &&
            orb::EqualsNoCase(std::string_view(tail).substr(tail.size() - end.size()), end) &&
            (tail.size() == end.size() || tail[tail.size() - end.size() - 1] == '/')) {
            return slot;
        }
    }
    return 0;
}

}  // namespace

void GameManager::SetUsersFile(const std::string& relativeName) {
    // relativeName is appended directly to storagePath, so storagePath has to supply any separator
    // needed between them.
    usersPath = storagePath + files::ToSlashes(relativeName);
}

std::string GameManager::SlotPath(int slot) const {
    // Slot 3 gives storagePath + "data/Map/3.xml"; the number is not range-checked, and callers
    // loop over 1..kSaveSlots.
    return storagePath + "data/Map/" + std::to_string(slot) + ".xml";
}

bool GameManager::SlotTaken(const std::string& path) const {
    // A slot counts as taken only through a listed profile's SaveFile, so deleting a profile frees
    // its slot at once.
    return std::any_of(players.begin(), players.end(),
                       [&](const auto& profile) { return SamePath(profile->SaveFile, path); });
}

// The first profile whose name matches exactly, with case counted; createPlayer refuses
// duplicates, so there is at most one.
PlayerProfile* GameManager::findPlayer(const std::string& name) const {
    for (const auto& profile : players) {
        if (profile->Name == name) {
            return profile.get();
        }
    }
    return nullptr;
}

// Activate clears every other profile's flag, so the first active profile found is normally the
// only one.
PlayerProfile* GameManager::currentPlayer() const {
    for (const auto& profile : players) {
        if (profile->IsActive) {
            return profile.get();
        }
    }
    return nullptr;
}

// Without an engine, the preferences stay default-constructed, and CustomCursor is left unset as
// well. Fullscreen is the inverse of the current windowed state.
PlayerPreferences GameManager::DefaultPreferences() const {
    PlayerPreferences preferences;
    if (!currentEngine) {
        return preferences;
    }
    if (const CAudioManager* audio = currentEngine->GetAudioManager()) {
        preferences.MusicVolume = audio->GetMusicVolume();
        preferences.SoundVolume = audio->GetSoundVolume();
    }
    if (ORB* orb = currentEngine->GetOrb()) {
        preferences.Fullscreen = !orb->System_GetStateBool(ORB_WINDOWED);
    }
    preferences.CustomCursor = true;
    return preferences;
}

// The new profile takes the lowest free slot and is not activated; this method writes no file.
bool GameManager::createPlayer(const std::string& name) {
    // An empty name could never be listed or chosen.
    if (name.empty() || findPlayer(name)) {
        return false;
    }
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        const std::string path = SlotPath(slot);
        if (!SlotTaken(path)) {
            players.push_back(std::make_unique<PlayerProfile>(name, path, DefaultPreferences()));
            players.back()->createdThisRun = true;
            return true;
        }
    }
    // All kSaveSlots slots are held by other profiles.
    return false;
}

bool GameManager::setActivePlayer(const std::string& name) {
    PlayerProfile* profile = findPlayer(name);
    if (!profile) {
        return false;
    }
    Activate(*profile);
    return true;
}

// Exactly one profile is active after this call. A windowed override from the engine wins over the
// profile's Fullscreen choice: an override of false keeps the game non-windowed whatever the
// profile says.
void GameManager::Activate(PlayerProfile& profile) {
    for (const auto& other : players) {
        other->IsActive = false;
    }
    profile.IsActive = true;
    if (!currentEngine) {
        return;
    }
    const PlayerPreferences& preferences = profile.preferences;
    if (CAudioManager* audio = currentEngine->GetAudioManager()) {
        audio->SetMusicVolume(preferences.MusicVolume, true);
        audio->SetSoundVolume(preferences.SoundVolume);
    }
    if (ORB* orb = currentEngine->GetOrb()) {
        const std::optional<bool>& fixed = currentEngine->GetWindowedOverride();
        orb->System_SetState(ORB_WINDOWED, fixed ? *fixed : !preferences.Fullscreen);
        orb->System_SetState(ORB_HIDEMOUSE, preferences.CustomCursor);
    }
}

// Only the list entry goes; the profile's save file is left on disk, and its slot can be reused by
// createPlayer.
bool GameManager::deletePlayer(const std::string& name) {
    const auto found =
        std::find_if(players.begin(), players.end(), [&](const auto& profile) { return profile->Name == name; });
    if (found == players.end()) {
        return false;
    }
    const bool wasActive = (*found)->IsActive;
    players.erase(found);
    // Somebody is always playing while anybody is listed: the first one left takes over.
    if (wasActive && !players.empty()) {
        Activate(*players.front());
    }
    return true;
}

// Scores, evidence, medals and the solved-node marker are wiped. The first node is reseeded with
// score 0, because the world map builds only the places that appear in nodeScores.
void GameManager::resetProgress() {
    PlayerProfile* profile = currentPlayer();
    if (!profile) {
        return;
    }
    profile->Save = false;
    profile->ScoreItems = profile->ScoreSpeed = profile->ScoreMiniGames = profile->ScoreNode = 0;
    profile->resumeScene = kFirstScene;
    profile->nodeScores.clear();
    profile->evidences.clear();
    profile->lastEvidences.clear();
    profile->tempEvidences.clear();
    profile->tempLastEvidences.clear();
    profile->medals.clear();
    profile->LastSolvedNode.clear();
    profile->nodeScores.emplace(kFirstNode, 0);
    // The first scene is the first node's; the tutorials already seen stay seen.
    profile->currentNode = kFirstNode;
}

// ---- Files ---------------------------------------------------------------------------------------------

bool GameManager::savePlayers() {
    // Every profile gets its own save file and an entry in the users file.
    XMLDocument users(PlayerFiles::kUsersRoot);
    bool saved = true;
    for (const auto& profile : players) {
        XMLDocument save(PlayerFiles::kSaveRoot);
        PlayerFiles::FillSaveRoot(*save.GetRoot(), *profile);
        LogInfo("Saving single player to " + profile->SaveFile);
        // The save is written before "&& saved" is evaluated, so one failed file does not stop the
        // remaining ones from being written.
        saved = save.Save(profile->SaveFile) && saved;
        users.GetRoot()->AddChild(PlayerFiles::MakePlayerElement(*profile));
    }
    LogInfo("Saving players to " + usersPath);
    saved = users.Save(usersPath) && saved;
    // saveFailed stays set once any save has failed.
    saveFailed = saveFailed || !saved;
    return saved;
}

// Only the preferences in an existing save file are rewritten. An unreadable or missing file
// returns false without setting saveFailed.
bool GameManager::savePreferences(const PlayerProfile& profile) {
    XMLDocument save;
    if (!save.Load(profile.SaveFile)) {
        return false;
    }
    PlayerFiles::WritePreferences(*save.GetRoot(), profile.preferences);
    const bool saved = save.Save(profile.SaveFile);
    saveFailed = saveFailed || !saved;
    return saved;
}

// On a failed load, the profile keeps whatever preferences it already had.
void GameManager::loadPreferences(PlayerProfile& profile) {
    XMLDocument save;
    if (save.Load(profile.SaveFile)) {
        PlayerFiles::ReadPreferences(*save.GetRoot(), profile.preferences);
    }
}

// The slot is chosen in three steps: a free slot whose path equals saveFile, then a free slot
// named by saveFile's ending, then the lowest free slot. Example: "D:/old/data/map/5.xml" with
// slot 5 free fails the first step and yields storagePath + "data/Map/5.xml" in the second. An
// empty result means every slot is taken.
std::string GameManager::ClaimSlot(const std::string& saveFile) const {
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        if (SamePath(saveFile, SlotPath(slot)) && !SlotTaken(SlotPath(slot))) {
            return SlotPath(slot);
        }
    }
    if (const int slot = SlotNumberAtEnd(saveFile); slot != 0 && !SlotTaken(SlotPath(slot))) {
        return SlotPath(slot);
    }
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        if (!SlotTaken(SlotPath(slot))) {
            return SlotPath(slot);
        }
    }
    return {};
}

void GameManager::loadPlayers() {
    // The list is emptied first, so a missing or corrupt users file leaves no players.
    players.clear();
    // What a save cut short left behind; the files themselves are whole.
    orb::RemoveStaleTemporary(files::AbsolutePath(usersPath));
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        orb::RemoveStaleTemporary(files::AbsolutePath(SlotPath(slot)));
    }
    LogInfo("Loading players from " + usersPath);
    XMLDocument users;
    switch (PlayerFiles::LoadOrSetAside(users, usersPath, PlayerFiles::kUsersRoot)) {
        case PlayerFiles::LoadResult::Loaded:
            break;
        case PlayerFiles::LoadResult::Missing:
            LogInfo("No players yet: " + usersPath + " does not exist.");
            return;
        case PlayerFiles::LoadResult::Corrupt:
            return;
    }
    // Only "Player" children are read; all other elements are ignored.
    for (const Ref<XMLElement>& element : users.GetRoot()->GetChildren()) {
        if (element->GetName() != "Player") {
            continue;
        }
        const PlayerFiles::PlayerEntry entry = PlayerFiles::ReadPlayerElement(*element);
        // Each profile is pushed to the list before the next entry claims its slot, so two entries
        // naming the same file end up in different slots.
        const std::string slot = ClaimSlot(entry.saveFile);
        if (slot.empty()) {
            LogWarning("Player " + entry.name + " is skipped: no save slot is free for it.");
            continue;
        }
        if (!SamePath(slot, entry.saveFile)) {
            LogWarning("Player " + entry.name + " keeps the save file " + slot + " instead of " + entry.saveFile +
                       ", which is not a free save slot of this game.");
        }
        // The profile starts with the engine's defaults, which the save file's preferences replace
        // only when that file loads.
        auto profile = std::make_unique<PlayerProfile>(entry.name, slot, DefaultPreferences());
        LogInfo("Loading single player from " + slot);
        XMLDocument save;
        if (PlayerFiles::LoadOrSetAside(save, slot, PlayerFiles::kSaveRoot) == PlayerFiles::LoadResult::Loaded) {
            PlayerFiles::ReadPreferences(*save.GetRoot(), profile->preferences);
            PlayerFiles::ReadProgress(*save.GetRoot(), entry.save, *profile);
        }
        // Scores always come from the users file entry, not from the save file.
        profile->ScoreItems = entry.scoreItems;
        profile->ScoreSpeed = entry.scoreSpeed;
        profile->ScoreMiniGames = entry.scoreMiniGames;
        profile->ScoreNode = entry.scoreNode;
        if (entry.hasLastSolvedNode) {
            profile->LastSolvedNode = entry.lastSolvedNode;
        }
        players.push_back(std::move(profile));
        // The last active profile in the file wins.
        if (entry.isActive) {
            // If no entry is marked active, no profile is active after loading.
            Activate(*players.back());
        }
    }
}
