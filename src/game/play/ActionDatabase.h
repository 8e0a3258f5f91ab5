#pragma once
// The action database "data/Database/Actions.xml": short names that scene files use in their actions,
// by action type, with the path each stands for. Groups carry the type, entries the name and an optional
// path; element names do not matter. A name the database does not list keeps itself as its path.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class XMLElement;

class ActionDatabase {
public:
    static constexpr std::string_view kFile = "data/Database/Actions.xml";

    // type -> name -> path
    using Table = std::map<std::string, std::map<std::string, std::string>>;

    ActionDatabase() = default;
    explicit ActionDatabase(Table table) : table_(std::move(table)) {}

    // A faulty element, left out: its line and what is wrong.
    struct Problem {
        int line = 0;
        std::string text;
    };
    // Reads the root of a parsed database; problems (a group without type, an entry without name) are
    // appended and the element is left out.
    static ActionDatabase Parse(const XMLElement& root, std::vector<Problem>* problems = nullptr);
    // Reads the file; a missing or broken file gives an empty database and one log line.
    static ActionDatabase Load(const std::string& path = std::string(kFile));

    // The path of the action: the database's, else the name itself.
    std::string Resolve(const std::string& type, const std::string& name) const;
    bool Has(const std::string& type, const std::string& name) const;
    const Table& GetTable() const { return table_; }

private:
    Table table_;
};
