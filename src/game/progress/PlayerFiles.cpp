/*
 * Converts a player's profile to and from the XML of the players list and of the save file.
 * MakePlayerElement and ReadPlayerElement handle one player entry. FillSaveRoot writes the save's
 * node scores, preferences, resume point and name lists, and ReadProgress reads them back into a
 * profile without clearing it first. Preferences live in a Preferences element under a Data child
 * of the root, found by FindPreferences for both reading and writing. LoadOrSetAside loads a file;
 * when the file is unreadable or has the wrong root, it renames it aside so the caller starts
 * empty.
 */
#include "game/progress/PlayerFiles.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <locale>
#include <sstream>
#include <system_error>

#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "content/XMLDocument.h"

namespace KorbitFramework::PlayerFiles {

namespace {

// The order here is the index PreferenceText switches on, and both preference loops walk the four
// names by that index.
const char* kPreferenceNames[] = {"MusicVolume", "SoundVolume", "Fullscreen", "CustomCursor"};

std::string Bool(bool value) {
    return value ? "1" : "0";
}

// The default stream format: six significant digits, never the user's locale.
std::string Float(float value) {
    std::ostringstream out;
    // The classic locale always writes a '.' decimal point, so 0.75 comes out as "0.75" and 1/3 as
    // "0.333333".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string PreferenceText(const PlayerPreferences& preferences, int index) {
    switch (index) {
        case 0:
            return Float(preferences.MusicVolume);
        case 1:
            return Float(preferences.SoundVolume);
        case 2:
            return Bool(preferences.Fullscreen);
        // Index 3, and any index above it, gives CustomCursor.
        default:
            return Bool(preferences.CustomCursor);
    }
}

Ref<XMLElement> NewElement(const std::string& name) {
    return Ref<XMLElement>(new XMLElement(name));
}

template <class Set>
Ref<XMLElement> ListElement(const std::string& listName, const std::string& itemName, const char* attribute,
                            const Set& items) {
    Ref<XMLElement> list = NewElement(listName);
    for (const auto& item : items) {
        Ref<XMLElement> child = NewElement(itemName);
        // int sets, such as medals, go through to_string; other element types are passed to
        // AddAttribute as they are.
        if constexpr (std::is_same_v<typename Set::value_type, int>) {
            child->AddAttribute(attribute, std::to_string(item));
        } else {
            child->AddAttribute(attribute, item);
        }
        list->AddChild(child);
    }
    return list;
}

// The first root child of that name, or null.
const XMLElement* FirstChild(const XMLElement& parent, const std::string& name) {
    // Only direct children are searched, not deeper levels.
    for (const Ref<XMLElement>& child : parent.GetChildren()) {
        if (child->GetName() == name) {
            return child.Get();
        }
    }
    return nullptr;
}

// Data children are tried in order, and the first Preferences inside any of them is returned.
XMLElement* FindPreferences(const XMLElement& root) {
    for (const Ref<XMLElement>& data : root.GetChildren()) {
        if (data->GetName() != "Data") {
            continue;
        }
        for (const Ref<XMLElement>& child : data->GetChildren()) {
            if (child->GetName() == "Preferences") {
                return child.Get();
            }
        }
    }
    return nullptr;
}

// A score or counter as it was written: a whole 32-bit integer. Anything else (a damaged or hand-edited
// file) reads as 0 with one log line; a missing attribute is 0 without one.
std::int32_t ReadScore(const XMLElement& element, const char* attribute, const std::string& owner) {
    if (!element.HasAttribute(attribute)) {
        return 0;
    }
    const std::string text = element.GetAttribute<std::string>(attribute);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse. "12abc" stops early, "3000000000" is out of range and an empty
    // value fails, each reading 0 with a warning; "-5" is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        LogWarning("The " + std::string(attribute) + " of " + owner + " (\"" + text +
                   "\") is not a whole number; it reads as 0.");
        return 0;
    }
    return value;
}

void ReadNames(const XMLElement* list, std::set<std::string>& names) {
    if (!list) {
        return;
    }
    for (const Ref<XMLElement>& child : list->GetChildren()) {
        // Repeated names collapse into one entry of the set.
        names.insert(child->GetAttribute<std::string>("name"));
    }
}

}  // namespace

