#pragma once
// `wanderlorn --check-data`: reads a whole data folder with the game's own readers (resource scripts and
// their descriptors, the .fnt, particle and string-table parsers, the ini and XML readers, the image
// decoders of the engine on a headless device) and reports every problem the game would meet: malformed
// scripts and XML, files that are named but missing (names must match the disk's case exactly; the
// engine would still find a file whose case differs, which is reported as a warning that counts),
// resource names and fonts that are used but not declared, aliases missing in a language, text the
// reader cuts or that is not Windows-1252, resource groups the game would purge from under a screen,
// every fixed name of the code's table (ContentNames.h) that the data lacks, the world map's places
// (ContentCheckerMap.cpp), puzzle minigames that cannot be won (ContentCheckerMinigames.cpp), and every
// text that does not fit its room in some language (ContentCheckerFit.cpp). Fonts, sounds and particle
// files that no name covers are checked too when they lie beside named ones. Names whose part of the game
// is not built yet are listed as expected later instead. The content build runs it on the data it generates.

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentNames.h"
#include "content/Ref.h"
#include "game/FixedTexts.h"

class ORB;
struct StringTableNote;
class XMLElement;
class orbResourceManager;
struct PuzzleFile;
struct SceneFile;

struct ContentProblem {
    std::string file;  // as the content names it
    int line = 0;      // 0: no line to point at
    std::string message;
    bool warning = false;  // found by the engine, but spelled in another case: still a problem
};

struct LaterName {
    ContentNames::Feature feature;
    std::string name;  // its kind and name, as in: sprite "InGamePanel"
};

struct ContentReport {
    std::string root;  // the folder holding data/
    std::vector<ContentProblem> problems;
    std::vector<LaterName> later;
    bool Clean() const { return problems.empty(); }
};

// The folder holding data/ for a folder named on the command line: the folder itself when it holds
// data/, its parent when it is the data/ folder; empty when it is neither.
std::string FindContentRoot(const std::string& folder);

// Checks the data below root (the folder holding data/ and app.ini). Starts and stops a headless
// engine of its own, so no other engine may be running.
// fixedTexts: the texts that screens draw in code, measured with the layouts' texts.
ContentReport CheckContent(const std::string& root, const ContentNames::NameTable& names = ContentNames::Table(),
                           std::span<const FixedText> fixedTexts = FixedTexts::kAll);

// One line a problem ("file:line: message", warnings marked), the names expected later by part of the
// game, and a closing count.
void PrintReport(const ContentReport& report, std::FILE* out);

class ContentChecker {
public:
    ContentChecker(std::string root, const ContentNames::NameTable& names,
                   std::span<const FixedText> fixedTexts = FixedTexts::kAll);
    ~ContentChecker();
    ContentChecker(const ContentChecker&) = delete;
    ContentChecker& operator=(const ContentChecker&) = delete;

    ContentReport Run();

private:
    // A place in the content: a file as the content names it and a line (0 for none).
    struct Where {
        std::string file;
        int line = 0;
    };
    enum class Presence { Exact, OtherCase, Missing };
    struct Located {
        Presence presence = Presence::Missing;
        std::string path;  // on disk, when found
    };

    // ---- ContentChecker.cpp: files and reporting
    bool StartEngine();
    void StopEngine();
    // A content name ("\" or "/") below folder (below the root when empty).
    Located Locate(const std::string& name, const std::string& folder = {}) const;
    // The file on disk for a name that must exist; reports it missing, or found only in another case,
    // at `at` (what: how the report calls it). Empty when missing.
    std::string Require(const std::string& name, const Where& at, const std::string& what,
                        const std::string& folder = {});
    bool ReadBytes(const std::string& path, std::string& bytes) const;
    void Problem(const Where& at, std::string message, bool warning = false);
    void Later(ContentNames::Feature feature, std::string name);
    // A fixed name is missing: a problem when its part is due, else expected later.
    void Missing(ContentNames::Feature feature, const Where& at, const std::string& name, const std::string& message);
    // A file the data does not hold yet for a part that is not due: listed as expected later (what: how
    // the list calls it), and true. False when the file is there or its part is due: check it.
    bool ExpectedLater(const std::string& file, ContentNames::Feature feature, const std::string& what);
    void CheckSettings();
    // The files with the extension in the folders of the named ones that no name covers (content names).
    std::vector<std::string> FilesBeside(const std::vector<std::string>& named, const std::string& extension) const;
    void CheckDataFiles();
    // ContentCheckerIntro.cpp: every intro picture is there, readable and of its size
    void CheckIntroPictures();

