// The level's list of clues: the order rows are shown in, the text of a row, rows that wrap, and rows
// struck through, on the level screen's test bed.
#include "game/play/TaskList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/play/LevelScreen.h"

using namespace KorbitFramework;

namespace {

using Names = std::vector<std::string>;

// Each case pairs the clue names as given with the rows expected from them, and the expected rows
// fix the ordering case by case. "Dummy" never gets a row. A full set of the story words leads in
// story order, so Going, Here, On, Whats becomes Whats, Going, On, Here. The last two cases show
// that a set lacking one of its words keeps the list's own order.
TEST(TaskListOrder, KeepsTheClueListsOrderAndPutsTheTwoStoriesFirst) {
    const struct {
        Names tasks, shown;
    } kCases[] = {
        {{"Books", "Dummy", "Roses"}, {"Books", "Roses"}},
        {{"Ask sign", "Going", "Here", "Lamp", "On", "Whats"}, {"Whats", "Going", "On", "Here", "Ask sign", "Lamp"}},
        {{"Going", "Here", "On", "Whats"}, {"Whats", "Going", "On", "Here"}},
        {{"Ampersand", "Bell", "Fish", "Go", "Key", "Puzzle"}, {"Fish", "Ampersand", "Go", "Key", "Puzzle", "Bell"}},
        {{"Ampersand", "Fish", "Go", "Puzzle"}, {"Fish", "Ampersand", "Go", "Puzzle"}},
        // one word missing: the clue list's own order
        {{"Going", "Here", "Whats"}, {"Going", "Here", "Whats"}},
        {{"Fish", "Go", "Key"}, {"Fish", "Go", "Key"}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(TaskList::Order(c.tasks), c.shown);
    }
}

// A count of two or more is written before the plural. One and zero both give the singular alone,
// with no number.
TEST(TaskListRowText, CountsFromTwoAndNamesOneOrNone) {
    EXPECT_EQ(TaskList::RowText(12, "rose", "roses"), "12 roses");
    EXPECT_EQ(TaskList::RowText(2, "rose", "roses"), "2 roses");
    EXPECT_EQ(TaskList::RowText(1, "rose", "roses"), "rose");
    EXPECT_EQ(TaskList::RowText(0, "rose", "roses"), "rose");
}

// Writes a small scene, opens it as a level and inspects the level's task list.
class TaskListTest : public LevelFixture {
protected:
    // Roses (3), books (2), a long clue (1 object, its plural three lines long) and the "Dummy" clue.
    std::string Scene(const std::string& rootAttributes = {}) {
        std::string body = Unit(1, "Task");
        float x = 200;
        // x is raised before each use, so the nine objects sit 40 apart from x 240 to x 560, all
        // at y 300.
        for (const char* name : {"r1", "r2", "r3", "b1", "b2", "l1", "l2", "l3", "d1"}) {
            body += Object(1, name, x += 40, 300, 5);
        }
        // The Dummy clue shares the rose texts, so only its name keeps it out of the list.
        body += R"(<task name="Roses" type="And" text_singular="ROSE_S" text_plural="ROSE_P">)"
                R"(<object name="r1"/><object name="r2"/><object name="r3"/></task>)"
                R"(<task name="Books" type="And" text_singular="BOOK_S" text_plural="BOOK_P">)"
                R"(<object name="b1"/><object name="b2"/></task>)"
                R"(<task name="Long" type="And" text_singular="LONG_S" text_plural="LONG_P">)"
                R"(<object name="l1"/><object name="l2"/><object name="l3"/></task>)"
                R"(<task name="Dummy" type="And" text_singular="ROSE_S" text_plural="ROSE_P">)"
                R"(<object name="d1"/></task>)";
        // rootAttributes go onto the scene's root element, as the differences test does with its
        // type.
        return WriteScene(body, rootAttributes);
    }
    // A wrapped text equals the one-line form after this only if wrapping turns spaces into line
    // breaks without adding or dropping characters.
    static std::string OneLine(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
};

TEST_F(TaskListTest, OneRowPerClueButTheDummyDownThePanelWithMarkers) {
    OpenLevel(Scene());
    TaskList& list = level->GetTaskList();
    // The scene has four clues but only three rows, since Dummy gets none.
    ASSERT_EQ(list.Ordered().size(), 3u);
    EXPECT_EQ(list.Row("Dummy"), nullptr);
    const TextEntity* books = list.Row("Books");
    const TextEntity* longRow = list.Row("Long");
    const TextEntity* roses = list.Row("Roses");
    // Rows come out Books, Long, Roses, not in the scene's Roses, Books, Long order.
    EXPECT_EQ(list.Ordered()[0], books);
    EXPECT_EQ(list.Ordered()[1], longRow);
    EXPECT_EQ(list.Ordered()[2], roses);
    EXPECT_EQ(books->GetText(), "2 books");
    EXPECT_EQ(roses->GetText(), "3 roses");
    EXPECT_EQ(books->GetParent(), static_cast<CEntity*>(level->GetPanel()));
    // Books is the first row and shows the panel's layout: x 20, y 92, scale 0.6 and a 110-wide
    // text box. The next row starts 20 lower, as Long at 112 shows.
    EXPECT_FLOAT_EQ(books->GetX(), 20);
    EXPECT_FLOAT_EQ(books->GetY(), 92);
    EXPECT_FLOAT_EQ(books->GetTextScale(), 0.6f);
    EXPECT_EQ(books->GetFont(), FindFont("TasklistBlue"));
    EXPECT_FLOAT_EQ(books->GetBoxWidth(), 110);
    // Every row of a plain scene has its bullet.
    for (const TextEntity* row : list.Ordered()) {
        // The bullet is taken to be any child that is a sprite, whatever its picture.
        const auto marker = std::find_if(row->GetChildren().begin(), row->GetChildren().end(),
                                         [](CEntity* child) { return dynamic_cast<CSpriteEntity*>(child); });
        EXPECT_NE(marker, row->GetChildren().end()) << row->GetName();
    }
}

TEST_F(TaskListTest, ATooWideRowWrapsAndPushesTheRowsBelowDown) {
    OpenLevel(Scene());
    TaskList& list = level->GetTaskList();
    // "3 clues whose names ..." is more than 1.75 times too wide: three lines, 35 more below it.
    const TextEntity* longRow = list.Row("Long");
    EXPECT_FLOAT_EQ(longRow->GetY(), 112);
    EXPECT_FLOAT_EQ(longRow->GetBoxHeight(), 60);
    EXPECT_EQ(OneLine(longRow->GetText()), "3 clues whose names are far far too long to be written on one row at all");
    EXPECT_GE(std::count(longRow->GetText().begin(), longRow->GetText().end(), '\n'), 2);
    EXPECT_FLOAT_EQ(list.Row("Roses")->GetY(), 112 + 20 + 35);

    // Down to one object its singular is less than twice too wide: two lines, 15 more below it.
    list.Change("Long", 1);
    EXPECT_FLOAT_EQ(longRow->GetBoxHeight(), 40);
    EXPECT_EQ(std::count(longRow->GetText().begin(), longRow->GetText().end(), '\n'), 1);
    // At two lines the box is 40 high, and Roses sits 15 past the one-line step.
    EXPECT_FLOAT_EQ(list.Row("Roses")->GetY(), 112 + 20 + 15);
}

TEST_F(TaskListTest, AFoundClueIsStruckThroughInItsOwnColourAndFainter) {
    OpenLevel(Scene());
    TaskList& list = level->GetTaskList();
    const TextEntity* books = list.Row("Books");
    // Kept so the faded colour can be compared with the colour before striking.
    const std::uint32_t colour = books->GetColour();
    // One object left still counts as open: the text turns singular but the row is not struck.
    list.Change("Books", 1);
    EXPECT_EQ(books->GetText(), "book");
    EXPECT_FALSE(list.IsStruck("Books"));

    list.Change("Books", 0);
    EXPECT_EQ(books->GetText(), "book");
    // Striking keeps the row's red, green and blue and sets its alpha to 0xBB.
    EXPECT_EQ(books->GetColour(), (colour & 0x00FFFFFF) | 0xBB000000);
    const auto lines = list.StrikeLines("Books");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetParent(), books);
    // The strike is an opaque black sprite under the row, placed at kStrikeY and depth 2.
    EXPECT_EQ(lines[0]->GetColour(), 0xFF000000);
    EXPECT_FLOAT_EQ(lines[0]->GetY(), TaskList::kStrikeY);
    EXPECT_FLOAT_EQ(lines[0]->GetDepth(), 2);
    // As wide as the text: four 6-pixel glyphs at 0.6.
    EXPECT_NEAR(lines[0]->GetScaleX(), 4 * 6 * 0.6f, 0.01f);

    // A wrapped row is struck through on each of its lines; striking again leaves no line behind.
    list.Change("Long", 0);
    // Striking the same row a second time must replace its lines, not add to them.
    list.Change("Long", 0);
    const auto wrapped = list.StrikeLines("Long");
    // Long's singular wraps onto two lines, so there are two strike lines, the second one lower.
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_GT(wrapped[1]->GetY(), wrapped[0]->GetY());
    // Any other live, opaque black sprite under the row would be a line left over from the first
    // strike.
    int live = 0;
    for (CEntity* child : list.Row("Long")->GetChildren()) {
        live += dynamic_cast<CSpriteEntity*>(child) && !child->IsDead() && child != wrapped[0] && child != wrapped[1] &&
                        static_cast<CSpriteEntity*>(child)->GetColour() == 0xFF000000
                    ? 1
                    : 0;
    }
    EXPECT_EQ(live, 0);
}

// Four objects joined in two pairs, in a scene typed as a differences scene.
TEST_F(TaskListTest, TheRowsOfADifferencesSceneKeepTheirTextWithoutMarkers) {
    std::string body = Unit(1, "Task");
    float x = 200;
    for (const char* name : {"a_up", "a_low", "b_up", "b_low"}) {
        body += Object(1, name, x += 40, 100, 5);
    }
    body += R"(<task name="Differences" type="And" text_singular="ROSE_S" text_plural="ROSE_P">)"
            R"(<object name="a_up"/><object name="a_low"/><object name="b_up"/><object name="b_low"/></task>)"
            R"(<pair name1="a_up" name2="a_low"/><pair name1="b_up" name2="b_low"/>)";
    OpenLevel(WriteScene(body, R"( type="FindDifferences")"));
    TaskList& list = level->GetTaskList();
    const TextEntity* row = list.Row("Differences");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetText(), "2 roses");  // a pair is one difference
    // There are no children, so these rows get no bullet, and reaching zero adds no strike line.
    EXPECT_TRUE(row->GetChildren().empty());
    // At zero the row keeps its "2 roses" and is not struck, unlike the books row, which turned
    // singular.
    list.Change("Differences", 0);
    EXPECT_EQ(row->GetText(), "2 roses");
    EXPECT_FALSE(list.IsStruck("Differences"));
}

}  // namespace
