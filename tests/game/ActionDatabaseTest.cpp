// The action database: paths by type and name, the name as its own path, and faulty elements left out
// with a line each.
#include "game/play/ActionDatabase.h"

#include <gtest/gtest.h>

#include "content/XMLDocument.h"

namespace {

// Parse failure is reported without stopping, and the root is then dereferenced. `problems` may be
// null when the test does not look at them.
ActionDatabase Parse(const std::string& text, std::vector<ActionDatabase::Problem>* problems = nullptr) {
    XMLDocument document;
    EXPECT_TRUE(document.Parse(text));
    return ActionDatabase::Parse(*document.GetRoot(), problems);
}

TEST(ActionDatabaseTest, ResolvesByTypeAndNameAndKeepsUnlistedNames) {
    const ActionDatabase database = Parse(
        "<actions><group type=\"MiniGame\"><a name=\"Baby\" path=\"data/MiniGames/Baby.xml\"/><b name=\"Same\"/>"
        "</group><any type=\"ShowComics\"><c name=\"End\" path=\"data/Comics/End.xml\"/></any></actions>");
    // Any name that is not listed under the given type resolves to itself, which lets a literal
    // path pass through unchanged.
    const struct {
        const char* type;
        const char* name;
        const char* path;
    } cases[] = {
        {"MiniGame", "Baby", "data/MiniGames/Baby.xml"},
        {"MiniGame", "Same", "Same"},
        {"ShowComics", "End", "data/Comics/End.xml"},
        {"ShowComics", "Baby", "Baby"},            // listed under another type only
        {"MiniGame", "data/x.xml", "data/x.xml"},  // a literal path
        {"Nope", "End", "End"},
    };
    // The type and name are streamed so that a failing row can be identified.
    for (const auto& c : cases) {
        EXPECT_EQ(database.Resolve(c.type, c.name), c.path) << c.type << " " << c.name;
    }
}

TEST(ActionDatabaseTest, GroupsWithoutTypeAndEntriesWithoutNameAreLeftOutWithALineEach) {
    std::vector<ActionDatabase::Problem> problems;
    const ActionDatabase database = Parse(
        "<actions>\n<group><a name=\"X\"/></group>\n<group type=\"T\"><a path=\"p\"/><b name=\"Y\"/></group>\n"
        "</actions>",
        &problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].text, "group <group> has no type; it is left out");
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_EQ(problems[1].text, "entry <a> has no name; it is left out");
    // The whole untyped group is dropped, so "X" is not filed under an empty type either.
    EXPECT_FALSE(database.Has("", "X"));
    EXPECT_TRUE(database.Has("T", "Y"));
    // Only "Y" is kept under "T"; the nameless entry adds nothing.
    EXPECT_EQ(database.GetTable().at("T").size(), 1u);
}

TEST(ActionDatabaseTest, AMissingFileGivesAnEmptyDatabase) {
    // An unreadable file gives an empty table, and every name then resolves to itself.
    const ActionDatabase database = ActionDatabase::Load("/nonexistent/Actions.xml");
    EXPECT_TRUE(database.GetTable().empty());
    EXPECT_EQ(database.Resolve("MiniGame", "Baby"), "Baby");
}

}  // namespace
