// Input's listener hears every report a back end feeds, once and in order, and feeding
// those reports back gives the same input state: what recording and replaying rest on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Key;
using K = InputEvent::Kind;

// Keeps a copy of every event in arrival order, so the list can be compared and then fed back
// after the listener is detached.
struct Heard : engine::InputListener {
  std::vector<InputEvent> events;
  void OnInput(const InputEvent& e) override { events.push_back(e); }
};

// Input's state is global, so it is copied out by value here; the first run's result then survives
// the Reset that comes before the replay.
struct Snapshot {
  bool held[static_cast<int>(Key::Count)];
  bool pointerHeld, pointerUp, focused, minimized;
  engine::Vec2 pointer;
  static Snapshot Take() {
    Snapshot s{};
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) s.held[k] = Input::GetKey(static_cast<Key>(k));
    s.pointerHeld = Input::PointerHeld();
    s.pointerUp = Input::PointerUp();
    s.focused = Input::HasFocus();
    s.minimized = Input::IsMinimized();
    s.pointer = Input::PointerPosition();
    return s;
  }
};

// Makes seven reports. Left and the pointer are pressed and never let go by a call of their own,
// so only SetFocus(false) can release them; Space comes after that loss and is not part of what it
// releases.
void Feed() {
  Input::SetKey(Key::Left, true);
  Input::PointerPress({10, 20});
  Input::PointerMove({30.5f, 20});
  Input::SetMinimized(true);
  Input::SetFocus(false);  // releases the key and the pointer
  Input::SetFocus(true);
  Input::SetKey(Key::Space, true);
}

TEST(InputListener, HearsEachReportOnceAndFeedingThemBackGivesTheSameInput) {
  Input::Reset();
  Heard heard;
  Input::SetListener(&heard);
  Feed();
  // With no listener set, the replay below cannot append to the vector it is walking, and Input
  // keeps no pointer to a local that is about to go.
  Input::SetListener(nullptr);
  const Snapshot fed = Snapshot::Take();
  ASSERT_EQ(heard.events.size(), 7u) << "the releases a lost focus makes are not reports of their own";
  EXPECT_EQ(heard.events[0], (InputEvent{K::Key, Key::Left, true, {}}));
  // Events compare whole, so fields a kind does not use must hold their defaults: a move carries
  // Key::Escape and false.
  EXPECT_EQ(heard.events[2], (InputEvent{K::Move, Key::Escape, false, {30.5f, 20}}));
  EXPECT_EQ(heard.events[4], (InputEvent{K::Focus, Key::Escape, false, {}}));
  EXPECT_FALSE(fed.held[static_cast<int>(Key::Left)]);
  EXPECT_FALSE(fed.pointerHeld);

  // Starting again from a clean state means a match can only come from the replayed events, not
  // from what the first run left.
  Input::Reset();
  for (const InputEvent& e : heard.events) Input::Feed(e);
  const Snapshot again = Snapshot::Take();
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_EQ(again.held[k], fed.held[k]) << k;
  EXPECT_EQ(again.pointerHeld, fed.pointerHeld);
  EXPECT_EQ(again.pointerUp, fed.pointerUp);
  EXPECT_EQ(again.focused, fed.focused);
  EXPECT_EQ(again.minimized, fed.minimized);
  EXPECT_EQ(again.pointer, fed.pointer);
  Input::Reset();
}

TEST(InputListener, KeysGoByTheirNames) {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    // Starts at a value that is no key, so a lookup that returned true without writing its result
    // would fail the comparison below.
    Key back = Key::Count;
    // Stops the test before a null name could be passed to KeyFromName.
    ASSERT_TRUE(engine::KeyName(static_cast<Key>(k)));
    EXPECT_TRUE(engine::KeyFromName(engine::KeyName(static_cast<Key>(k)), back));
    EXPECT_EQ(back, static_cast<Key>(k));
  }
  Key k = Key::Count;
  // Letter case is ignored, but the whole name must match: "rEtUrN" finds Return while the prefix
  // "Ret" finds nothing.
  EXPECT_TRUE(engine::KeyFromName("rEtUrN", k));
  EXPECT_EQ(k, Key::Return);
  EXPECT_FALSE(engine::KeyFromName("Ret", k));
  EXPECT_FALSE(engine::KeyFromName("", k));
  EXPECT_EQ(engine::KeyName(Key::Count), nullptr);
}

}  // namespace
