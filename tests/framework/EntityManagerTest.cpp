#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/SharedState.h"
#include "framework/entities/CEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/screens/CScreenEntity.h"

using namespace KorbitFramework;

namespace {

// Writes what happens to it into a shared journal: "u:name", "r:name", "d:name", "+name", "-name".
class Probe : public CEntity {
public:
    Probe(std::string label, std::vector<std::string>& journal) : journal_(journal) { SetName(std::move(label)); }
    ~Probe() override { journal_.push_back("d:" + name_); }
    void Update(float) override {
        journal_.push_back("u:" + name_);
        if (onUpdate) {
            onUpdate();
        }
    }
    void Render() override { journal_.push_back("r:" + name_); }
    void Activate() override { journal_.push_back("+" + name_); }
    void Deactivate() override { journal_.push_back("-" + name_); }

    std::function<void()> onUpdate;

private:
    std::vector<std::string>& journal_;
};

class ProbeScreen : public CScreenEntity {
public:
    ProbeScreen(const std::string& name, std::vector<std::string>& journal) : CScreenEntity(name), journal_(journal) {}
    void Activate() override {
        CScreenEntity::Activate();
        journal_.push_back("+" + name_);
    }
    void Deactivate() override {
        CScreenEntity::Deactivate();
        journal_.push_back("-" + name_);
    }

private:
    std::vector<std::string>& journal_;
};

class EntityManagerTest : public FrameworkFixture {
protected:
    ~EntityManagerTest() override { engine->DestroyEntityManager(); }  // the probes write to journal

    // Roots get depths 1, 2, 3... in order of making, children a small step above their parent, so
    // that no two entities tie in the drawing order unless a test says so.
    Probe* Make(const std::string& label, CEntity* parent = nullptr) {
        auto* p = new Probe(label, journal);
        ++made_;
        p->SetDepth(parent ? 0.01f * static_cast<float>(made_) : static_cast<float>(made_));
        if (parent) {
            p->SetParent(parent);
        }
        Manager().Add(p);
        return p;
    }
    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
    std::vector<std::string> journal;

private:
    int made_ = 0;
};

using J = std::vector<std::string>;

}  // namespace

TEST_F(EntityManagerTest, NewEntityIsDrawnAtOnceButUpdatedFromTheNextFrame) {
    Probe* a = Make("a");
    a->onUpdate = [this] {
        if (!Manager().FindByName("b")) {
            if (Manager().GetPendingCount() == 0) {
                Make("b");
            }
        }
    };
    Frame();  // a admitted and drawn
    EXPECT_EQ(Take(), (J{"r:a"}));
    Frame();  // a adds b while updating: b waits, is admitted after the updates and drawn
    EXPECT_EQ(Take(), (J{"u:a", "r:a", "r:b"}));
    Frame();
    EXPECT_EQ(Take(), (J{"u:a", "u:b", "r:a", "r:b"}));
}

TEST_F(EntityManagerTest, KilledEntityIsNotDrawnAndIsDeletedBeforeTheNextUpdates) {
    Probe* a = Make("a");
    Probe* b = Make("b");
    Make("c");
    Frame();
    Take();
    a->onUpdate = [b] { b->Kill(); };
    Frame();  // b is killed during the updates: neither updated nor drawn any more, but not yet deleted
    EXPECT_EQ(Take(), (J{"u:a", "u:c", "r:a", "r:c"}));
    a->onUpdate = nullptr;
    Frame();  // removal comes first
    EXPECT_EQ(Take(), (J{"d:b", "u:a", "u:c", "r:a", "r:c"}));
    EXPECT_EQ(Manager().GetEntities().size(), 2u);
}

TEST_F(EntityManagerTest, EntityKilledWhilePendingIsAdmittedThenRemoved) {
    Probe* a = Make("a");
    a->Kill();
    Frame();
    EXPECT_EQ(Take(), J{});
    EXPECT_EQ(Manager().GetEntities().size(), 1u);
    Frame();
    EXPECT_EQ(Take(), J{"d:a"});
    EXPECT_TRUE(Manager().GetEntities().empty());
}

TEST_F(EntityManagerTest, DrawsByEffectiveLayerThenAbsoluteDepth) {
    // "kid" has layer 0 under a layer-5 parent: it draws above "three" (layer 3) whatever the depths.
    Probe* five = Make("five");
    five->SetLayer(5);
    five->SetDepth(-100);
    Probe* kid = Make("kid", five);
    kid->SetDepth(10);
    Probe* mid = Make("mid");
    mid->SetLayer(5);
    mid->SetDepth(-95);
    Probe* three = Make("three");
    three->SetLayer(3);
    three->SetDepth(1000);
    Probe* deep = Make("deep");
    deep->SetLayer(3);
    deep->SetDepth(999);
    Probe* neg = Make("neg");
    neg->SetLayer(-1);
    Frame();
    EXPECT_EQ(Take(), (J{"r:neg", "r:deep", "r:three", "r:five", "r:mid", "r:kid"}));

    // Moving the parent in depth moves its child with it, past "mid".
    five->SetDepth(0);
    Frame();
    const J order = Take();
    EXPECT_EQ(J(order.end() - 3, order.end()), (J{"r:mid", "r:five", "r:kid"}));
}

