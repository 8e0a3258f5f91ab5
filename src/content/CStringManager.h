#pragma once
// The application's one holder of the localised text: every text the player reads is an alias (such as
// "PAUSE") looked up here in the string table of the chosen language. CEngine owns the manager; the
// manager owns its table.

#include <memory>
#include <string>
#include <unordered_set>

class orbStringTable;

namespace KorbitFramework {

class CStringManager {
public:
    CStringManager();
    ~CStringManager();
    CStringManager(const CStringManager&) = delete;
    CStringManager& operator=(const CStringManager&) = delete;

    // Replaces the table with one read from the file ("\" or "/"; relative to the content folder). A
    // file that is missing or has no header leaves an empty table (the table logs why).
    void Load(const std::string& file);
    bool HasTable() const { return table_ != nullptr; }
    const std::string& GetFile() const { return file_; }

    // The text of the alias (exact, case-sensitive; a later entry of the file wins). Never null: an
    // alias the table does not define comes back as the alias itself, logged once per alias, so a
    // missing text shows up on screen as its name instead of crashing the caller that copies it.
    // The pointer stays valid until the next Load or the manager's destruction.
    const char* GetText(const std::string& alias);

private:
    std::unique_ptr<orbStringTable> table_;
    std::string file_;
    std::unordered_set<std::string> missing_;  // aliases already reported; their node strings are returned
};

}  // namespace KorbitFramework
