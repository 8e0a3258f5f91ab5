/*
 * Creates the single GameManager on the first call to Instance(), and frees each intro picture's
 * texture through the engine before emptying the table, which destroys the owned sprites.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <utility>

#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::ClearIntroPictures(ORB* orb) {
    for (auto& [key, sprite] : introPictures) {
        if (orb && sprite && sprite->GetTexture()) {
            orb->Texture_Free(sprite->GetTexture());
        }
    }
    introPictures.clear();
}
