/*
 * Hosts one scene's PlayField as a child of a bare screen entity. The constructor registers the
 * screen with the manager, binds Escape to "Quit", builds the field, reports pick points and only
 * then pushes the screen. Render paints a grey full-screen quad behind the field, and the field is
 * set to depth 1.0. Commands arrive through OnCommand and play-field messages through OnAnswer.
 * Every report passes through Report, which writes to the engine log when an engine is present and
 * always to the game log.
 */
#include "app/SceneTestScreen.h"

#include <algorithm>
#include <vector>

#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace {
constexpr std::uint32_t kBackground = 0xFF606060;  // plain mid grey: a scene that draws nothing shows
}

SceneTestScreen::SceneTestScreen(const std::string& sceneFile) : CScreenEntity("SceneTest") {
    // The manager may be null; the field is still built and reported, but the screen is neither
    // added nor pushed.
    CEntityManager* manager = Manager();
    if (manager) {
        manager->Add(this);
    }
    BindKey(ORBK_ESCAPE, "Quit");
    field_ = new PlayField(sceneFile, this);
    field_->SetParent(this);
    field_->SetDepth(1.0f);  // above the screen's background, whatever depths the scene's objects have
    // Runs before PushScreen, so the pick points are logged as soon as the scene exists, before
    // the screen is active.
    ReportPickPoints();
    if (manager) {
        manager->PushScreen(this);
    }
}

SceneTestScreen::~SceneTestScreen() = default;

void SceneTestScreen::Render() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    orbQuad quad;
    // Four corners from the top left, clockwise, covering 0..800 by 0..600 in screen coordinates.
    const float xs[4] = {0, 800, 800, 0};
    const float ys[4] = {0, 0, 600, 600};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].z = 0.5f;
        quad.v[i].col = kBackground;
    }
    quad.blend = BLEND_COLORADD | BLEND_ALPHABLEND;
    orb->Gfx_RenderQuad(&quad);
}

void SceneTestScreen::Activate() {
    CScreenEntity::Activate();
    if (field_) {
        field_->Activate();
    }
}

void SceneTestScreen::OnCommand(const std::string& command) {
    if (command == "Quit" && engine_) {
        // Only raises the engine's quit flag; nothing is closed here.
        engine_->quitRequested = true;
    }
}

void SceneTestScreen::OnAnswer(const std::string& name, const std::string& text) {
    // Any message the play field sends becomes one info line: name "Hint" with text "Look up"
    // gives Scene message: Hint "Look up".
    Report("Scene message: " + name + " \"" + text + "\"");
}

void SceneTestScreen::Report(const std::string& line, bool warning) {
    if (ORB* orb = engine_ ? engine_->GetOrb() : nullptr) {
        orb->System_Log("%s%s", warning ? "-WARNING: " : "", line.c_str());
    }
    warning ? LogWarning(line) : LogInfo(line);
}

void SceneTestScreen::ReportPickPoints() {
    // A scene that starts locked to one object takes no other pick until that one is found: it comes first.
    const TaskEngine& tasks = field_->GetTasks();
    std::string locked;
    for (const TaskEngine::Condition& condition : tasks.GetConditions()) {
        for (const TaskEngine::Action& action : condition.actions) {
            // Only conditions that need no finished task apply from the scene's start.
            if (condition.finishedTasks.empty() && action.type == "LockingTask") {
                // The task name is the path up to '^': "Find^2" gives "Find". With no '^', find
                // returns npos and the whole path is kept.
                const std::string task = action.path.substr(0, action.path.find('^'));
                for (const SceneTask& t : tasks.GetTasks()) {
                    // The locked.empty() test keeps the first match, so later locking tasks never
                    // replace it.
                    if (t.name == task && !t.objects.empty() && locked.empty()) {
                        locked = t.objects.front();
                    }
                }
            }
        }
    }
    // A copy of the pointers, so that reordering leaves the field's own list untouched.
    std::vector<const SceneObject*> objects(field_->GetObjects().begin(), field_->GetObjects().end());
    // Moves the object named by locked to the front and keeps the relative order of all the
    // others.
    std::stable_partition(objects.begin(), objects.end(),
                          [&](const SceneObject* object) { return object->GetObjectName() == locked; });
    for (const SceneObject* object : objects) {
        if (!tasks.IsTaskObject(object->GetObjectName())) {
            continue;
        }
        float x = 0, y = 0;
        // The reported coordinates are truncated to whole numbers.
        if (field_->FindPickPoint(*object, x, y)) {
            Report("Pick point of " + object->GetObjectName() + ": " + std::to_string(static_cast<int>(x)) + " " +
                   std::to_string(static_cast<int>(y)));
        } else {
            // What a click in the middle of its picture gets instead (in a differences scene, say, the
            // deeper object of the other picture).
            std::string instead;
            if (const orbSprite* picture = object->GetDrawable()) {
                float hx = 0, hy = 0;
                picture->GetHotSpot(&hx, &hy);
                const float k = SceneObject::kSceneToScreen;
                // Absolute position minus hot spot gives the picture's top-left corner; adding
                // half its size gives the centre, which kSceneToScreen scales into screen
                // coordinates. For example, x 100, hot spot 10 and width 40 give 110 times k.
                const PlayField::Click click =
                    field_->ResolveClick((object->GetAbsX() - hx + picture->GetWidth() / 2) * k,
                                         (object->GetAbsY() - hy + picture->GetHeight() / 2) * k);
                if (click.object) {
                    instead = " (a click on it picks " + click.object->GetObjectName() + ")";
                }
            }
            // The warning flag adds the "-WARNING: " prefix in the engine log and routes the line
            // through LogWarning.
            Report("Task object " + object->GetObjectName() + ": no click picks it" + instead, true);
        }
    }
    float x = 0, y = 0;
    // One miss point, reported only when the field finds one.
    if (field_->FindMissPoint(x, y)) {
        Report("Miss point: " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
}
