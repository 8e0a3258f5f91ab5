/*
 * Turns the action database XML into a type → name → path table and answers lookups on it. Parse
 * walks groups and entries and collects problems instead of failing. Load adds file reading and
 * logging around Parse, and Resolve and Has query the result.
 */
#include "game/play/ActionDatabase.h"

#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "content/XMLElement.h"

using namespace KorbitFramework;

ActionDatabase ActionDatabase::Parse(const XMLElement& root, std::vector<Problem>* problems) {
    Table table;
    const auto problem = [&](int line, const std::string& text) {
        if (problems) {
            problems->push_back({line, text});
        }
    };
    // Groups that share a type merge into one map through operator[], and a repeated name keeps
    // the last path read.
    for (const auto& group : root.GetChildren()) {
        if (!group->HasAttribute("type")) {
            problem(group->GetLine(), "group <" + group->GetName() + "> has no type; it is left out");
            continue;
        }
        auto& entries = table[group->GetAttribute<std::string>("type")];
        for (const auto& entry : group->GetChildren()) {
            const std::string name = entry->GetAttribute<std::string>("name");
            if (name.empty()) {
                problem(entry->GetLine(), "entry <" + entry->GetName() + "> has no name; it is left out");
                continue;
            }
            // An entry without a path maps to itself, e.g. name="click" gives "click"; Has is then
            // true, yet Resolve returns the name unchanged.
            entries[name] = entry->HasAttribute("path") ? entry->GetAttribute<std::string>("path") : name;
        }
    }
    return ActionDatabase(std::move(table));
}

ActionDatabase ActionDatabase::Load(const std::string& path) {
    XMLDocument document;
    if (!document.Load(path)) {
        LogWarning("Cannot read the action database " + path + " (" + document.GetError() +
                   "); actions keep their names as paths");
        // A failed read returns an empty database, so every Resolve falls back to the name.
        return {};
    }
    std::vector<Problem> problems;
    ActionDatabase database = Parse(*document.GetRoot(), &problems);
    for (const Problem& problem : problems) {
        // Each problem is logged as file:line: text, e.g. "data/Database/Actions.xml:12: entry <e>
        // has no name; it is left out".
        LogWarning(path + ":" + std::to_string(problem.line) + ": " + problem.text);
    }
    return database;
}

std::string ActionDatabase::Resolve(const std::string& type, const std::string& name) const {
    const auto group = table_.find(type);
    if (group == table_.end()) {
        return name;
    }
    const auto entry = group->second.find(name);
    // An unknown type or an unknown name resolves to the name itself.
    return entry == group->second.end() ? name : entry->second;
}

bool ActionDatabase::Has(const std::string& type, const std::string& name) const {
    const auto group = table_.find(type);
    // Unlike Resolve, only an entry actually read counts, even one whose path equals its name.
    return group != table_.end() && group->second.count(name) != 0;
}
