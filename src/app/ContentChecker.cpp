/*
 * Runs the content check. CheckContent builds a ContentChecker and calls Run, which starts a
 * headless engine on the root, runs each check in a fixed order, stops the engine and sorts the
 * problems by file and line. PrintReport then writes the result. The methods here locate named
 * files, either exactly or through orb::ResolveDiskPath when only the case differs. They record
 * problems or names expected later in report_, read app.ini's language list, and list files lying
 * beside named ones. The engine and the content root are process-wide: StartEngine refuses when an
 * engine already exists, and StopEngine puts the previous content root back.
 */
#include "app/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/FilePaths.h"
#include "content/XMLElement.h"
#include "content/orbResourceManager.h"
#include "engine/DiskPath.h"
#include "engine/EngineControl.h"
#include "engine/IniFile.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"

namespace fs = std::filesystem;
using ContentNames::Feature;

// Made absolute and normal first, so "game", "./game" and "game/data" compare alike. A folder
// holding data/ gives itself ("/abs/game/"), a folder named data gives its parent ("/abs/game/"),
// and anything else, or a path that is not a directory, gives empty.
std::string FindContentRoot(const std::string& folder) {
    std::error_code ec;
    const fs::path given = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec).lexically_normal();
    if (ec || !fs::is_directory(given, ec)) {
        return {};
    }
    fs::path dir = given;
    if (!dir.has_filename()) {
        dir = dir.parent_path();  // "build/data/" names the folder "data"
    }
    if (fs::is_directory(dir / "data", ec)) {
        return dir.string() + "/";
    }
    if (dir.filename() == "data" && dir.has_parent_path()) {
        return dir.parent_path().string() + "/";
    }
    return {};
}

ContentReport CheckContent(const std::string& root, const ContentNames::NameTable& names,
                           std::span<const FixedText> fixedTexts) {
    ContentChecker checker(root, names, fixedTexts);
    return checker.Run();
}

void PrintReport(const ContentReport& report, std::FILE* out) {
    int warnings = 0;
    for (const ContentProblem& p : report.problems) {
        std::string where = p.file;
        if (p.line > 0) {
            where += ":" + std::to_string(p.line);
        }
        std::fprintf(out, "%s: %s%s\n", where.c_str(), p.warning ? "warning: " : "", p.message.c_str());
        warnings += p.warning ? 1 : 0;
    }
    if (!report.later.empty()) {
        std::fprintf(out, "Expected later, with the parts of the game that read them (not counted as problems):\n");
        // Groups the later names by feature, in the map's key order, keeping each feature's names
        // in the order they were found.
        std::map<Feature, std::vector<std::string>> byFeature;
        for (const LaterName& l : report.later) {
            byFeature[l.feature].push_back(l.name);
        }
        for (const auto& [feature, list] : byFeature) {
            std::string line;
            for (const std::string& name : list) {
                line += (line.empty() ? "" : ", ") + name;
            }
            std::fprintf(out, "  %s (%zu): %s\n", std::string(ContentNames::FeatureName(feature)).c_str(), list.size(),
                         line.c_str());
        }
    }
    std::fprintf(out, "%s: %zu problem(s), %d of them warnings; %zu name(s) expected later.\n", report.root.c_str(),
                 report.problems.size(), warnings, report.later.size());
}

// ---- The run ---------------------------------------------------------------------------------------

ContentChecker::ContentChecker(std::string root, const ContentNames::NameTable& names,
                               std::span<const FixedText> fixedTexts)
    : names_(names), fixedTexts_(fixedTexts) {
    // Absolute and normal, ending in "/": paths below it are this text and a name.
    std::error_code ec;
    // An empty root means the working folder. lexically_normal may already leave a trailing '/',
    // so one is added only when it is absent; this keeps paths built as root_ + name free of
    // double slashes.
    root_ = fs::absolute(root.empty() ? fs::path(".") : fs::path(root), ec).lexically_normal().string();
    if (root_.empty() || root_.back() != '/') {
        root_ += '/';
    }
    report_.root = root_;
}

ContentChecker::~ContentChecker() {
    // Stops the engine even when Run never reached its own StopEngine. A second call does nothing,
    // because StopEngine nulls orb_.
    StopEngine();
}