TEST_F(EntityManagerTest, RenderListIsResortedOnlyWhenMarkedDirty) {
    Probe* low = Make("low");
    low->SetLayer(1);
    Probe* high = Make("high");
    high->SetLayer(2);
    Probe* moving = Make("moving");
    moving->SetLayer(0);
    Frame();
    EXPECT_EQ(Take(), (J{"r:moving", "r:low", "r:high"}));

    // Re-parenting changes the effective layer but does not mark the list: the old order stays.
    moving->SetParent(high);
    Frame();
    auto order = Take();
    EXPECT_EQ(J(order.end() - 3, order.end()), (J{"r:moving", "r:low", "r:high"}));

    low->SetDepth(0);  // any depth change marks the list
    Frame();
    order = Take();
    EXPECT_EQ(J(order.end() - 3, order.end()), (J{"r:low", "r:high", "r:moving"}));
}

TEST_F(EntityManagerTest, HideAndShowTakeTheSubtreeOutAndBackIn) {
    Probe* root = Make("root");
    Probe* child = Make("child", root);
    Probe* hiddenChild = Make("hiddenChild", root);
    Make("leaf", child);
    hiddenChild->Hide();
    Frame();
    EXPECT_EQ(Manager().GetRenderList().size(), 3u);

    root->Hide();
    EXPECT_TRUE(Manager().GetRenderList().empty());
    root->Show();  // brings back every descendant that is not hidden itself
    EXPECT_EQ(Manager().GetRenderList().size(), 3u);
    EXPECT_FALSE(hiddenChild->IsInRenderList());

    child->SetRenderable(false);
    EXPECT_FALSE(child->IsInRenderList());
    EXPECT_EQ(Manager().GetRenderList().size(), 2u);  // root and leaf
}

TEST_F(EntityManagerTest, PausingStopsUpdatesOfTheSubtreeButNotDrawing) {
    Probe* root = Make("root");
    Make("child", root);
    Make("other");
    Frame();
    Take();
    root->Pause();
    Frame();
    EXPECT_EQ(Take(), (J{"u:other", "r:root", "r:child", "r:other"}));
    root->Resume();
    Frame();
    EXPECT_EQ(Take(), (J{"u:root", "u:child", "u:other", "r:root", "r:child", "r:other"}));
}

TEST_F(EntityManagerTest, FindByNameSearchesAdmittedEntitiesByFullName) {
    Probe* screen = Make("menu");
    Make("ok", screen);
    EXPECT_EQ(Manager().FindByName("menu"), nullptr);  // still pending
    Frame();
    EXPECT_EQ(Manager().FindByName(""), nullptr);
    EXPECT_EQ(Manager().FindByName("menu"), screen);
    ASSERT_NE(Manager().FindByName("menu.ok"), nullptr);
    EXPECT_EQ(Manager().FindByName("ok"), nullptr);
    EXPECT_EQ(Manager().FindByName("menu.OK"), nullptr);

    Manager().KillByName("menu.ok");
    Manager().KillByName("nothing");
    EXPECT_TRUE(Manager().FindByName("menu.ok")->IsDead());
    EXPECT_FALSE(screen->IsDead());
}

TEST_F(EntityManagerTest, ScreenStackActivatesTheTop) {
    auto* a = new ProbeScreen("a", journal);
    auto* b = new ProbeScreen("b", journal);
    auto* c = new ProbeScreen("c", journal);
    for (auto* s : {a, b, c}) {
        Manager().Add(s);
    }
    Manager().PushScreen(a);
    Manager().PushScreen(b);
    Manager().PushScreen(c);
    EXPECT_EQ(Take(), (J{"+a", "-a", "+b", "-b", "+c"}));
    EXPECT_TRUE(c->HasFocus());

    Manager().RemoveScreen(b);  // from the middle: the top is left alone
    EXPECT_EQ(Take(), J{"-b"});
    EXPECT_EQ(Manager().GetScreens(), (std::vector<CScreenEntity*>{a, c}));

    Frame();
    c->Kill();  // the screen below is activated by the next update's removal phase
    EXPECT_EQ(Take(), J{});
    Frame();
    EXPECT_EQ(Take(), J{"+a"});
    EXPECT_EQ(Manager().GetActiveScreen(), a);

    Manager().RemoveScreen(a);
    EXPECT_EQ(Take(), J{"-a"});
    Manager().RemoveScreen(a);  // empty stack: nothing
    EXPECT_EQ(Take(), J{});
}

TEST_F(EntityManagerTest, KillingAScreenBelowTheTopLeavesTheTopAlone) {
    auto* a = new ProbeScreen("a", journal);
    auto* b = new ProbeScreen("b", journal);
    Manager().Add(a);
    Manager().Add(b);
    Manager().PushScreen(a);
    Manager().PushScreen(b);
    Frame();
    Take();
    a->Kill();
    Frame();
    EXPECT_EQ(Take(), J{});
    EXPECT_EQ(Manager().GetScreens(), (std::vector<CScreenEntity*>{b}));
}

TEST_F(EntityManagerTest, DestructionDeletesAdmittedThenPendingAndLeavesNothingAlive) {
    const int before = CCountBase::GetLiveCount();
    Probe* a = Make("a");
    Make("b", a);
    Frame();
    Make("pending");
    a->Kill();  // dead but not yet removed: deleted all the same
    Take();
    engine->DestroyEntityManager();
    EXPECT_EQ(Take(), (J{"d:a", "d:b", "d:pending"}));
    EXPECT_EQ(CCountBase::GetLiveCount(), before);
}

TEST_F(EntityManagerTest, SharedGameTimerRunsEveryUpdate) {
    int runs = 0;
    SharedState::Instance().GetTimer().Schedule(2 * kDt, [&runs] { ++runs; });
    Frame();
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Frame();
    EXPECT_EQ(runs, 1);
}
