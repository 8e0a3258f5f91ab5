// The play field's score events: the messages the level screen adds up ("AddItemScore", "AddSpeedScore",
// "AddMinigameScore") with a rising text of the points. The totals are the level screen's.
#include <sstream>

#include "content/ContentNames.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

constexpr float kScoreTextDepth = 1400.0f;  // above everything of the scene
constexpr float kScoreTextRise = 75.0f;
constexpr float kScoreTextLife = 3.0f;

std::string PointsText(float points) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << points;
    return text.str();
}

}  // namespace

void PlayField::AddScore(float points, float x, float y, const std::string& label, int kind) {
    secondsSinceLoad_ = 0;  // the speed bonus counts from the last score event
    const std::string text = PointsText(points);
    Send(kind == 1 ? "AddSpeedScore" : kind == 2 ? "AddMinigameScore" : "AddItemScore", text);
    auto* rising = new TextEntity("", nullptr);
    rising->SetParent(this);
    rising->SetFont(ContentNames::Font("Default14"));
    rising->SetText(label.empty() ? text : label + " " + text + "!");
    rising->SetPosition(x, y);
    rising->SetDepth(GetDepth() + kScoreTextDepth);
    auto* rise = new CAnimationEffector;
    rise->SetParent(rising);
    rise->AddKey(4, 0.0f, 0.0f);
    rise->AddKey(4, 0.2f, 1.0f);
    rise->AddKey(4, kScoreTextLife, 0.0f);
    rise->AddKey(2, 0.0f, y);
    rise->AddKey(2, kScoreTextLife, y - kScoreTextRise);
    if (CEntityManager* manager = Manager()) {
        manager->Add(rising);
        manager->Add(rise);
    }
    rise->Start();
    timer_.Schedule(kScoreTextLife, [rising] { rising->Kill(); });
}

void PlayField::ScorePick(const SceneObject& object) {
    const float t = secondsSinceLoad_;
    const float x = object.GetAbsX() * SceneObject::kSceneToScreen, y = object.GetAbsY() * SceneObject::kSceneToScreen;
    if (t > 0 && t <= 2.0f) {
        AddScore(t <= 1.0f ? 1000.0f : 500.0f, x, y, LookupText(engine_, ContentNames::Alias("SPEED_BONUS")), 1);
    }
    AddScore(500.0f, x, y - 20.0f, "", 0);
}