ContentReport ContentChecker::Run() {
    // When the engine cannot start, the report holds this single problem at the root and none of
    // the checks run.
    if (!StartEngine()) {
        Problem({root_}, "the checker could not start its headless engine");
        return report_;
    }
    // Order matters: the scripts declare what fonts, layouts and other content refer to, and the texts
    // come last, when every alias that content uses has been collected.
    CheckSettings();
    CheckScripts();
    CheckFixedResources();
    CheckOtherParticleFiles();
    CheckFonts();
    CheckAudio();
    LoadXml();
    CheckDataFiles();
    CheckIntroPictures();
    CheckLayouts();
    CheckReferences();
    CheckGroups();
    CheckScenes();
    CheckTasks();
    CheckMinigames();
    CheckMinigames2();
    CheckComics();
    CheckMap();
    CheckMedals();
    CheckTexts();
    CheckTextFit(fixedTexts_);
    StopEngine();
    // Grouped by file, in the order found within a file.
    std::stable_sort(report_.problems.begin(), report_.problems.end(),
                     [](const ContentProblem& a, const ContentProblem& b) {
                         return a.file != b.file ? a.file < b.file : a.line < b.line;
                     });
    return report_;
}

bool ContentChecker::StartEngine() {
    if (EngineControl::Exists()) {
        return false;  // the engine is one per process, and it is not ours to reconfigure
    }
    // The headless platform is set before orbCreate, and the states are set before
    // System_Initiate, so the engine starts windowed and silent with no splash and no device.
    orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
    orb_ = orbCreate(ORB_VERSION);
    if (!orb_) {
        return false;
    }
    EngineControl::SetContentFolder(root_);
    // The old root is saved only after the engine exists, and StopEngine restores it only when
    // orb_ is set, so a failed orbCreate leaves the global root untouched.
    previousContentRoot_ = files::ContentRoot();
    files::SetContentRoot(root_);
    orb_->System_SetState(ORB_WINDOWED, true);
    orb_->System_SetState(ORB_USESOUND, false);
    orb_->System_SetState(ORB_SHOWSPLASH, false);
    if (!orb_->System_Initiate()) {
        StopEngine();
        return false;
    }
    return true;
}

void ContentChecker::StopEngine() {
    // The resource manager frees its textures through the engine.
    resources_.reset();
    if (orb_) {
        orb_->System_Shutdown();
        orb_->Release();
        orb_ = nullptr;
        files::SetContentRoot(previousContentRoot_);
    }
}

// ---- Files -----------------------------------------------------------------------------------------

ContentChecker::Located ContentChecker::Locate(const std::string& name, const std::string& folder) const {
    // An empty name is Missing with an empty path. The exact test comes first; a resolved path
    // counts as OtherCase only when its text differs from the slashed path, so a miss that
    // resolves to the same text stays Missing.
    Located found;
    if (name.empty()) {
        return found;
    }
    const std::string base = folder.empty() ? root_ : folder;
    const std::string path = base + orb::ToSlashes(name);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        found.presence = Presence::Exact;
        found.path = path;
        return found;
    }
    const std::string resolved = orb::ResolveDiskPath(path);
    if (resolved != orb::ToSlashes(path) && fs::is_regular_file(resolved, ec)) {
        found.presence = Presence::OtherCase;
        found.path = resolved;
    }
    return found;
}

std::string ContentChecker::Require(const std::string& name, const Where& at, const std::string& what,
                                    const std::string& folder) {
    // Returns whatever Locate found, so a file found in another case is still checked further,
    // beside its warning. std::min keeps substr in range should the disk path be shorter than the
    // base.
    const Located found = Locate(name, folder);
    switch (found.presence) {
        case Presence::Exact:
            break;
        case Presence::OtherCase: {
            const std::string base = folder.empty() ? root_ : folder;
            const std::string onDisk = found.path.substr(std::min(found.path.size(), base.size()));
            Problem(at, what + " \"" + name + "\" is \"" + onDisk + "\" on disk: the case differs", true);
            break;
        }
        case Presence::Missing:
            Problem(at, what + " \"" + name + "\" is missing");
            break;
    }
    return found.path;
}

// Binary mode keeps the bytes exactly, with no newline translation; false only when the file
// cannot be opened.
bool ContentChecker::ReadBytes(const std::string& path, std::string& bytes) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

void ContentChecker::Problem(const Where& at, std::string message, bool warning) {
    report_.problems.push_back({at.file, at.line, std::move(message), warning});
}

void ContentChecker::Later(Feature feature, std::string name) {
    report_.later.push_back({feature, std::move(name)});
}

