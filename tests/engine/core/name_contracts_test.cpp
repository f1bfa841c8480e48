// The by-name contract check over a built scene, and the run-time reports of a call
// by name that finds no method.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/name_contracts.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace {

using engine::GameObject;
using engine::World;

// Takes "Open" by name.
class Receiver : public engine::BehaviourT<Receiver> {
 public:
  int opened = 0;
  // Calls by name find the method through this string, so a name left out of the table cannot be
  // called even though the method exists.
  static void RegisterMethods(engine::MethodTable<Receiver>& t) { t.Add("Open", &Receiver::Open); }
  void Open() { ++opened; }
};

// Schedules, sends and finds by name, and declares all of it.
class Probe : public engine::BehaviourT<Probe> {
 public:
  GameObject* box = nullptr;    // gets "Open"
  GameObject* panel = nullptr;  // has a "Label" somewhere below
  GameObject* dial = nullptr;   // takes the trigger "TriStop" when it has a state machine
  std::string clip = "Run";     // one of the names it may play
  int ticks = 0;

  static void RegisterMethods(engine::MethodTable<Probe>& t) {
    t.Add("Tick", &Probe::Tick);
    // Runs the same method as "Tick" but is deliberately absent from DeclareNames, which the test
    // of undeclared timed calls relies on.
    t.Add("Untold", &Probe::Tick);
  }
  // The lambdas read the fields when the check runs, not when the names are declared. A test can
  // therefore build a good scene, change a pointer and have the check see the change.
  static void DeclareNames(engine::NameUses<Probe>& n) {
    n.Invokes({"Tick"});
    n.Sends("Open", [](const Probe& p) { return p.box; });
    // Nothing on the probe's object takes "Shine" and the intact scene still passes: this form
    // allows the method to be missing, while Sends requires it.
    n.MaySend("Shine", [](const Probe& p) { return p.gameObject(); });
    // The child may sit deeper than the first level; in Build the label hangs under Panel/Frame.
    n.FindsChild([](const Probe& p) { return p.panel; }, "Label");
    // Followed step by step from the probe's own object, so renaming either step breaks it.
    n.FindsPath([](const Probe& p) { return p.gameObject(); }, "Arm/Hand");
    // Reported only when the object has an animator that lacks the trigger. An object without an
    // animator passes.
    n.SetsTrigger([](const Probe& p) { return p.dial; }, "TriStop");
    // For rules the other forms cannot express. `who` names the class and its object, as in "Probe
    // on Proto", so a message need add only what is wrong.
    n.Checks([](const Probe& p, engine::NameChecker& check, const std::string& who) {
      if (p.clip != "Run" && p.clip != "Jump") check.Problem(who + " plays " + p.clip);
    });
  }
  void Tick() { ++ticks; }
};

// Declares a timed call it never put in its table.
class Forgetful : public engine::BehaviourT<Forgetful> {
 public:
  static void DeclareNames(engine::NameUses<Forgetful>& n) { n.Invokes({"Later"}); }
};

// Makes by-name failures reportable instead of fatal for the test's life.
class NameContracts : public ::testing::Test {
 protected:
  // The call returns the earlier setting, which TearDown puts back. While failures are fatal the
  // first one would end the process before a test could look at the log.
  void SetUp() override { wasFatal_ = engine::SetByNameFailuresFatal(false); }
  void TearDown() override { engine::SetByNameFailuresFatal(wasFatal_); }