    // ---- ContentCheckerScripts.cpp: resource scripts, images, groups of declarations
    void CheckScripts();
    void IndexDeclarations();
    Where DeclaredAt(int type, const std::string& name) const;
    void CheckParticleFile(const std::string& file, const Where& at);
    void CheckOtherParticleFiles();
    void CheckDeclarations();
    void CheckSpriteObjects();
    void CheckFixedResources();
    bool IsDeclared(int type, const std::string& name) const;
    int GroupOf(int type, const std::string& name) const;  // -1 when not declared

    // ---- ContentCheckerText.cpp: fonts, sounds, string tables and aliases
    void CheckFonts();
    void CheckFontFile(const std::string& file, const Where& at);
    void CheckAudio();
    // The bounds a file is held to: music's, an effect's, or none for a file no name covers.
    enum class AudioKind { Music, Effect, Other };
    void CheckAudioFile(const std::string& file, const std::string& name, AudioKind kind);
    void CheckTexts();
    // The table's bytes as the reader takes them: what it cuts, and what is not Windows-1252 text.
    void CheckTableText(const std::string& file, const std::string& text, const std::vector<StringTableNote>& notes);
    void UseAlias(const std::string& alias, const Where& at);
    void UseFont(const std::string& font, const Where& at);

    // ---- ContentCheckerXml.cpp: XML files, layouts, references of the other content, their groups
    void LoadXml();
    void CheckLayouts();
    void CheckButton(const XMLElement& element, const Where& at, const ContentNames::LayoutElement& rule);
    void CheckText(const XMLElement& element, const Where& at);
    void CheckReferences();
    void UseSprite(const std::string& name, const Where& at, const std::string& what);
    void CheckGroups();

    // ---- ContentCheckerScenes.cpp: the level scenes read as the play field reads them
    void CheckScenes();
    void CheckStoryScenes();  // every story scene names its comic and the scene after it
    // ---- ContentCheckerTasks.cpp: the scenes' tasks, tools and actions, and the action database
    void CheckTasks();

    // ---- ContentCheckerComics.cpp: comic pages as the comic screen reads them
    void CheckComics();
    // ---- ContentCheckerMap.cpp: the world map's places, flag sets and group
    void CheckMap();
    // ---- ContentCheckerMedals.cpp: the medals each with its own id, and every medal a scene awards listed
    void CheckMedals();

    // ---- ContentCheckerMinigames.cpp: the puzzle minigames read as they read themselves, and winnable
    void CheckMinigames();
    void CheckPuzzle(const PuzzleFile& puzzle, const SceneFile& scene);
    void CheckSlots(const PuzzleFile& puzzle, const SceneFile& scene);
    float PictureWidth(const std::string& resource, bool animation) const;  // declared width; 0 when undeclared
    // ---- ContentCheckerMinigames2.cpp: the element, sequence and bottle games and the evidence box
    void CheckMinigames2();

    // ---- ContentCheckerFit.cpp: every text against its room, in every language
    void CheckTextFit(std::span<const FixedText> fixedTexts);

    // A text of the content with a box of its own (a comic bubble's), measured with the rest.
    struct BoxedText {
        Where at;
        std::string what;
        std::string alias;
        std::string font;
        float w = 0, h = 0;
        float lineSpacing = 1;
    };

    std::string root_;
    ContentNames::NameTable names_;
    std::span<const FixedText> fixedTexts_;
    ContentReport report_;
    ORB* orb_ = nullptr;
    std::string previousContentRoot_;
    std::unique_ptr<orbResourceManager> resources_;
    std::map<std::string, std::string> scripts_;              // script name -> text, as read
    std::map<std::pair<int, std::string>, Where> declared_;   // (type, name) -> first declaration
    std::map<std::pair<int, std::string>, int> groups_;       // (type, name) -> group, as declared
    std::vector<std::string> particleFiles_;                  // particle files checked, as named
    std::vector<std::string> languages_;                      // string tables, by language number
    std::map<std::string, Ref<XMLElement>> xml_;              // path below the root -> root element
    std::map<std::string, std::vector<Where>> aliasUses_;     // content aliases and where they are used
    std::vector<BoxedText> boxedTexts_;                       // collected by CheckComics
    std::vector<std::pair<Where, std::string>> mapCaptions_;  // the map's captions, measured with the texts
};
