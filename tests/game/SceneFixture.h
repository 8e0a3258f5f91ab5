#pragma once
// The headless test bed for scenes, on the story screens' one (its temporary content folder): small
// pictures of known alpha, a resource script naming them, the two particle files of the play field, the test
// bed's font also under "Default14", and a string table of its own. Tests write scene files as XML text
// and open them in a play field whose messages are recorded.
//
// Pictures (scene sprites in group 7, hot spot 0,0 unless noted):
//   "Task"       16 x 16, opaque
//   "Deco"       16 x 16, opaque except a transparent 8 x 8 hole at (4, 4)..(11, 11)
//   "Bg"         64 x 48, opaque
//   "InGameDividingLine"  16 x 16, opaque
//   "MagicEye"   16 x 16, opaque
//   "Anim"       animation of 2 frames 16 x 16 at 4 fps, no loop: frame 0 opaque, frame 1 transparent
//   "box_music"  the same animation under a name that makes the "Igrushka" sound
//   compass sprites, all 8 x 8
// Group 1: "PlayCursor" (2 frames, looping), "DiffCursor" (2 frames, no loop), "MagnifyingGlassMask"
// (141 x 142), "MagnifyingGlassTool", "Highlight", "FlashlightCursor", "ObjectMissParticle",
// "ObjectPickParticle". Text: SCENE_TITLE "Hall".

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StoryFixture.h"
#include "framework/screens/CQuestionListener.h"

class orbResourceManager;
class PlayField;
class SceneObject;
namespace KorbitFramework {
class CStringManager;
}

// Hears the play field's messages.
struct MessageRecorder : KorbitFramework::CQuestionListener {
    void OnAnswer(const std::string& name, const std::string& text) override { messages.emplace_back(name, text); }
    bool Has(const std::string& name, const std::string& text) const;
    int Count(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> messages;
};

class SceneFixture : public StoryFixture {
protected:
    static constexpr int kGroup = 7;

    SceneFixture();
    ~SceneFixture() override;

    // A scene file: the root with these attributes (res_file, res_group 7 and type FindAll unless given)
    // around the body; returns its path.
    std::string WriteScene(const std::string& body, const std::string& rootAttributes = {});
    // Elements of a scene file.
    static std::string Unit(int id, const std::string& sprite, bool animation = false, bool lastFrame = false);
    static std::string Object(int unit, const std::string& name, float x, float y, float z,
                              const std::string& extra = {});
    static std::string Task(const std::string& name, const std::string& type, const std::vector<std::string>& objects,
                            const std::string& extra = {});

    // A play field on the scene, admitted by one frame.
    PlayField& Open(const std::string& path);
    SceneObject* Find(const std::string& name) const;
    // Moves the mouse to the scene point and clicks there (left or right button).
    void ClickScene(float x, float y);
    void RightClickScene(float x, float y);

    orbResourceManager& Resources() { return *resources_; }

    MessageRecorder listener;
    PlayField* field = nullptr;

private:
    std::unique_ptr<orbResourceManager> resources_;
    std::unique_ptr<KorbitFramework::CStringManager> strings_;
    int scenes_ = 0;
};
