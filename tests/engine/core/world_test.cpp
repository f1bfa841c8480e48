// Scene object life cycle: copies from templates, destroy, activity, search, scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/core/test_behaviours.h"

using engine::GameObject;
using engine::World;
using testing_support::Linker;
using testing_support::LinkerPlus;
using testing_support::Recorder;

namespace {

// Each test drives a fresh World and judges it by what the Recorder behaviours noted, either in
// their own fields or as "tag:Callback" strings in one shared journal. SetUp points the static
// Recorder::defaultJournal at that journal before the test body can add a recorder, and TearDown
// clears it because the pointer would otherwise outlive the fixture. Calls that take effect at
// once are checked right after the call; anything that waits for a frame is checked after Frames
// or Step. The journal is declared before the world, so it still exists while the world is torn
// down.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::defaultJournal = &journal; }
  void TearDown() override { Recorder::defaultJournal = nullptr; }
  // Each step lasts 1/fps seconds, so at the default rate Frames(30) is half a second of unscaled
  // time.
  void Frames(int n, float fps = 60) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / fps);
  }
  // Matches whole entries only, so a recorder needs its tag set before the callback that is to be
  // counted.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  std::vector<std::string> journal;
  World world;
};

TEST_F(WorldTest, CopyFromTemplateWakesInsideTheCopyAndStartsAfterTheCreatorSetsFields) {
  GameObject* tmpl = world.CreateTemplate("Hero");
  auto* rec = tmpl->AddComponent<Recorder>();
  // The tag is copied with the component, which is why the copy's entries below start with
  // "hero:".
  rec->tag = "hero";
  world.CreateObject("Child", tmpl);
  EXPECT_TRUE(journal.empty()) << "a template gets no callbacks";

  GameObject* copy = world.Instantiate(*tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Hero(Clone)");
  EXPECT_NE(copy, tmpl);
  auto* crec = copy->GetComponent<Recorder>();
  ASSERT_NE(crec, rec);
  EXPECT_EQ(crec->awakeObjectName, "Hero(Clone)");
  EXPECT_TRUE(crec->awakeChildFound) << "the copy's children exist when its creation callback runs";
  // Start is missing from the list on purpose: it waits for the next step, which leaves the
  // creator time to set fields such as value.
  EXPECT_EQ(journal, (std::vector<std::string>{"hero:Awake", "hero:OnEnable"}));

  crec->value = 42;  // the creator sets a field after copying
  world.Step(1.0f / 60);
  EXPECT_EQ(crec->valueSeenAtStart, 42);
  EXPECT_EQ(crec->updates, 1) << "start runs before the first update of the same frame";
  // Updates are counted in a field and not written to the journal, so Start is still the last
  // entry after a frame that also ran an update.
  EXPECT_EQ(journal.back(), "hero:Start");
  EXPECT_EQ(rec->updates, 0);
  EXPECT_EQ(world.FindActive("Hero"), nullptr) << "the copy is not named like the template";
}

// Instantiate has to tell two cases apart: a target inside the copied tree is swapped for its
// counterpart, a target outside it is kept.
TEST_F(WorldTest, CopiedReferencesPointIntoTheCopy) {
  GameObject* tmpl = world.CreateTemplate("Car");
  GameObject* wheel = world.CreateObject("Wheel", tmpl);
  GameObject* outside = world.CreateObject("Road");
  auto* link = tmpl->AddComponent<Linker>();
  link->target = wheel;
  // The same wheel is held as a raw pointer and as a Ref, because both kinds must be redirected.
  link->targetRef = wheel;
  auto* link2 = tmpl->AddComponent<Linker>();
  link2->target = outside;

  GameObject* copy = world.Instantiate(*tmpl);
  // The components come back in the order they were added: index 0 has the inside target, index 1
  // the outside one.
  auto links = copy->GetComponents<Linker>();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]->target, copy->FindChild("Wheel"));
  EXPECT_EQ(links[0]->targetRef.Get(), copy->FindChild("Wheel"));
  EXPECT_EQ(links[1]->target, outside) << "references outside the copied tree are kept";
}

