#pragma once
// Hears answers of question dialogs ("true", "false" or "close" under the dialog's name) and named
// notifications between parts of the game.

#include <string>

namespace KorbitFramework {

class CQuestionListener {
public:
    virtual ~CQuestionListener() = default;
    virtual void OnAnswer(const std::string& question, const std::string& answer) {}
    virtual void OnMessage(const std::string& message, bool flag) {}
};

}  // namespace KorbitFramework
