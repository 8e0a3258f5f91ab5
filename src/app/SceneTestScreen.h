#pragma once
// `wanderlorn --scene FILE`: one scene's play field alone over a plain screen, for content authors and
// scripted runs (no player, no logos). It writes every message of the play field to both logs
// ("Scene message: <name> "<text>""), and, as soon as the scene is built, where a left click picks each
// task object ("Pick point of <object>: <x> <y>"; a task object that no click can pick is a warning; the
// object a locking task holds the scene to from its start comes first) and where a click finds nothing ("Miss point:
// <x> <y>"). Escape closes the program.
//
// Ownership: the entity manager owns the screen and its play field (a child).

#include <string>

#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

class PlayField;

class SceneTestScreen : public KorbitFramework::CScreenEntity, public KorbitFramework::CQuestionListener {
public:
    // Builds the play field of the scene file; the screen adds itself to the entity manager and pushes
    // itself on the screen stack.
    explicit SceneTestScreen(const std::string& sceneFile);

    // ---- CEntity ------------------------------------------------------------------------------
    ~SceneTestScreen() override;
    void Render() override;    // the plain grey background
    void Activate() override;  // and the play field's focus

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;

    // ---- CQuestionListener --------------------------------------------------------------------------
    void OnAnswer(const std::string& name, const std::string& text) override;

    PlayField* GetPlayField() const { return field_; }

private:
    void Report(const std::string& line, bool warning = false);
    void ReportPickPoints();

    PlayField* field_ = nullptr;  // child
};
