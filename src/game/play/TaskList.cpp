/*
 * Builds and maintains the panel's clue rows. Build orders the clues, makes one text entity per
 * task (plus a bullet sprite in a plain scene), hands each to the entity manager, then fills and
 * lays them out. ShowText puts a row's unbroken text into Line::plain and onto its entity. Layout
 * then places the rows top to bottom, breaks plain-scene rows into two or three lines through
 * ShapeRow and Wrap, and strikes through complete clues. Change and Refresh keep the same
 * ShowText-then-Layout order, so Layout always starts from the unbroken text.
 */
#include "game/play/TaskList.h"

#include <algorithm>
#include <initializer_list>

#include "content/ContentNames.h"
#include "engine/helpers/CTextFont.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;

namespace {

constexpr const char* kDummyTask = "Dummy";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The rows' font at the scale it is drawn at, for measuring; the font's own settings come back after.
struct MeasuringFont {
    // A null font is allowed: nothing is changed, kept is 1, and callers test font before they
    // measure.
    MeasuringFont(CTextFont* font, float scale) : font(font), kept(font ? font->GetScale() : 1.0f) {
        if (font) {
            font->SetScale(scale);
        }
    }
    ~MeasuringFont() {
        if (font) {
            font->SetScale(kept);
        }
    }
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;
    CTextFont* font;
    float kept;
};

}  // namespace

// Works in three passes. It drops "Dummy", picks a fixed head when all of its key names are
// present, then appends the remaining names in their given order. Example: Key, Fish, Go,
// Ampersand, Hat gives Fish, Ampersand, Go, Key, Hat; Puzzle is absent, so it is skipped. A name
// given twice is kept once.
std::vector<std::string> TaskList::Order(const std::vector<std::string>& tasks) {
    std::vector<std::string> shown;
    for (const std::string& task : tasks) {
        if (task != kDummyTask) {
            shown.push_back(task);
        }
    }
    // Two stories list their clues as a sentence, whatever the clue list's own order.
    std::vector<std::string> first;
    auto all = [&](std::initializer_list<const char*> names) {
        return std::all_of(names.begin(), names.end(), [&](const char* name) { return Contains(shown, name); });
    };
    if (all({"Whats", "Going", "On", "Here"})) {
        first = {"Whats", "Going", "On", "Here", "Ask sign"};
    } else if (all({"Fish", "Ampersand", "Go"})) {
        first = {"Fish", "Ampersand", "Go", "Key", "Puzzle"};
    }
    std::vector<std::string> ordered;
    for (const std::string& task : first) {
        if (Contains(shown, task)) {
            ordered.push_back(task);
        }
    }
    for (const std::string& task : shown) {
        if (!Contains(ordered, task)) {
            ordered.push_back(task);
        }
    }
    return ordered;
}

// Two or more gives the count and the plural, e.g. 3 and "roses" give "3 roses"; 1, 0 and negative
// counts all give the singular alone.
std::string TaskList::RowText(int objectsLeft, const std::string& singular, const std::string& plural) {
    return objectsLeft >= 2 ? std::to_string(objectsLeft) + " " + plural : singular;
}

TaskList::TaskList(CEntity* rowParent, bool findDifferences) : parent_(rowParent), findDifferences_(findDifferences) {}

