#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlRecorder.h"
#include "FrameworkFixture.h"
#include "framework/controls/CButtonEntity.h"
#include "framework/controls/CListboxEntity.h"
#include "framework/controls/CSlCurEntity.h"
#include "framework/controls/CSliderEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/controls/TriggerEntity.h"
#include "framework/screens/CScreenEntity.h"

using namespace KorbitFramework;
using Calls = std::vector<std::string>;

namespace {

// A screen that pauses its controls while another screen is on top of it.
class ModalScreen : public CScreenEntity {
public:
    using CScreenEntity::CScreenEntity;
    void Activate() override {
        CScreenEntity::Activate();
        for (CEntity* child : GetChildren()) {
            child->Resume();
        }
    }
    void Deactivate() override {
        CScreenEntity::Deactivate();
        for (CEntity* child : GetChildren()) {
            child->Pause();
        }
    }
};

class GuiControlsTest : public FrameworkFixture {
protected:
    // A w x h button centred on (x, y), added to the manager.
    template <class T = CButtonEntity>
    T* AddButton(const std::string& name, float x, float y, float depth = 0, CEntity* parent = nullptr) {
        T* button = nullptr;
        if constexpr (std::is_same_v<T, TriggerEntity>) {
            button = new TriggerEntity(name, &rec, &rec);
        } else {
            button = new T(name, &rec);
        }
        button->SetPosition(x, y);
        button->SetDepth(depth);
        if (parent) {
            button->SetParent(parent);
        }
        button->SetSize(40, 40);
        Manager().Add(button);
        return button;
    }

    void Press(float x, float y) {
        MoveMouse(x, y);
        MouseDown();
        Frame();
    }
    void Release() {
        MouseUp();
        Frame();
    }

    ControlRecorder rec;
};

}  // namespace

