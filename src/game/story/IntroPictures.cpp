#include "game/story/IntroPictures.h"

#include <string>

#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "game/GameManager.h"

using namespace KorbitFramework;

std::span<const ContentNames::IntroPicture> IntroPictureList() {
    return ContentNames::kIntroPictures;
}

int FillIntroPictures(ORB& orb) {
    GameManager& game = GameManager::Instance();
    game.ClearIntroPictures(&orb);
    int loaded = 0;
    for (const ContentNames::IntroPicture& picture : IntroPictureList()) {
        // A missing file leaves texture 0: the sprite is then a blank panel of the picture's size. The
        // engine has already logged the file it could not load.
        const HTEXTURE texture = orb.Texture_Load(std::string(picture.file).c_str(), 0, false);
        loaded += texture != 0;
        game.introPictures[picture.key] = std::make_unique<orbSprite>(
            texture, 0.0f, 0.0f, static_cast<float>(picture.width), static_cast<float>(picture.height));
    }
    LogDebug("Intro pictures loaded: " + std::to_string(loaded) + " of " + std::to_string(IntroPictureList().size()) +
             ".");
    return loaded;
}