// Rows are made in Order() order and matched by name, so a task named twice gets only its first
// clue. Without an engine or entity manager the entities are still made and parented but not
// added. Texts are filled for every row before the single Layout pass, which reads each row's
// plain text.
void TaskList::Build(const std::vector<Clue>& clues) {
    std::vector<std::string> names;
    for (const Clue& clue : clues) {
        names.push_back(clue.task);
    }
    CEngine* engine = parent_->GetEngine();
    CEntityManager* manager = engine ? engine->GetEntityManager() : nullptr;
    for (const std::string& task : Order(names)) {
        const auto clue = std::find_if(clues.begin(), clues.end(), [&](const Clue& c) { return c.task == task; });
        if (clue == clues.end() || byTask_.count(task)) {
            continue;
        }
        Line row;
        row.clue = *clue;
        row.text = new TextEntity(task, nullptr);
        row.text->SetParent(parent_);
        row.text->SetDepth(1.0f);
        row.text->SetFont(ContentNames::Font("TasklistBlue"));
        row.text->SetTextScale(kTextScale);
        row.text->SetAlignment(0);  // left, top: the row starts at its position
        row.text->SetColour(kRowColour);
        if (manager) {
            manager->Add(row.text);
        }
        if (!findDifferences_) {
            row.marker = new CSpriteEntity;
            row.marker->SetSprite(LookupSprite(engine, ContentNames::Sprite("Marker")));
            row.marker->SetParent(row.text);
            row.marker->SetPosition(kMarkerX, kMarkerY);
            if (manager) {
                manager->Add(row.marker);
            }
        }
        byTask_[task] = row.text;
        ordered_.push_back(row.text);
        rows_.push_back(std::move(row));
    }
    for (Line& row : rows_) {
        ShowText(row);
    }
    Layout();
}

// In a differences scene the stored count is not updated either, so a later Refresh shows the
// first text again.
void TaskList::Change(const std::string& task, int objectsLeft) {
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Line& r) { return r.clue.task == task; });
    if (row == rows_.end()) {
        return;
    }
    if (findDifferences_) {
        return;  // the rows of a differences scene keep their first text; the clue counter counts down
    }
    row->clue.objectsLeft = objectsLeft;
    ShowText(*row);
    Layout();
}

void TaskList::Refresh() {
    for (Line& row : rows_) {
        ShowText(row);
    }
    Layout();
}

TextEntity* TaskList::Row(const std::string& task) const {
    const auto it = byTask_.find(task);
    return it == byTask_.end() ? nullptr : it->second;
}

std::vector<CSpriteEntity*> TaskList::StrikeLines(const std::string& task) const {
    for (const Line& row : rows_) {
        if (row.clue.task == task) {
            return row.strikes;
        }
    }
    return {};
}

bool TaskList::IsStruck(const std::string& task) const {
    return !StrikeLines(task).empty();
}

// Sets the unbroken text. Layout later replaces the entity's text with the wrapped form, so
// ShowText must run before Layout whenever counts or the language change.
void TaskList::ShowText(Line& row) {
    const CEngine* engine = row.text->GetEngine();
    const int left = row.clue.objectsLeft;
    row.plain = RowText(left, LookupText(engine, row.clue.textSingular), LookupText(engine, row.clue.textPlural));
    row.text->SetText(row.plain);
    // A complete clue is greyed a little; its colour stays.
    row.text->SetColour(SETA(kRowColour, left <= 0 ? kStruckAlpha : 0xFFu));
}

// Builds lines word by word. A word joins the current line unless the joined line would be wider
// than width; then the line is flushed and the word starts the next one. The first word of a line
// is always accepted, which is why an over-wide word stands alone.
std::string TaskList::Wrap(const CTextFont& font, const std::string& text, float width) {
    std::string wrapped, line;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find(' ', from);
        // A count stays with the word it counts ("2 magnifying / glasses").
        if (from == 0 && to != std::string::npos && text.find_first_not_of("0123456789") == to) {
            to = text.find(' ', to + 1);
        }
        if (to == std::string::npos) {
            to = text.size();
        }
        const std::string word = text.substr(from, to - from);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && font.GetStringWidth(longer.c_str()) > width) {
            wrapped += (wrapped.empty() ? "" : "\n") + line;
            line = word;
        } else {
            line = longer;
        }
        from = to + 1;
    }
    return wrapped + (wrapped.empty() ? "" : "\n") + line;
}