  // A probe with every name it uses in place, a button, a pointer trigger and an
  // animator whose bindings resolve.
  struct Scene {
    // The pointers belong to the world and die with its objects, so a Scene must not be used after
    // its root is destroyed.
    GameObject* root;
    Probe* probe;
    GameObject* box;
    GameObject* panel;
    GameObject* hand;
    engine::Button* button;
    engine::PointerTrigger* trigger;
    engine::Animator* animator;
    std::shared_ptr<engine::AnimationClip> clip;
  };
  // Makes a scene that passes the check without a single problem. Each test then breaks what it
  // needs, so a new by-name use in Probe must get its counterpart here or every case reports one
  // problem too many.
  Scene Build() {
    Scene s{};
    s.root = world.CreateObject("Root");
    s.probe = s.root->AddComponent<Probe>();
    s.box = world.CreateObject("Box", s.root);
    s.box->AddComponent<Receiver>();
    s.panel = world.CreateObject("Panel", s.root);
    // The inner call makes the parent first, so this gives Panel/Frame/Label.
    world.CreateObject("Label", world.CreateObject("Frame", s.panel));
    s.hand = world.CreateObject("Hand", world.CreateObject("Arm", s.root));
    s.probe->box = s.box;
    s.probe->panel = s.panel;
    GameObject* ui = world.CreateObject("Ui", s.root);
    s.button = ui->AddComponent<engine::Button>();
    s.button->AddClick(s.box, "Open");
    s.trigger = s.box->AddComponent<engine::PointerTrigger>();  // no target: its own object
    s.trigger->onDown = "Open";
    s.clip = std::make_shared<engine::AnimationClip>("Wave", 1.0f);
    // The track's path starts at the object that carries the animator, here the box, and the event
    // is sent to behaviours on that object, where Receiver takes "Open".
    s.clip->Position("Arm/Hand", 0, {0, 1, 0}).Event(0.5f, "Open");
    s.animator = s.box->AddComponent<engine::Animator>();
    // The clip animates the box, whose children it names.
    world.CreateObject("Hand", world.CreateObject("Arm", s.box));
    s.animator->AddState({"Wave", s.clip, 1, true});
    // A state may have no clip; the check has nothing to resolve in it.
    s.animator->AddState({"Still", nullptr, 1, false});
    // From "Wave" to "Still" on "TriStop". This transition is what makes the trigger known to the
    // animator, so the probe's SetsTrigger use holds.
    s.animator->AddTransition({"Wave", "TriStop", "Still"});
    s.probe->dial = s.box;
    return s;
  }

  World world;
  bool wasFatal_ = true;
};

// Used only to print the problems when an expectation fails.
std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