TEST_F(WorldTest, EveryListedKindOfReferencePointsIntoTheCopy) {
  GameObject* tmpl = world.CreateTemplate("Car");
  GameObject* wheel = world.CreateObject("Wheel", tmpl);
  GameObject* seat = world.CreateObject("Seat", tmpl);
  auto* seatRec = seat->AddComponent<Recorder>();
  GameObject* outside = world.CreateObject("Road");
  auto* outsideRec = outside->AddComponent<Recorder>();
  auto* link = tmpl->AddComponent<testing_support::LinkerPlus>();
  link->target = wheel;
  link->targetRef = seat;
  link->recorder = seatRec;
  // One list mixes inside, outside and null entries. Redirecting must work entry by entry, keep
  // the order and length, and leave the null in place.
  link->targets = {wheel, outside, nullptr, seat};
  link->recorderRefs = {seatRec, outsideRec};
  link->extra = wheel;

  GameObject* copy = world.Instantiate(*tmpl);
  auto* c = copy->GetComponent<testing_support::LinkerPlus>();
  ASSERT_NE(c, nullptr);
  GameObject* cWheel = copy->FindChild("Wheel");
  GameObject* cSeat = copy->FindChild("Seat");
  auto* cSeatRec = cSeat->GetComponent<Recorder>();
  EXPECT_EQ(c->target, cWheel);
  EXPECT_EQ(c->targetRef.Get(), cSeat);
  EXPECT_EQ(c->recorder, cSeatRec) << "a component reference goes to the copied component";
  EXPECT_EQ(c->targets, (std::vector<GameObject*>{cWheel, outside, nullptr, cSeat}));
  ASSERT_EQ(c->recorderRefs.size(), 2u);
  EXPECT_EQ(c->recorderRefs[0].Get(), cSeatRec);
  EXPECT_EQ(c->recorderRefs[1].Get(), outsideRec);
  EXPECT_EQ(c->extra, cWheel) << "a derived class's own list is walked too";
  // The template is left as it was.
  EXPECT_EQ(link->target, wheel);
  EXPECT_EQ(link->recorder, seatRec);
}

TEST_F(WorldTest, DestroyLeavesListsAtOnceAndSilencesPendingCalls) {
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Kid", parent);
  auto* rec = child->AddComponent<Recorder>();
  rec->tag = "kid";
  engine::Ref<GameObject> ref(child);
  // One frame lets the recorder start, so the object is fully running when it is destroyed.
  Frames(1);
  // Both calls fall due well within the 30 frames (0.5 s) run after the destroy, so a count of
  // zero means they were dropped and not merely late.
  rec->Invoke("Ping", 0.1f);
  rec->InvokeRepeating("Pong", 0.05f, 0.05f);

  world.Destroy(child);
  // No step lies between Destroy and these checks: the object must be gone from lists, searches
  // and refs before the call returns.
  EXPECT_TRUE(parent->Children().empty());
  EXPECT_EQ(parent->FindChild("Kid"), nullptr);
  EXPECT_EQ(world.FindActive("Kid"), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Count("kid:OnDisable"), 1);
  EXPECT_EQ(Count("kid:OnDestroy"), 1);
  Frames(30);
  EXPECT_EQ(Count("kid:Ping"), 0);
  EXPECT_EQ(Count("kid:Pong"), 0);
}