// ratio is the text's width over the 110 box. A 150 pixel text gives 1.36 and two lines; a 200
// pixel text gives 1.82 and three.
TaskList::Shape TaskList::ShapeRow(const CTextFont& font, const std::string& text) {
    Shape shape;
    const float ratio = font.GetStringWidth(text.c_str()) / kRowBoxWidth;
    shape.lines = ratio > 1.0f ? (ratio >= kThreeLineRatio ? 3 : 2) : 1;
    if (shape.lines > 1) {
        // Words decide too: "2 magnifying glasses" is not twice too wide, and yet breaks into three lines.
        shape.shown = Wrap(font, text, kRowBoxWidth);
        const auto breaks = std::count(shape.shown.begin(), shape.shown.end(), '\n');
        // The wrap can raise the estimate but never lower it, and three is the cap: an estimate of
        // 2 with a four-line wrap ends at 3.
        shape.lines = std::clamp(static_cast<int>(breaks) + 1, shape.lines, 3);
    } else {
        shape.shown = text;
    }
    // A single line is at least one row pitch high, and taller if the font at its current scale
    // is.
    shape.boxH = shape.lines == 1   ? std::max(kRowPitch, font.GetHeight() * font.GetScale())
                 : shape.lines == 2 ? kTwoLineBox
                                    : kThreeLineBox;
    return shape;
}

// Each row starts from its unbroken plain text and is positioned before it is measured. The next
// row's y grows by 20, plus 15 after a two-line row or 35 after a three-line one. Example: one-,
// two- and one-line rows sit at 92, 112 and 147.
void TaskList::Layout() {
    float y = kFirstRowY;
    for (Line& row : rows_) {
        row.text->SetPosition(kRowX, y);
        row.lines = 1;
        MeasuringFont measuring(row.text->GetFont(), kTextScale * row.text->GetMaxAbsScale());
        if (findDifferences_) {
            row.text->SetFitRoom(kWideRowWidth, 0);
        } else if (measuring.font) {
            const Shape shape = ShapeRow(*measuring.font, row.plain);
            row.lines = shape.lines;
            row.text->SetText(shape.shown);
            row.text->SetBox(shape.boxW, shape.boxH);
        }
        // Strike runs on every layout of a complete row, after the text and box are final, because
        // it measures the lines as shown.
        if (row.clue.objectsLeft <= 0 && !findDifferences_) {
            Strike(row);
        }
        y += kRowPitch + (row.lines == 2 ? kTwoLineShift : row.lines == 3 ? kThreeLineShift : 0.0f);
    }
}

// Old lines are killed first so that repeated layouts do not stack them.
void TaskList::Strike(Line& row) {
    for (CSpriteEntity* line : row.strikes) {
        line->Kill();
    }
    row.strikes.clear();
    MeasuringFont measuring(row.text->GetFont(), kTextScale * row.text->GetMaxAbsScale());
    if (!measuring.font) {
        return;
    }
    // A line through every line of the text as it is drawn (the fit rule may draw it smaller).
    CTextFont& font = *measuring.font;
    const std::string& text = row.text->GetText();
    const float wanted = font.GetScale();
    const float drawn = font.FitBox(text.c_str(), row.text->GetBoxWidth(), row.text->GetBoxHeight()).scale;
    // shrink is the fitted scale over the wanted one. A wanted 0.6 fitted to 0.45 gives 0.75, so
    // each bar is 0.75 of its measured width (capped at the box) and the first sits 9 × 0.75 =
    // 6.75 down.
    const float shrink = wanted > 0 ? drawn / wanted : 1.0f;
    const float lineHeight = font.GetHeight() * font.GetSpacing() * drawn;
    CEngine* engine = row.text->GetEngine();
    CEntityManager* manager = engine ? engine->GetEntityManager() : nullptr;
    std::size_t from = 0;
    // One bar per newline-separated line, and i steps each bar down by the drawn line height. A
    // text without breaks gets one bar.
    for (int i = 0; from <= text.size(); ++i) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) {
            to = text.size();
        }
        const float width = std::min(font.GetStringWidth(text.substr(from, to - from).c_str()) * shrink, kRowBoxWidth);
        from = to + 1;
        auto* line = new CSpriteEntity;
        line->CreateSprite("");
        line->SetColour(0xFF000000);
        line->SetParent(row.text);
        line->SetPosition(0, kStrikeY * shrink + static_cast<float>(i) * lineHeight);
        line->SetScaleX(width);
        line->SetScaleY(2.0f);
        line->SetDepth(kStrikeDepth);
        if (manager) {
            manager->Add(line);
        }
        row.strikes.push_back(line);
    }
}