TEST_F(NameContracts, EachWrongNameIsReportedAndOnlyThat) {
  struct Case {
    const char* what;
    // A std::function and not a plain function pointer, because some cases capture the fixture to
    // reach its world.
    std::function<void(Scene&)> breakIt;
    const char* expected;  // a fragment of the one problem line; null: no problem
  };
  // Each entry spoils one thing in a fresh scene. Entries with a null fragment are changes that
  // must stay silent, such as a target that is not set, and guard against reports too many.
  const Case cases[] = {
      {"all names in place", [](Scene&) {}, nullptr},
      {"a sent method the target lacks",
       [](Scene& s) { s.probe->box = s.panel; },
       "calls Open on Root/Panel"},
      {"a send whose target is not in the scene", [](Scene& s) { s.probe->box = nullptr; }, nullptr},
      {"a child looked up by a name that is not there",
       [](Scene& s) { s.panel->FindChild("Label")->SetName("Lable"); }, "\"Label\" under Root/Panel"},
      {"a path with a renamed step", [](Scene& s) { s.hand->Parent()->SetName("Arms"); }, "\"Arm/Hand\" under Root"},
      {"a name in the class's own fields", [](Scene& s) { s.probe->clip = "Jmup"; }, "plays Jmup"},
      {"a button bound to a misspelt method", [](Scene& s) { s.button->onClick.front().method = "Opne"; },
       "calls Opne on Root/Box"},
      {"a button bound to no object", [](Scene& s) { s.button->AddClick(nullptr, "Open"); }, "calls Open on no object"},
      {"a pointer trigger bound to a misspelt method", [](Scene& s) { s.trigger->onUp = "Close"; },
       "calls Close on Root/Box"},
      {"a clip event no behaviour takes",
       [](Scene& s) {
         auto clip = std::make_shared<engine::AnimationClip>("Bow", 1.0f);
         clip->Event(0.2f, "Bow");
         // The state is only added, never played: the check reads the clips of all states without
         // running them. Receiver has no "Bow", so the event has no taker.
         s.animator->AddState({"Bow", clip, 1, false});
       },
       "(clip Bow) calls Bow"},
      {"a clip track naming a missing child",
       [](Scene& s) {
         // The box has Arm/Hand below it but no "Head". The track is looked up under the
         // animator's object, as the expected text shows.
         auto clip = std::make_shared<engine::AnimationClip>("Nod", 1.0f);
         clip->Rotation("Head", 0, {10, 0, 0});
         s.animator->AddState({"Nod", clip, 1, false});
       },
       "\"Head\" under Root/Box"},
      {"a transition to a state that is not there",
       [](Scene& s) { s.animator->AddTransition({"Still", "TriGo", "Walk"}); }, "\"Walk\""},
      {"a trigger set on a state machine without it",
       [&](Scene& s) {
         // The new object's animator has one state and no transitions, so it knows no trigger at
         // all.
         s.probe->dial = world.CreateObject("Dial", s.root);
         s.probe->dial->AddComponent<engine::Animator>()->AddState({"Idle", nullptr, 1, true});
       },
       "sets the trigger \"TriStop\" on Root/Dial"},
      {"a trigger set on an object with no state machine",
       [&](Scene& s) { s.probe->dial = world.CreateObject("Plain", s.root); }, nullptr},
      {"a timed call declared but not in the table",
       [&](Scene& s) { world.CreateObject("Late", s.root)->AddComponent<Forgetful>(); },
       "Forgetful on Root/Late schedules Later, which is not in its method table"},
      {"a template carrying a wrong name",
       [&](Scene&) {
         // Templates are checked along with the scene. This probe's box, panel and dial stay null
         // and are skipped, but its path starts at its own object, so Arm/Hand must exist or a
         // second problem would appear.
         GameObject* t = world.CreateTemplate("Proto");
         auto* p = t->AddComponent<Probe>();
         world.CreateObject("Hand", world.CreateObject("Arm", t));
         p->clip = "Fly";
       },
       "Probe on Proto plays Fly"},
  };
  for (const Case& c : cases) {
    Scene s = Build();
    c.breakIt(s);
    const std::vector<std::string> problems = engine::CheckNameContracts(world);
    if (!c.expected) {
      EXPECT_TRUE(problems.empty()) << c.what << ":" << Lines(problems);
    } else {
      // Exactly one line is expected, so one wrong name must not cause follow-up reports. The
      // ASSERT also keeps front() from being called on an empty list.
      ASSERT_EQ(problems.size(), 1u) << c.what << ":" << Lines(problems);
      EXPECT_NE(problems.front().find(c.expected), std::string::npos) << c.what << ": " << problems.front();
    }
    // Goes over a copy of the list, so destroying a root cannot disturb the loop. Templates are
    // kept in a list of their own and need the second loop, or the "Proto" of one case would be
    // checked again in the next.
    for (GameObject* r : std::vector<GameObject*>(world.Roots())) world.Destroy(r);
    for (GameObject* t : std::vector<GameObject*>(world.Templates())) world.Destroy(t);
    world.Step(0);
  }
}

