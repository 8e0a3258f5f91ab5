/*
 * Turns a sequence-game or bottle-game XML file into ScreenGameFile data, collecting every problem
 * it meets rather than stopping at the first. ReadScreenGameFile loads the document and hands its
 * root to ParseScreenGameFile. A file that does not load gives a refused result with one problem.
 */
#include "game/minigames/ScreenGameFile.h"

#include <cctype>

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

std::string ScreenGameFile::ProblemText() const {
    std::string text;
    for (const PuzzleProblem& problem : problems) {
        text += (text.empty() ? "" : " / ") + file +
                (problem.line > 0 ? ":" + std::to_string(problem.line) : std::string()) + ": " + problem.message;
    }
    return text;
}

ScreenGameFile ReadScreenGameFile(const std::string& path, ScreenGameFile::Kind kind) {
    XMLDocument document;
    if (!document.Load(path)) {
        // refused starts true, so this result is unusable without setting it.
        ScreenGameFile game;
        game.file = path;
        game.problems.push_back(
            {document.GetErrorLine(), "the minigame file " + document.GetError() + "; the minigame is skipped"});
        return game;
    }
    return ParseScreenGameFile(*document.GetRoot(), path, kind);
}

ScreenGameFile ParseScreenGameFile(const XMLElement& root, const std::string& file, ScreenGameFile::Kind kind) {
    ScreenGameFile game;
    game.file = file;
    game.items.file = file;
    game.items.line = root.GetLine();
    bool fatal = false;
    // A refusal records the problem and marks the file fatal, but parsing goes on so that every
    // problem reaches the log line.
    auto refuse = [&](int line, const std::string& why) {
        game.problems.push_back({line, why + "; the minigame is skipped"});
        fatal = true;
    };

    if (root.HasAttribute("Background")) {
        game.items.background = root.GetAttribute<std::string>("Background");
        // The offsets are read only along with a background; without one they stay unset.
        if (root.HasAttribute("BackgroundX")) {
            game.items.backgroundX = root.GetAttribute<float>("BackgroundX");
        }
        if (root.HasAttribute("BackgroundY")) {
            game.items.backgroundY = root.GetAttribute<float>("BackgroundY");
        }
    }
    game.items.noSolveLaterButton = root.HasAttribute("NoSolveLaterButton");
    if (!root.HasAttribute("res_group")) {
        refuse(root.GetLine(), "root element <" + root.GetName() + "> has no res_group");
    } else {
        game.resGroup = root.GetAttribute<int>("res_group");
        if (game.resGroup == 0) {
            refuse(root.GetLine(), "res_group 0 would free every resource group");
        }
    }

    for (const auto& child : root.GetChildren()) {
        const XMLElement& e = *child;
        const std::string& name = e.GetName();
        if (name == "button") {
            game.items.buttons.push_back(child);
        } else if (name == "ShowOnFinish" && kind == ScreenGameFile::Kind::Repeat && !game.showOnFinish) {
            game.showOnFinish = ShowOnFinishItem{e.GetAttribute<std::string>("texture"), e.GetAttribute<float>("x"),
                                                 e.GetAttribute<float>("y")};
        } else if (name == "unit" && kind == ScreenGameFile::Kind::Memory) {
            MemoryUnit unit;
            unit.line = e.GetLine();
            unit.texture = e.GetAttribute<std::string>("Texture");
            // The id is the first non-blank character, so " b" gives 'b'. An empty or all-blank id
            // leaves 0 and refuses the file, though the unit is still kept.
            for (char c : e.GetAttribute<std::string>("id")) {
                if (!std::isspace(static_cast<unsigned char>(c))) {
                    unit.id = c;
                    break;
                }
            }
            if (unit.id == 0) {
                refuse(unit.line, "<unit> has no id");
            }
            game.units.push_back(std::move(unit));
        } else if (name == "brick" && kind == ScreenGameFile::Kind::Memory) {
            game.bricks.push_back(
                {e.GetAttribute<float>("x"), e.GetAttribute<float>("y"), e.GetAttribute<float>("z"), e.GetLine()});
        }
    }

    if (kind == ScreenGameFile::Kind::Repeat && !game.showOnFinish) {
        refuse(root.GetLine(), "no <ShowOnFinish> picture to show when the game is won");
    }
    // Each unit needs exactly one pair of bricks, so 3 units require 6.
    if (kind == ScreenGameFile::Kind::Memory && game.bricks.size() != 2 * game.units.size()) {
        refuse(root.GetLine(), std::to_string(game.bricks.size()) + " bricks for " + std::to_string(game.units.size()) +
                                   " units; each unit needs exactly two");
    }
    // Unknown elements, and those of the other kind, were skipped without a problem; only refusals
    // make the file unusable.
    game.refused = fatal;
    return game;
}