TEST_F(WorldTest, DeferredDestroyWaitsForItsDelayOnScaledTime) {
  GameObject* obj = world.CreateObject("Temp");
  engine::Ref<GameObject> ref(obj);
  world.Destroy(obj, 0.5f);
  // The checks stay 0.1 s, or six frames, away from the 0.5 s deadline on either side, so rounding
  // in the summed frame times cannot tip them.
  Frames(24);  // 0.4 s
  EXPECT_TRUE(ref);
  world.GetTime().timeScale = 0;
  // Two seconds of unscaled time, four times the delay, pass here while game time stands still at
  // 0.4 s.
  Frames(120);
  EXPECT_TRUE(ref) << "a paused game does not run down destroy delays";
  world.GetTime().timeScale = 1;
  Frames(12);  // 0.6 s of game time
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, InactiveAncestorsSilenceCallbacksAndActivityChangesFireEnableAndDisable) {
  GameObject* root = world.CreateObject("Root");
  GameObject* mid = world.CreateObject("Mid", root);
  auto* rec = mid->AddComponent<Recorder>();
  rec->tag = "m";
  // Drops the entries from creation so the enable and disable counts start at zero. Start has not
  // run yet and is still recorded by the frames that follow.
  journal.clear();
  Frames(3);
  ASSERT_EQ(rec->updates, 3);
  // Without at least one fixed update here, the later check that the count stands still would
  // prove nothing.
  ASSERT_GT(rec->fixedUpdates, 0);

  root->SetActive(false);
  EXPECT_FALSE(mid->ActiveInHierarchy());
  EXPECT_TRUE(mid->ActiveSelf());
  EXPECT_EQ(Count("m:OnDisable"), 1);
  int u = rec->updates, f = rec->fixedUpdates, l = rec->lateUpdates;
  // The root is inactive, so mid is inactive in the hierarchy whatever its own flag says.
  // Callbacks follow the effective state, hence no entries for this pair of calls.
  mid->SetActive(false);  // no change of effective activity
  mid->SetActive(true);
  EXPECT_EQ(Count("m:OnDisable"), 1);
  EXPECT_EQ(Count("m:OnEnable"), 0);
  Frames(10);
  EXPECT_EQ(rec->updates, u);
  EXPECT_EQ(rec->fixedUpdates, f);
  EXPECT_EQ(rec->lateUpdates, l);

  root->SetActive(true);
  EXPECT_EQ(Count("m:OnEnable"), 1);
  rec->SetEnabled(false);
  // The second OnDisable comes from the component's own switch; the first came from the root. Both
  // routes lead to the same callback.
  EXPECT_EQ(Count("m:OnDisable"), 2);
  Frames(2);
  EXPECT_EQ(rec->updates, u);
  rec->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(rec->updates, u + 2);
  EXPECT_EQ(Count("m:Start"), 1) << "start runs once, however often the object is toggled";
}

TEST_F(WorldTest, ObjectCreatedInactiveWakesOnFirstActivation) {
  GameObject* holder = world.CreateObject("Holder");
  holder->SetActive(false);
  GameObject* obj = world.CreateObject("Late", holder);
  auto* rec = obj->AddComponent<Recorder>();
  rec->tag = "late";
  EXPECT_EQ(Count("late:Awake"), 0);
  holder->SetActive(true);
  // Had Awake run inside AddComponent, before the tag was set, its entry would not read
  // "late:Awake" and this count would stay 0.
  EXPECT_EQ(Count("late:Awake"), 1);
  Frames(1);
  EXPECT_EQ(Count("late:Start"), 1);
}

TEST_F(WorldTest, SendMessageReachesEveryBehaviourWithItsArgument) {
  GameObject* obj = world.CreateObject("Target");
  auto* a = obj->AddComponent<Recorder>();
  auto* b = obj->AddComponent<Recorder>();
  // The result tells whether some behaviour took the message: it is false for an unknown method
  // name and for an inactive object.
  EXPECT_TRUE(obj->SendMessage("TakeInt", 7));
  EXPECT_EQ(a->lastArg, 7);
  EXPECT_EQ(b->lastArg, 7);
  EXPECT_TRUE(obj->SendMessage("TakeFloat", 2.5f));
  EXPECT_FLOAT_EQ(a->lastFloat, 2.5f);
  EXPECT_TRUE(obj->SendMessage("TakeText", "hello"));
  EXPECT_EQ(b->lastText, "hello");
  EXPECT_FALSE(obj->SendMessage("NoSuchMethod"));
  obj->SetActive(false);
  EXPECT_FALSE(obj->SendMessage("TakeInt", 9));
  EXPECT_EQ(a->lastArg, 7);
}