Ref<XMLElement> MakePlayerElement(const PlayerProfile& profile) {
    Ref<XMLElement> player = NewElement("Player");
    player->AddAttribute("Name", profile.Name);
    player->AddAttribute("SaveFile", profile.SaveFile);
    // Booleans are written as "1" or "0" by Bool.
    player->AddAttribute("IsActive", Bool(profile.IsActive));
    player->AddAttribute("ScoreItems", std::to_string(profile.ScoreItems));
    player->AddAttribute("ScoreSpeed", std::to_string(profile.ScoreSpeed));
    player->AddAttribute("ScoreMiniGames", std::to_string(profile.ScoreMiniGames));
    player->AddAttribute("ScoreNode", std::to_string(profile.ScoreNode));
    player->AddAttribute("LastSolvedNode", profile.LastSolvedNode);
    player->AddAttribute("Save", Bool(profile.Save));
    return player;
}

PlayerEntry ReadPlayerElement(const XMLElement& player) {
    PlayerEntry entry;
    entry.name = player.GetAttribute<std::string>("Name");
    entry.saveFile = player.GetAttribute<std::string>("SaveFile");
    entry.isActive = player.GetAttribute<bool>("IsActive");
    const std::string owner = "the player \"" + entry.name + "\"";
    entry.scoreItems = ReadScore(player, "ScoreItems", owner);
    entry.scoreSpeed = ReadScore(player, "ScoreSpeed", owner);
    entry.scoreMiniGames = ReadScore(player, "ScoreMiniGames", owner);
    entry.scoreNode = ReadScore(player, "ScoreNode", owner);
    // hasLastSolvedNode tells an absent attribute from an empty one, which the string alone
    // cannot.
    entry.hasLastSolvedNode = player.HasAttribute("LastSolvedNode");
    entry.lastSolvedNode = player.GetAttribute<std::string>("LastSolvedNode");
    // Without Save the entry keeps PlayerEntry's default.
    if (player.HasAttribute("Save")) {
        entry.save = player.GetAttribute<bool>("Save");
    }
    // "RelaxedMode" of older files is accepted and has no meaning any more.
    return entry;
}

void FillSaveRoot(XMLElement& root, const PlayerProfile& profile) {
    Ref<XMLElement> map = NewElement("global_map");
    // One node element is written per score, including opened nodes still at 0.
    for (const auto& [node, score] : profile.nodeScores) {
        Ref<XMLElement> child = NewElement("node");
        child->AddAttribute("name", node);
        child->AddAttribute("score", std::to_string(score));
        map->AddChild(child);
    }
    root.AddChild(map);

    // The preferences go in the way they are written into an existing file.
    root.AddChild(NewElement("Data"));
    // When the root has no Preferences yet, WritePreferences builds all four values and adds them
    // to every Data child, including the empty one just added.
    WritePreferences(root, profile.preferences);

    // The resume point is written when a scene is open or Save is set; the path falls back to
    // completedScene when no resume scene exists.
    if (!profile.resumeScene.empty() || profile.Save) {
        Ref<XMLElement> playField = NewElement("play_field");
        playField->AddAttribute("path", !profile.resumeScene.empty() ? profile.resumeScene : profile.completedScene);
        if (!profile.currentNode.empty()) {
            playField->AddAttribute("node", profile.currentNode);
        }
        root.AddChild(playField);
    }
    root.AddChild(ListElement("evidences", "evidence", "name", profile.evidences));
    root.AddChild(ListElement("last_evidences", "last_evidence", "name", profile.lastEvidences));
    root.AddChild(ListElement("temp_evidences", "temp_evidence", "name", profile.tempEvidences));
    root.AddChild(ListElement("temp_last_evidences", "temp_last_evidence", "name", profile.tempLastEvidences));
    root.AddChild(ListElement("medals", "medal", "id", profile.medals));
    // The tutorial list is left out when empty, unlike the evidence and medal lists, which are
    // always written.
    if (!profile.tutorialsSeen.empty()) {
        root.AddChild(ListElement("tutorials", "tutorial", "name", profile.tutorialsSeen));
    }
}

