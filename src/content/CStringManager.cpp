/*
 * Holds one string table at a time and answers alias lookups from it. An alias the table lacks is
 * stored in missing_, and that stored copy is what comes back, so the warning is logged once per
 * alias.
 */
#include "content/CStringManager.h"

#include "content/GameLogSink.h"
#include "engine/helpers/orbStringTable.h"

namespace KorbitFramework {

CStringManager::CStringManager() = default;
CStringManager::~CStringManager() = default;

void CStringManager::Load(const std::string& file) {
    // Clearing missing_ ends the life of every alias pointer returned earlier, as well as the old
    // table's texts.
    table_.reset();
    missing_.clear();
    file_ = file;
    table_ = std::make_unique<orbStringTable>(file.c_str());
}

const char* CStringManager::GetText(const std::string& alias) {
    if (table_) {
        if (const char* text = table_->GetString(alias.c_str())) {
            return text;
        }
    }
    // A repeated alias finds its existing node, so the same pointer returns and no second warning
    // is logged.
    const auto [it, first] = missing_.insert(alias);
    if (first) {
        LogWarning("Text alias \"" + alias + "\" is not defined" +
                   (table_ ? " in " + file_ : std::string(": no text file is loaded")) + "; the alias is shown.");
    }
    return it->c_str();
}

}  // namespace KorbitFramework
