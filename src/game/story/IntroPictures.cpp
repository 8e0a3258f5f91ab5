#include "game/story/IntroPictures.h"

#include <string>

#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/GameManager.h"

namespace KorbitFramework {

const std::vector<IntroPicture>& IntroPictureList() {
    static const std::vector<IntroPicture> list = {
        {0, "data/Texture/Intro/00_sc_frame_full_FIN+ Layers/DECORTOP.jpg", 800, 165},
        {1, "data/Texture/Intro/00_sc_frame_full_FIN+ Layers/DECORBOTTOM.jpg", 800, 199},
        {2, "data/Texture/Intro/mask.png", 640, 480},
        {3, "data/Texture/Intro/Samolet01.dds", 640, 480},
        {4, "data/Texture/Intro/Samolet02.dds", 640, 480},
        {5, "data/Texture/Intro/Samolet03.png", 640, 285},
        {6, "data/Texture/Intro/Samolet04.png", 640, 332},
        {7, "data/Texture/Intro/Samolet05.png", 208, 42},
        {8, "data/Texture/Intro/Back.jpg", 640, 480},
        {9, "data/Texture/Intro/16.jpg", 640, 465},
        {10, "data/Texture/Intro/e.jpg", 640, 480},
        {11, "data/Texture/Intro/d.jpg", 640, 480},
        {12, "data/Texture/Intro/c.jpg", 640, 480},
        {13, "data/Texture/Intro/b.jpg", 640, 480},
        {14, "data/Texture/Intro/a.jpg", 640, 480},
        {15, "data/Texture/Intro/h.jpg", 640, 480},
        {16, "data/Texture/Intro/g.jpg", 640, 480},
        {17, "data/Texture/Intro/f.jpg", 640, 480},
        {18, "data/Texture/Intro/e_1.jpg", 640, 480},
        {19, "data/Texture/Intro/d1.jpg", 640, 480},
        {20, "data/Texture/Intro/d_1.jpg", 640, 480},
        {21, "data/Texture/Intro/c_1.jpg", 640, 480},
        {22, "data/Texture/Intro/b_1.jpg", 640, 480},
        {23, "data/Texture/Intro/a_1.jpg", 640, 480},
        {24, "data/Texture/Intro/Untitled-4.png", 341, 427},
        {25, "data/Texture/Intro/Untitled-3.png", 207, 75},
        {26, "data/Texture/Intro/Hotel_1.png", 257, 129},
        {27, "data/Texture/Intro/Untitled-2.png", 261, 94},
        {28, "data/Texture/Intro/Untitled-1.png", 272, 126},
        {29, "data/Texture/Intro/15_3.png", 194, 695},
        {30, "data/Texture/Intro/Hotel_1_1.jpg", 640, 480},
        {31, "data/Texture/Intro/15_bubles Layers/15_bubles copy.png", 401, 132},
        {32, "data/Texture/Intro/15_1.dds", 366, 1328},
        {33, "data/Texture/Intro/15_bubles Layers/14 copy.jpg", 640, 480},
        {34, "data/Texture/Intro/01 Layers/19.jpg", 640, 480},
        {35, "data/Texture/Intro/02a Layers/02a copy.png", 156, 121},
        {36, "data/Texture/Intro/01 Layers/20.jpg", 640, 480},
        {37, "data/Texture/Intro/01 Layers/21.jpg", 640, 480},
        {38, "data/Texture/Comics/Diary.jpg", 640, 480},
        {39, "data/Texture/Intro/16a_buble Layers/16a_buble copy.png", 600, 225},
        {40, "data/Texture/Intro/16a_buble Layers/16a_buble copy.jpg", 640, 480},
        {41, "data/Texture/Intro/17_horisont Layers/17_horisont copy.jpg", 1024, 768},
        {42, "data/Texture/Intro/10_bubles Layers/10_bubles copy.png", 170, 94},
        {43, "data/Texture/Intro/10_bubles Layers/10_bubles copy.jpg", 640, 480},
        {44, "data/Texture/Intro/09 Layers/09 copy.jpg", 640, 480},
        {45, "data/Texture/Intro/08 Layers/08 copy.png", 200, 115},
        {46, "data/Texture/Intro/08 Layers/08 copy.jpg", 640, 480},
        {47, "data/Texture/Intro/07_toMediter Layers/07_toMediter copy.png", 170, 112},
        {48, "data/Texture/Intro/07_toMediter Layers/07_toMediter copy.jpg", 640, 480},
        {49, "data/Texture/Intro/06 Layers/06 copy.jpg", 640, 480},
        {50, "data/Texture/Intro/05 Layers/05 copy.jpg", 640, 480},
        {51, "data/Texture/Intro/04 Layers/04 copy.jpg", 640, 480},
        {52, "data/Texture/Intro/03 Layers/03 copy.jpg", 640, 480},
        {53, "data/Texture/Intro/02d Layers/02d copy.jpg", 640, 480},
        {54, "data/Texture/Intro/02c Layers/02c copy.jpg", 640, 480},
        {55, "data/Texture/Intro/02b Layers/02b copy.jpg", 640, 480},
        {56, "data/Texture/Intro/02a Layers/02a copy.jpg", 640, 480},
        {57, "data/Texture/Intro/01 Layers/01 copy.jpg", 640, 480},
        {58, "data/Texture/Intro/01 Layers/01 copy.png", 172, 61},
        {59, "data/Texture/Intro/02b Layers/02b copy.png", 170, 135},
        {60, "data/Texture/Intro/02c Layers/02c copy.png", 144, 141},
        {61, "data/Texture/Intro/03 Layers/03 copy.png", 170, 134},
        {62, "data/Texture/Intro/06 Layers/06 copy.png", 170, 87},
        {63, "data/Texture/Intro/OutroLayers/1.jpg", 640, 480},
        {64, "data/Texture/Intro/OutroLayers/2.jpg", 640, 480},
        {65, "data/Texture/Intro/OutroLayers/svet.png", 167, 260},
        {66, "data/Texture/Intro/OutroLayers/3.jpg", 640, 480},
    };
    return list;
}

int FillIntroPictures(ORB& orb) {
    GameManager& game = GameManager::Instance();
    game.ClearIntroPictures(&orb);
    int loaded = 0;
    for (const IntroPicture& picture : IntroPictureList()) {
        // A missing file leaves texture 0: the sprite is then a blank panel of the picture's size. The
        // engine has already logged the file it could not load.
        const HTEXTURE texture = orb.Texture_Load(picture.file, 0, false);
        loaded += texture != 0;
        game.introPictures[picture.key] =
            std::make_unique<orbSprite>(texture, 0.0f, 0.0f, picture.width, picture.height);
    }
    LogDebug("Intro pictures loaded: " + std::to_string(loaded) + " of " +
             std::to_string(IntroPictureList().size()) + ".");
    return loaded;
}

}  // namespace KorbitFramework