// Returns false when the part is due (check as usual) or when the file exists (check it anyway).
// Returns true and lists the file only when it is absent and its part is not due.
bool ContentChecker::ExpectedLater(const std::string& file, Feature feature, const std::string& what) {
    if (names_.IsDue(feature) || Locate(file).presence != Presence::Missing) {
        return false;
    }
    Later(feature, what + " \"" + file + "\"");
    return true;
}

// Unlike ExpectedLater, this makes no presence test: the caller has already found the name
// missing, and this only decides between problem and later.
void ContentChecker::Missing(Feature feature, const Where& at, const std::string& name, const std::string& message) {
    if (names_.IsDue(feature)) {
        Problem(at, message);
    } else {
        Later(feature, name);
    }
}

// ---- Settings and fixed files ------------------------------------------------------------------------

void ContentChecker::CheckSettings() {
    const std::string ini(names_.appIni);
    const Located found = Locate(ini);
    if (found.presence == Presence::Missing) {
        // Reported with the fixed files; the game then uses the default language.
        languages_.push_back(std::string(names_.defaultLanguage));
        return;
    }
    const orb::IniFile settings = orb::IniFile::Load(found.path);
    // Each shipped setting must match exactly; a key absent from the ini is reported as "missing".
    for (const ContentNames::Setting& shipped : names_.settings) {
        const std::optional<std::string> value = settings.Get(shipped.section, shipped.key);
        if (value != shipped.value) {
            Problem({ini}, "[" + std::string(shipped.section) + "] " + std::string(shipped.key) + " is " +
                               (value ? "\"" + *value + "\"" : "missing") + "; the shipped settings hold \"" +
                               std::string(shipped.value) + "\"");
        }
    }
    // The game reads the "Language" number's entry; every listed language must be complete.
    for (int n = 0; n < 100; ++n) {
        if (const auto file = settings.Get("LANGUAGES", std::to_string(n))) {
            if (file->empty()) {
                Problem({ini}, "[LANGUAGES] " + std::to_string(n) + " names no file");
            } else if (std::find(languages_.begin(), languages_.end(), *file) == languages_.end()) {
                languages_.push_back(*file);
            }
        }
    }
    // A missing or non-numeric Language reads as 0, and 0 needs no [LANGUAGES] entry.
    const int language = std::atoi(settings.Get("SYSTEM", "Language").value_or("0").c_str());
    if (language != 0 && !settings.Get("LANGUAGES", std::to_string(language))) {
        Problem({ini}, "[SYSTEM] Language " + std::to_string(language) + " has no entry in [LANGUAGES]");
    }
    // A number without an entry reads the default file, so it must be there as well.
    if (std::find(languages_.begin(), languages_.end(), names_.defaultLanguage) == languages_.end()) {
        // The default table goes first when no number names it, so it is checked with the others.
        languages_.insert(languages_.begin(), std::string(names_.defaultLanguage));
    }
}

// Gathers the folders of the named files and their on-disk paths, then scans each folder (resolved
// for case) for other files with the extension. The extension includes the dot, as path::extension
// returns it. With "data/fonts/a.fnt" named and ".fnt" given, this yields "data/fonts/b.fnt" if
// that file exists, as a path relative to the root. A folder that cannot be read adds nothing.
std::vector<std::string> ContentChecker::FilesBeside(const std::vector<std::string>& named,
                                                     const std::string& extension) const {
    std::set<std::string> folders;
    std::set<std::string> covered;  // on disk
    for (const std::string& name : named) {
        folders.insert(fs::path(orb::ToSlashes(name)).parent_path().string());
        covered.insert(Locate(name).path);
    }
    std::vector<std::string> others;
    for (const std::string& folder : folders) {
        const std::string disk = orb::ResolveDiskPath(root_ + folder);
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(disk, ec)) {
            const std::string path = entry.path().string();
            if (entry.is_regular_file(ec) && entry.path().extension() == extension && !covered.count(path)) {
                others.push_back(path.substr(std::min(path.size(), root_.size())));
            }
        }
    }
    std::sort(others.begin(), others.end());
    return others;
}

void ContentChecker::CheckDataFiles() {
    // Each table file not skipped as expected later must exist, and is reported under its own name
    // as the place.
    for (const ContentNames::DataFile& f : names_.files) {
        const std::string path(f.path);
        if (ExpectedLater(path, f.feature, "file")) {
            continue;
        }
        Require(path, {path}, "file");
    }
}