TEST_F(WorldTest, FindChildIsDepthFirstAndSkipsTheObjectItself) {
  GameObject* a = world.CreateObject("X");
  GameObject* b = world.CreateObject("B", a);
  GameObject* deep = world.CreateObject("X", b);
  world.CreateObject("X", a);  // a later direct child
  // The search goes down through B before it looks at A's next direct child, so the deeper X wins.
  // A breadth-first search would return the later sibling.
  EXPECT_EQ(a->FindChild("X"), deep);
  EXPECT_EQ(b->FindChild("B"), nullptr);
  EXPECT_EQ(a->FindPath("B/X"), deep);

  deep->SetActive(false);
  EXPECT_EQ(a->FindChild("X"), deep) << "descendant search includes inactive objects";
  // Three objects are named X; the deep one is inactive and the root comes before the remaining
  // child.
  EXPECT_EQ(world.FindActive("X"), a);
  a->SetActive(false);
  // The other X and B still have their own flags set, but an inactive root hides them from the
  // world search.
  EXPECT_EQ(world.FindActive("X"), nullptr);
  EXPECT_EQ(world.FindActive("B"), nullptr);
}

TEST_F(WorldTest, KeepAliveObjectsSurviveASceneChange) {
  world.RegisterScene("One", [](World& w) {
    w.CreateObject("Stage")->AddComponent<Recorder>()->tag = "stage";
    GameObject* keeper = w.CreateObject("Keeper");
    keeper->AddComponent<Recorder>()->tag = "keeper";
    w.DontDestroyOnLoad(keeper);
  });
  world.RegisterScene("Two", [](World& w) { w.CreateObject("Stage2"); });
  world.LoadScene("One");
  Frames(1);
  // The switch is complete when the call returns: the checks below run without another step.
  world.LoadScene("Two");
  EXPECT_EQ(world.ActiveSceneName(), "Two");
  EXPECT_NE(world.FindActive("Keeper"), nullptr);
  EXPECT_EQ(world.FindActive("Stage"), nullptr);
  EXPECT_NE(world.FindActive("Stage2"), nullptr);
  EXPECT_EQ(Count("stage:OnDestroy"), 1);
  EXPECT_EQ(Count("keeper:OnDestroy"), 0);
}

TEST_F(WorldTest, AsyncSceneLoadReportsProgressOverFramesAndWaitsForActivation) {
  world.RegisterScene("Next", [](World& w) { w.CreateObject("NextRoot"); });
  auto load = world.LoadSceneAsync("Next");
  load->allowSceneActivation = false;
  // Starts below zero so that a first progress of 0 passes the never-goes-back check.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    world.Step(1.0f / 60);
    EXPECT_GE(load->progress, last);
    last = load->progress;
  }
  EXPECT_FALSE(load->isDone);
  // While activation is held back, progress stops at 0.9 and the scene's builder has not run, so
  // its root cannot be found.
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(world.FindActive("NextRoot"), nullptr);
  load->allowSceneActivation = true;
  world.Step(1.0f / 60);
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(world.FindActive("NextRoot"), nullptr);

  // The capture has to exist before the failing load. An unknown name still yields a handle,
  // already done, plus an error in the log.
  engine::LogCapture log;
  EXPECT_TRUE(world.LoadSceneAsync("Missing")->isDone);
  EXPECT_TRUE(log.Contains("Missing", engine::LogLevel::Error));
}

// Plain components of their own types, to ask an object for more types than it keeps
// answers for.
template <int N>
struct Mark : engine::ComponentT<Mark<N>> {};

TEST_F(WorldTest, ComponentLookupsFollowAddsAndDestroys) {
  GameObject* g = world.CreateObject("G");
  // Asking before the component exists leaves a miss that the next add must invalidate.
  EXPECT_EQ(g->GetComponent<Linker>(), nullptr);
  auto* first = g->AddComponent<Linker>();
  EXPECT_EQ(g->GetComponent<Linker>(), first) << "a miss is forgotten once a component comes";
  auto* plus = g->AddComponent<LinkerPlus>();
  EXPECT_EQ(g->GetComponent<Linker>(), first) << "the first of a kind, derived ones included";
  EXPECT_EQ(g->GetComponent<LinkerPlus>(), plus);
  const uint32_t version = g->ComponentsVersion();
  world.Destroy(first);
  EXPECT_NE(g->ComponentsVersion(), version);
  EXPECT_EQ(g->GetComponent<Linker>(), plus) << "a destroyed component is no longer found";

  auto* m1 = g->AddComponent<Mark<1>>();
  auto* m2 = g->AddComponent<Mark<2>>();
  auto* m3 = g->AddComponent<Mark<3>>();
  auto* m4 = g->AddComponent<Mark<4>>();
  // Seven types are asked for in turn, so later rounds repeat each question after six others, with
  // both hits and misses among them.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(g->GetComponent<Mark<1>>(), m1);
    EXPECT_EQ(g->GetComponent<Mark<2>>(), m2);
    EXPECT_EQ(g->GetComponent<Mark<3>>(), m3);
    EXPECT_EQ(g->GetComponent<Mark<4>>(), m4);
    EXPECT_EQ(g->GetComponent<Mark<5>>(), nullptr);
    // With first destroyed, plus is the earliest behaviour left; the marks were added after it.
    EXPECT_EQ(g->GetComponent<engine::Behaviour>(), plus);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  }
  world.Destroy(m2);
  EXPECT_EQ(g->GetComponent<Mark<2>>(), nullptr);
  auto* again = g->AddComponent<Mark<2>>();
  EXPECT_EQ(g->GetComponent<Mark<2>>(), again);
}

