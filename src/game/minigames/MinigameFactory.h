#pragma once
// Opens the minigame of a file: the class its file name chooses (MinigameContract.h), built on the path (the
// element games know their own files).

#include <string>

namespace KorbitFramework {
class CButtonListener;
class CQuestionListener;
class CScreenEntity;
}  // namespace KorbitFramework

struct OpenedMinigame {
    // Not yet added: the opener gives it its layer, adds it to the entity manager and becomes its parent.
    KorbitFramework::CScreenEntity* screen = nullptr;
    // The same object, where the opener's skip button goes ("Skip").
    KorbitFramework::CButtonListener* buttons = nullptr;
};

OpenedMinigame OpenMinigame(const std::string& path, KorbitFramework::CQuestionListener* listener);