TEST_F(GuiControlsTest, OnlyTheTopmostControlUnderThePointerTakesTheMouse) {
    // A hangs from a parent entity; B has none. They overlap from (90, 90) to (120, 120).
    struct Case {
        const char* what;
        float parentLayer, parentDepth, layerA, depthA, layerB, depthB;
        const char* winner;
    };
    const Case cases[] = {
        {"greater depth on the same layer", 0, 0, 0, 1, 0, 2, "B"},
        {"higher layer whatever the depth", 0, 0, 2, 0, 1, 100, "A"},
        {"layer 0 takes the parent's layer", 3, 0, 0, 0, 2, 50, "A"},
        {"depth adds up along the parents", 0, 10, 0, 0, 0, 5, "A"},
        {"a parent's negative depth sinks the child", 0, -10, 0, 5, 0, 0, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = new CEntity;
        parent->SetLayer(c.parentLayer);
        parent->SetDepth(c.parentDepth);
        Manager().Add(parent);
        CButtonEntity* a = AddButton("A", 100, 100, c.depthA, parent);
        a->SetLayer(c.layerA);
        CButtonEntity* b = AddButton("B", 110, 110, c.depthB);
        b->SetLayer(c.layerB);
        Frame();

        const std::string w = c.winner;
        Press(115, 115);
        EXPECT_EQ(rec.Take(), (Calls{"over:" + w, "pressed:" + w}));
        Release();
        EXPECT_EQ(rec.Take(), Calls{"released:" + w});
        // Where only A lies, A takes the mouse whichever is on top.
        Press(85, 85);
        Release();
        const Calls onlyA =
            w == "A" ? Calls{"pressed:A", "released:A"} : Calls{"over:A", "pressed:A", "leave:B", "released:A"};
        EXPECT_EQ(rec.Take(), onlyA);

        parent->Kill();
        b->Kill();
        Frame();
        rec.Take();
    }
}

TEST_F(GuiControlsTest, WhenTheTopControlStopsTakingTheMouseTheOneBelowGetsIt) {
    struct Case {
        const char* what;
        void (*act)(CButtonEntity*);
        Calls expected;  // in the frame after the change; A updates before B
    };
    const Case cases[] = {
        {"hidden", [](CButtonEntity* b) { b->Hide(); }, {"over:A", "leave:B"}},
        {"hidden parent", [](CButtonEntity* b) { b->GetParent()->Hide(); }, {"over:A", "leave:B"}},
        {"not renderable", [](CButtonEntity* b) { b->SetRenderable(false); }, {"over:A", "leave:B"}},
        {"paused", [](CButtonEntity* b) { b->Pause(); }, {"over:A"}},
        {"paused parent", [](CButtonEntity* b) { b->GetParent()->Pause(); }, {"over:A"}},
        {"killed", [](CButtonEntity* b) { b->Kill(); }, {"over:A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CButtonEntity* a = AddButton("A", 100, 100, 1);
        auto* holder = new CEntity;
        Manager().Add(holder);
        CButtonEntity* b = AddButton("B", 110, 110, 2, holder);
        Frame();
        MoveMouse(115, 115);
        Frame();
        EXPECT_EQ(rec.Take(), Calls{"over:B"});

        c.act(b);
        Frame();
        EXPECT_EQ(rec.Take(), c.expected);
        MouseDown();
        Frame();
        EXPECT_EQ(rec.Take(), Calls{"pressed:A"});
        Release();

        a->Kill();
        holder->Kill();
        Frame();
        rec.Take();
    }
}

TEST_F(GuiControlsTest, ControlsOfAScreenBelowTheTopOneTakeNoInput) {
    auto* menu = new ModalScreen("menu");
    Manager().Add(menu);
    Manager().PushScreen(menu);
    AddButton("Under", 100, 100, 10, menu);  // drawn above the dialog's button, but paused below
    auto* dialog = new ModalScreen("dialog");
    Manager().Add(dialog);
    Manager().PushScreen(dialog);
    AddButton("Over", 100, 100, 0, dialog);
    Frame();

    Press(100, 100);
    Release();
    EXPECT_EQ(rec.Take(), (Calls{"over:Over", "pressed:Over", "released:Over"}));

    // Closing the dialog gives the menu focus back, and its button the mouse.
    Manager().RemoveScreen(dialog);
    dialog->Kill();
    Frame();
    Press(100, 100);
    Release();
    EXPECT_EQ(rec.Take(), (Calls{"over:Under", "pressed:Under", "released:Under"}));
}

TEST_F(GuiControlsTest, ButtonReportsOverPressLeaveAndReleaseWhereverTheMouseGoes) {
    CButtonEntity* a = AddButton("A", 100, 100);  // hit rectangle 80 <= x < 120, 80 <= y < 120
    Frame();

    // The rectangle's edges: left and top inside, right and bottom outside.
    struct Point {
        float x, y;
        bool inside;
    };
    for (const Point& p : {Point{120, 100, false}, Point{100, 120, false}, Point{80, 80, true},
                           Point{119.5f, 119.5f, true}, Point{79.9f, 100, false}}) {
        MoveMouse(p.x, p.y);
        Frame();
        EXPECT_EQ(a->IsOver(), p.inside) << p.x << "," << p.y;
    }
    rec.Take();

    Press(100, 100);
    EXPECT_TRUE(a->IsPressed());
    MoveMouse(300, 300);
    Frame();
    EXPECT_TRUE(a->IsPressed());
    Release();  // far away from the button
    EXPECT_EQ(rec.Take(), (Calls{"over:A", "pressed:A", "leave:A", "released:A"}));
    EXPECT_FALSE(a->IsPressed());

    // A press outside and a release over it is no click on it; the right button is not a press.
    MoveMouse(300, 300);
    MouseDown();
    Frame();
    MoveMouse(100, 100);
    Release();
    MouseDown(ORBK_RBUTTON);
    Frame();
    MouseUp(ORBK_RBUTTON);
    Frame();
    EXPECT_EQ(rec.Take(), Calls{"over:A"});

    // The shortcut key presses it wherever the mouse is; a paused button keeps its press until resumed.
    a->SetShortcut(ORBK_P);
    MoveMouse(300, 300);
    PressKey(ORBK_P);
    Frame();
    ReleaseKey(ORBK_P);
    Frame();
    EXPECT_EQ(rec.Take(), (Calls{"leave:A", "pressed:A"}));
    a->Pause();
    Frame();
    EXPECT_TRUE(a->IsPressed());
    a->Resume();
    EXPECT_FALSE(a->IsPressed());
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(GuiControlsTest, PressOnACoveredControlIsStillReleased) {
    CButtonEntity* a = AddButton("A", 100, 100, 1);
    Frame();
    Press(100, 100);
    // Something comes over the held button before the mouse goes up.
    AddButton("B", 100, 100, 2);
    Frame();
    Release();
    EXPECT_EQ(rec.Take(), (Calls{"over:A", "pressed:A", "leave:A", "released:A", "over:B"}));
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(GuiControlsTest, TriggerTogglesOnEveryClickAndShowsDownWhileChecked) {
    auto* t = AddButton<TriggerEntity>("Sound", 100, 100);
    Frame();
    Press(100, 100);
    EXPECT_EQ(rec.Take(), (Calls{"over:Sound", "pressed:Sound", "trigger:Sound=1"}));
    Release();
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_TRUE(t->IsChecked());
    EXPECT_TRUE(t->IsPressed());

    Press(100, 100);
    Release();
    EXPECT_EQ(rec.Take(), (Calls{"released:Sound", "trigger:Sound=0"}));
    EXPECT_FALSE(t->IsChecked());
    EXPECT_FALSE(t->IsPressed());

    // Setting the state it has tells nobody; a pause and resume keeps a checked box showing down.
    t->SetChecked(true);
    t->SetChecked(true);
    EXPECT_EQ(rec.Take(), (Calls{"pressed:Sound", "trigger:Sound=1"}));
    t->Pause();
    t->Resume();
    EXPECT_TRUE(t->IsPressed());
}

TEST_F(GuiControlsTest, SliderFollowsClicksAndDragsWithinItsTrack) {
    auto* slider = new CSliderEntity("Volume", &rec);
    slider->SetPosition(200, 100);
    slider->SetSize(200, 20);  // track 100 <= x < 300
    CSlCurEntity* cursor = slider->GetCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetParent(), slider);
    EXPECT_EQ(cursor->GetDepth(), 2);
    cursor->SetSize(10, 20);
    Manager().Add(slider);
    slider->SetValue(0.5f);
    EXPECT_EQ(cursor->GetAbsX(), 200);
    Frame();

    // A click on the track jumps there.
    Press(150, 100);
    Release();
    EXPECT_EQ(slider->GetValue(), 0.25f);
    EXPECT_EQ(cursor->GetAbsX(), 150);
    EXPECT_EQ(rec.Take(), Calls{"slider:Volume=0.25"});

    // Dragging the cursor: it follows the mouse along the track and stops at the last point inside.
    Press(150, 100);
    EXPECT_TRUE(cursor->IsDragging());
    MoveMouse(250, 130);
    Frame();
    EXPECT_EQ(slider->GetValue(), 0.75f);
    EXPECT_EQ(cursor->GetAbsX(), 250);
    MoveMouse(350, 100);
    Frame();
    EXPECT_EQ(slider->GetValue(), 0.75f);
    EXPECT_EQ(cursor->GetAbsX(), 250);
    Release();
    EXPECT_FALSE(cursor->IsDragging());
    MoveMouse(200, 100);
    Frame();
    EXPECT_EQ(rec.Take(), (Calls{"slider:Volume=0.25", "slider:Volume=0.75"}));

    // SetValue clamps and moves the cursor without telling the listener.
    for (auto [v, value, x] : {std::tuple{2.0f, 1.0f, 300.0f}, {-1.0f, 0.0f, 100.0f}, {0.1f, 0.1f, 120.0f}}) {
        slider->SetValue(v);
        EXPECT_EQ(slider->GetValue(), value);
        EXPECT_FLOAT_EQ(cursor->GetAbsX(), x);
    }
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(GuiControlsTest, ListboxSelectsTheRowUnderAPress) {
    auto* list = new CListboxEntity("Players", &rec);
    ASSERT_EQ(list->GetRowHeight(), 15);  // no font "Main" registered: 0 / 2 + 15
    list->SetRect(100, 100, 200, 60);
    for (auto [text, key] : {std::pair{"Anna", 1}, {"", 9}, {"Bert", 2}, {"Cleo", 3}}) {
        list->AddItem(text, key);
    }
    ASSERT_EQ(list->GetItems().size(), 3u);
    Manager().Add(list);
    Frame();

    struct Step {
        int firstVisible;
        float y;
        int selected;
    };
    const Step steps[] = {
        {0, 121, 1},  // row 1
        {0, 147, 1},  // below the last item: unchanged, but the listener still hears it
        {1, 101, 1},  // scrolled by one: the top row is item 1
        {1, 116, 2}, {0, 100, 0},
    };
    for (const Step& s : steps) {
        list->SetFirstVisible(s.firstVisible);
        Press(150, s.y);
        Release();
        EXPECT_EQ(list->GetSelected(), s.selected) << s.y;
        EXPECT_EQ(rec.Take(), Calls{"select:Players=11111"}) << s.y;
    }

    EXPECT_EQ(list->FindByKey(3), 2);
    EXPECT_EQ(list->FindByKey(9), -1);
    EXPECT_EQ(list->FindByText("Bert"), 1);
    EXPECT_EQ(list->FindByText(""), -1);

    // Removing keeps the selected item selected, or clears the selection when it was that item.
    list->SetSelected(2);
    list->RemoveItem(7);
    list->RemoveItem(0);
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(list->GetItems()[1].text, "Cleo");
    list->RemoveItem(1);
    EXPECT_EQ(list->GetSelected(), -1);
    list->SetSelected(5);
    EXPECT_EQ(list->GetSelected(), -1);
}

TEST_F(GuiControlsTest, WindowIsDraggedByAnyPointAndStaysOnTheScreen) {
    auto* window = new CWindowEntity;
    window->SetPosition(200, 200);
    window->SetSize(100, 50);
    Manager().Add(window);
    Frame();

    Press(190, 190);  // 10 left of and above the centre
    EXPECT_TRUE(window->IsDragging());
    struct Step {
        float mouseX, mouseY, x, y;
    };
    // The window follows at that offset, and keeps still where it would leave the screen.
    for (const Step& s :
         {Step{300, 260, 310, 270}, Step{795, 100, 310, 270}, Step{700, 500, 710, 510}, Step{400, 595, 710, 510}}) {
        MoveMouse(s.mouseX, s.mouseY);
        Frame();
        EXPECT_EQ(window->GetX(), s.x) << s.mouseX;
        EXPECT_EQ(window->GetY(), s.y) << s.mouseY;
    }
    Release();
    EXPECT_FALSE(window->IsDragging());
    MoveMouse(200, 200);
    Frame();
    EXPECT_EQ(window->GetX(), 710);
}