// Values are added to what the profile already holds: the name sets merge, and node scores already
// present are kept.
void ReadProgress(const XMLElement& root, bool saveFlag, PlayerProfile& profile) {
    if (const XMLElement* playField = FirstChild(root, "play_field")) {
        profile.resumeScene = playField->GetAttribute<std::string>("path");
        profile.currentNode = playField->GetAttribute<std::string>("node");
    }
    if (const XMLElement* map = FirstChild(root, "global_map")) {
        // Save takes the caller's flag only when the map has at least one node; otherwise
        // profile.Save stays as it was.
        if (!map->GetChildren().empty()) {
            profile.Save = saveFlag;
        }
        for (const Ref<XMLElement>& node : map->GetChildren()) {
            const std::string name = node->GetAttribute<std::string>("name");
            // emplace keeps the first score for a repeated node name.
            profile.nodeScores.emplace(name, ReadScore(*node, "score", "the map node \"" + name + "\""));
        }
    }
    ReadNames(FirstChild(root, "evidences"), profile.evidences);
    ReadNames(FirstChild(root, "last_evidences"), profile.lastEvidences);
    ReadNames(FirstChild(root, "temp_evidences"), profile.tempEvidences);
    ReadNames(FirstChild(root, "temp_last_evidences"), profile.tempLastEvidences);
    if (const XMLElement* medals = FirstChild(root, "medals")) {
        for (const Ref<XMLElement>& medal : medals->GetChildren()) {
            profile.medals.insert(medal->GetAttribute<int>("id"));
        }
    }
    ReadNames(FirstChild(root, "tutorials"), profile.tutorialsSeen);
}

void ReadPreferences(const XMLElement& root, PlayerPreferences& preferences) {
    const XMLElement* found = FindPreferences(root);
    if (!found) {
        return;
    }
    // Unknown element names are skipped, and a value with no element keeps its previous setting.
    for (const Ref<XMLElement>& child : found->GetChildren()) {
        const std::string& name = child->GetName();
        const std::string& text = child->GetText();
        if (name == "MusicVolume") {
            preferences.MusicVolume = FromText<float>(text);
        } else if (name == "SoundVolume") {
            preferences.SoundVolume = FromText<float>(text);
        } else if (name == "Fullscreen") {
            preferences.Fullscreen = FromText<bool>(text);
        } else if (name == "CustomCursor") {
            preferences.CustomCursor = FromText<bool>(text);
        }
    }
}

void WritePreferences(XMLElement& root, const PlayerPreferences& preferences) {
    // In an existing Preferences block only the children already there are rewritten; a value with
    // no element of its own is not added.
    if (XMLElement* found = FindPreferences(root)) {
        for (const Ref<XMLElement>& child : found->GetChildren()) {
            for (int i = 0; i < 4; ++i) {
                if (child->GetName() == kPreferenceNames[i]) {
                    child->SetText(PreferenceText(preferences, i));
                }
            }
        }
        return;
    }
    Ref<XMLElement> created = NewElement("Preferences");
    for (int i = 0; i < 4; ++i) {
        Ref<XMLElement> value = NewElement(kPreferenceNames[i]);
        value->SetText(PreferenceText(preferences, i));
        created->AddChild(value);
    }
    // The new block is added to each Data child of the root.
    for (const Ref<XMLElement>& child : root.GetChildren()) {
        if (child->GetName() == "Data") {
            child->AddChild(created);
        }
    }
}

LoadResult LoadOrSetAside(XMLDocument& document, const std::string& path, const std::string& rootName) {
    const std::string resolved = files::ResolvePath(path);
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, is Missing, and the document is
    // not loaded.
    if (!std::filesystem::exists(resolved, ec)) {
        return LoadResult::Missing;
    }
    std::string why;
    if (!document.Load(resolved)) {
        why = document.GetError();
        if (document.GetErrorLine() > 0) {
            why += " at line " + std::to_string(document.GetErrorLine());
        }
    } else if (document.GetRoot()->GetName() != rootName) {
        why = "its root is not \"" + rootName + "\"";
    } else {
        return LoadResult::Loaded;
    }
    const std::string backup = resolved + ".bak";
    // The error_code form keeps a failed rename from throwing; either way the result is Corrupt
    // and the caller reads empty.
    std::filesystem::rename(resolved, backup, ec);
    if (ec) {
        LogError("Cannot read " + resolved + " (" + why + "), and cannot keep it as " + backup + " (" + ec.message() +
                 "); it is read as empty.");
    } else {
        LogWarning("Cannot read " + resolved + " (" + why + "). Kept as " + backup + "; it is read as empty.");
    }
    return LoadResult::Corrupt;
}

}  // namespace KorbitFramework::PlayerFiles
