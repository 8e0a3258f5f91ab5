// The content checker's look at the element games, the sequence and bottle-pair games and the evidence box:
// each file read with the game's own reader, the pictures it names, and whether the game can be played: an
// element scene with at least as many pieces as its game has home areas, each piece's drop point (its hot spot
// while the picture covers its recess) inside its home area, a sequence file with its finish picture, a bottle
// file with exactly two bottles for each label.
#include <span>

#include "app/ContentChecker.h"
#include "content/XMLElement.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/ResDescTypes.h"
#include "game/minigames/ElementGameData.h"
#include "game/minigames/ElementSceneFile.h"
#include "game/minigames/EvidenceBoxFile.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/ScreenGameFile.h"

namespace {

// The sequence game's keys answer with the symbol they show; any file button may put the game off.
constexpr ContentNames::LayoutElement kRepeatButton{"button", ContentNames::Element::Button, false,
                                                    "0|1|2|3|4|5|SolveLater|Ok|Skip"};
constexpr ContentNames::LayoutElement kFileButton{"button", ContentNames::Element::Button, false, "SolveLater|Ok|Skip"};

// Whether the point lies inside the polygon (even-odd).
bool Inside(std::span<const ElementGames::Point> area, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = area.size() - 1; i < area.size(); j = i++) {
        const ElementGames::Point& a = area[i];
        const ElementGames::Point& b = area[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

}  // namespace

void ContentChecker::CheckMinigames2() {
    auto readXml = [&](const std::string& name) -> const XMLElement* {
        const Located found = Locate(name);
        if (found.presence == Presence::Missing) {
            return nullptr;  // reported with the files the content names
        }
        const auto it = xml_.find(found.path.substr(root_.size()));
        return it == xml_.end() ? nullptr : it->second.Get();
    };

    for (const ElementGames::GameData* game : ElementGames::kGames) {
        const std::string file(game->sceneFile);
        const XMLElement* root = readXml(file);
        if (!root) {
            continue;
        }
        const ElementSceneFile scene = ParseElementSceneFile(*root, file);
        for (const ElementSceneProblem& problem : scene.problems) {
            Problem({file, problem.line}, problem.message);
        }
        std::vector<const ElementSceneItem*> pieces;
        for (const ElementSceneItem& item : scene.items) {
            if (!item.sprite.empty()) {
                UseSprite(item.sprite, {file, item.line}, "the scene's picture");
            }
            if (item.kind == ElementSceneItem::Kind::Piece) {
                pieces.push_back(&item);
            }
        }
        if (pieces.size() < game->pieces.size()) {
            Problem({file, 0}, std::to_string(pieces.size()) + " pieces, but " + std::string(game->className) +
                                   " needs " + std::to_string(game->pieces.size()) + "; the minigame is skipped");
            continue;
        }
        if (game == &ElementGames::kMask) {
            continue;  // tiles are swapped, not dropped
        }
        for (std::size_t i = 0; i < game->pieces.size(); ++i) {
            const auto* desc =
                resources_ ? static_cast<const RSprite*>(resources_->FindDesc(RES_SPRITE, pieces[i]->sprite)) : nullptr;
            if (!desc) {
                continue;
            }
            const ElementGames::PieceData& data = game->pieces[i];
            const float x = data.area[0].x - data.anchor.x + desc->sprite.hotX;
            const float y = data.area[0].y - data.anchor.y + desc->sprite.hotY;
            if (!Inside(data.area, x, y)) {
                Problem({file, pieces[i]->line}, "piece " + std::to_string(i) + " (\"" + pieces[i]->sprite +
                                                     "\") cannot be placed: laid in its recess, its hot spot (" +
                                                     std::to_string(static_cast<int>(x)) + ", " +
                                                     std::to_string(static_cast<int>(y)) +
                                                     ") is outside its home area");
            }
        }
    }

    for (const auto& [file, root] : xml_) {
        if (!file.starts_with("data/MiniGames/")) {
            continue;
        }
        const Minigames::Class type = Minigames::ChooseClass(file);
        if (type != Minigames::Class::Repeat && type != Minigames::Class::Memory) {
            continue;
        }
        const ScreenGameFile game = ParseScreenGameFile(
            *root, file,
            type == Minigames::Class::Repeat ? ScreenGameFile::Kind::Repeat : ScreenGameFile::Kind::Memory);
        for (const PuzzleProblem& problem : game.problems) {
            Problem({file, problem.line}, problem.message);
        }
        if (!game.items.background.empty()) {
            UseSprite(game.items.background, {file, root->GetLine()}, "Background");
        }
        for (const Ref<XMLElement>& button : game.items.buttons) {
            CheckButton(*button, {file, button->GetLine()},
                        type == Minigames::Class::Repeat ? kRepeatButton : kFileButton);
        }
        if (game.showOnFinish) {
            UseSprite(game.showOnFinish->texture, {file, root->GetLine()}, "ShowOnFinish");
        }
        for (const MemoryUnit& unit : game.units) {
            UseSprite(unit.texture, {file, unit.line}, "the unit's picture");
            if (!IsDeclared(RES_TEXTURE, unit.texture)) {
                Problem({file, unit.line}, "the unit's picture \"" + unit.texture + "\" is not a declared texture");
            }
        }
    }

    const std::string boxFile(ContentNames::File("data/XBox.xml"));
    if (const XMLElement* root = readXml(boxFile)) {
        const EvidenceBoxFile box = ParseEvidenceBoxFile(*root, boxFile);
        for (const std::string& line : box.problems) {
            Problem({boxFile, 0}, line);
        }
        for (const EvidenceBoxEntry& entry : box.entries) {
            UseSprite(entry.sprite, {boxFile, entry.line}, "the evidence's picture");
        }
    }
}