TEST_F(NameContracts, RequireLogsEachProblemAsAnErrorNamingTheScene) {
  Scene s = Build();
  s.probe->clip = "Jmup";
  s.button->onClick.front().method = "Opne";
  engine::LogCapture log;
  EXPECT_FALSE(engine::RequireNameContracts(world, "Menu"));
  // Two names are spoilt and each gets an error line of its own; the check does not stop at the
  // first.
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_TRUE(log.Contains("scene Menu: ", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Opne", engine::LogLevel::Error));
}

TEST_F(NameContracts, SchedulingAMethodNotInTheTableIsAnErrorAtOnce) {
  Scene s = Build();
  engine::LogCapture log;
  // "Tock" is not in Probe's table. The name is looked up when the call is scheduled, so the error
  // comes now and not a second later when the call would be due.
  s.probe->Invoke("Tock", 1);
  s.probe->InvokeRepeating("Tock", 1, 1);
  EXPECT_EQ(world.PendingCallCount(), 0u) << "a call that can never run is not kept";
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_TRUE(log.Contains("Probe on Root schedules Tock, which is not in its method table", engine::LogLevel::Error));
  s.probe->Invoke("Tick", 0.5f);
  // 40 frames are about 0.67 s, enough for the call due at 0.5 s to run once.
  for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(s.probe->ticks, 1);
  // Still the two errors from before: a good name adds none.
  EXPECT_EQ(log.CountErrors(), 2);
}

TEST_F(NameContracts, AnUndeclaredTimedCallIsAnErrorInDebugBuilds) {
#ifdef NDEBUG
  // With NDEBUG defined the test is skipped, as the declaration is only compared in debug builds.
  GTEST_SKIP() << "debug builds only";
#else
  Scene s = Build();
  engine::LogCapture log;
  s.probe->Invoke("Untold", 1);  // in the table, missing from DeclareNames
  EXPECT_TRUE(log.Contains("Probe on Root schedules Untold without declaring it", engine::LogLevel::Error));
  s.probe->Invoke("Tick", 1);
  // "Tick" is both declared and in the table, so the count stays at the one error for "Untold".
  EXPECT_EQ(log.CountErrors(), 1);
#endif
}

TEST_F(NameContracts, AnAnimationEventNoBehaviourTakesIsAnError) {
  engine::AnimationSystem::Of(world);
  GameObject* g = world.CreateObject("Dancer");
  auto* r = g->AddComponent<Receiver>();
  auto clip = std::make_shared<engine::AnimationClip>("Step", 0.5f);
  clip->Event(0.1f, "Open").Event(0.2f, "Bow");
  g->AddComponent<engine::Animator>()->AddState({"Step", clip, 1, false});
  engine::LogCapture log;
  // 30 frames are 0.5 s, the clip's whole length, so both events are passed. "Open" reaches the
  // receiver and "Bow" finds no taker; the error does not stop the animation or the world.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(r->opened, 1);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("animation event Bow of clip Step on Dancer", engine::LogLevel::Error));
}

TEST_F(NameContracts, AButtonBoundToAMissingMethodIsAnError) {
  Scene s = Build();
  engine::LogCapture log;
  // The name is looked up at each click, so changing the binding takes effect at once, both here
  // and when it is put right below.
  s.button->onClick.front().method = "Opne";
  s.button->Click();
  EXPECT_TRUE(log.Contains("no behaviour on Box has the method Opne", engine::LogLevel::Error));
  s.button->onClick.front().method = "Open";
  s.button->Click();
  EXPECT_EQ(s.box->GetComponent<Receiver>()->opened, 1);
  EXPECT_EQ(log.CountErrors(), 1);
}

using NameContractsDeathTest = NameContracts;

// The alias gives the same fixture a suite name ending in DeathTest, which gtest runs ahead of the
// other suites.
TEST_F(NameContractsDeathTest, AMissingMethodStopsTheProgramWhenFatal) {
  // In this style the child process starts the test program afresh and runs this test up to the
  // statement, instead of just forking. The fatal switch is then set in the child alone, and this
  // process keeps its setting.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::SetByNameFailuresFatal(true);
        engine::ReportMissingMethod("timed call: Hero has no method SkisTimeUp");
      },
      "SkisTimeUp");
  // The second way to stop: a failed scene check must end the program too, with the problem in its
  // output.
  Scene s = Build();
  s.probe->clip = "Jmup";
  EXPECT_DEATH(
      {
        engine::SetByNameFailuresFatal(true);
        engine::RequireNameContracts(world, "Menu");
      },
      "Jmup");
}

}  // namespace
