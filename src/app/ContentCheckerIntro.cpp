// The intro and outro pictures: loaded by file name at start-up (not through the scripts), each drawn
// over exactly its table size, so a picture of another size shows cut off or wrapped.
#include <string>

#include "app/ContentChecker.h"
#include "engine/Orb.h"

using ContentNames::Feature;

void ContentChecker::CheckIntroPictures() {
    for (const ContentNames::IntroPicture& picture : names_.introPictures) {
        const std::string file(picture.file);
        if (ExpectedLater(file, Feature::Intro, "picture")) {
            continue;
        }
        const std::string path = Require(file, {file}, "picture");
        if (path.empty()) {
            continue;
        }
        const HTEXTURE texture = orb_->Texture_Load(path.c_str());
        if (!texture) {
            Problem({file}, "cannot be read as an image: " + std::string(orb_->System_GetErrorMessage()));
            continue;
        }
        const int w = orb_->Texture_GetWidth(texture, true);
        const int h = orb_->Texture_GetHeight(texture, true);
        orb_->Texture_Free(texture);
        if (w != picture.width || h != picture.height) {
            Problem({file}, "is " + std::to_string(w) + "x" + std::to_string(h) + ", the game draws it as " +
                                std::to_string(picture.width) + "x" + std::to_string(picture.height));
        }
    }
}