// Destroys its target in its update and asks the dead object for a component.
class Destroyer : public engine::BehaviourT<Destroyer> {
 public:
  GameObject* target = nullptr;
  Recorder* before = nullptr;
  Recorder* after = nullptr;
  // Needed because after is null from the start: only this flag shows that the lookup on the
  // destroyed object took place.
  bool asked = false;
  void Update() override {
    if (!target) return;
    before = target->GetComponent<Recorder>();
    GetWorld().Destroy(target);
    after = target->GetComponent<Recorder>();  // its memory lasts to the end of the frame
    asked = true;
    // The memory is gone after this frame, so later updates must not touch the pointer; the null
    // check above then makes them do nothing.
    target = nullptr;
  }
};

TEST_F(WorldTest, ADestroyedObjectAnswersNoComponent) {
  GameObject* victim = world.CreateObject("Victim");
  auto* rec = victim->AddComponent<Recorder>();
  auto* d = world.CreateObject("Destroyer")->AddComponent<Destroyer>();
  d->target = victim;
  Frames(1);
  ASSERT_TRUE(d->asked);
  EXPECT_EQ(d->before, rec);
  EXPECT_EQ(d->after, nullptr);
}

TEST_F(WorldTest, ReorderingChildrenCountsAsAChangeBelowEveryAncestor) {
  GameObject* top = world.CreateObject("Top");
  GameObject* mid = world.CreateObject("Mid", top);
  GameObject* a = world.CreateObject("A", mid);
  GameObject* b = world.CreateObject("B", mid);
  // Both levels are sampled because the change must be passed up past the direct parent. No
  // position, rotation or scale changes here, only the order.
  const uint64_t topBefore = top->DescendantPoseVersion(), midBefore = mid->DescendantPoseVersion();
  b->SetSiblingIndex(0);
  EXPECT_EQ(mid->Children(), (std::vector<GameObject*>{b, a}));
  EXPECT_GT(top->DescendantPoseVersion(), topBefore);
  EXPECT_GT(mid->DescendantPoseVersion(), midBefore);
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
  GameObject* p = world.CreateObject("P");
  GameObject* c = world.CreateObject("C", p);
  p->SetLocalPosition({0, 0, 10});
  p->SetLocalScale({2, 2, 2});
  c->SetLocalPosition({1, 0, 0});
  // The parent's scale applies to the child's offset: 1 * 2 = 2 in x, while z is the parent's 10.
  EXPECT_NEAR(c->Position().x, 2, 1e-5);
  EXPECT_NEAR(c->Position().z, 10, 1e-5);
  p->SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(c->Position().x, 0, 1e-5);
  // A quarter turn about y takes +x to -z, so the scaled offset of 2 gives z = 10 - 2 = 8.
  EXPECT_NEAR(c->Position().z, 8, 1e-5);
  c->SetPosition({5, 5, 5});
  EXPECT_NEAR(c->Position().y, 5, 1e-4);
  c->SetParent(nullptr, true);
  EXPECT_NEAR(c->Position().x, 5, 1e-4);
  // Detaching with true keeps the world pose, so the scale of 2 inherited from the parent must
  // move into the child's own.
  EXPECT_NEAR(c->LossyScale().x, 2, 1e-4);
}

}  // namespace
