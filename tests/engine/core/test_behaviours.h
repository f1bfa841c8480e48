// Small behaviours that record what the engine calls on them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace testing_support {

// Every callback appends "<tag>:<callback>" to a shared journal.
class Recorder : public engine::BehaviourT<Recorder> {
 public:
  std::vector<std::string>* journal = nullptr;
  // Used when journal is null, so callbacks that run inside AddComponent are seen too.
  static inline std::vector<std::string>* defaultJournal = nullptr;
  std::string tag = "r";
  int value = 0;           // a field the creator sets before Start
  int valueSeenAtStart = -1;
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
  int pings = 0;
  int lastArg = 0;
  float lastFloat = 0;
  std::string lastText;

  static void RegisterMethods(engine::MethodTable<Recorder>& t) {
    t.Add("Ping", &Recorder::Ping);
    t.Add("Pong", &Recorder::Pong);
    t.Add("TakeInt", &Recorder::TakeInt);
    t.Add("TakeFloat", &Recorder::TakeFloat);
    t.Add("TakeText", &Recorder::TakeText);
    t.Add("CancelSelf", &Recorder::CancelSelf);
  }
  void Ping() { ++pings; Note("Ping"); }
  void Pong() { Note("Pong"); }
  void TakeInt(int v) { lastArg = v; Note("TakeInt"); }
  void TakeFloat(float v) { lastFloat = v; }
  void TakeText(const std::string& s) { lastText = s; }
  void CancelSelf() { Note("CancelSelf"); CancelInvoke("CancelSelf"); }

  void Awake() override {
    Note("Awake");
    awakeObjectName = gameObject()->Name();
    awakeChildFound = gameObject()->FindChild("Child") != nullptr;
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Start() override {
    valueSeenAtStart = value;
    Note("Start");
  }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }

  std::string awakeObjectName;
  bool awakeChildFound = false;

 private:
  void Note(const char* what) {
    if (auto* j = journal ? journal : defaultJournal) j->push_back(tag + ":" + what);
  }
};

// Points at other objects and components in every way a field can; copies must point
// at the copies of those inside the copied tree.
class Linker : public engine::BehaviourT<Linker> {
 public:
  engine::GameObject* target = nullptr;
  engine::Ref<engine::GameObject> targetRef;
  Recorder* recorder = nullptr;
  std::vector<engine::GameObject*> targets;
  std::vector<engine::Ref<Recorder>> recorderRefs;
  static void RegisterReferences(engine::ReferenceList<Linker>& r) {
    r.Add(&Linker::target);
    r.Add(&Linker::targetRef);
    r.Add(&Linker::recorder);
    r.Add(&Linker::targets);
    r.Add(&Linker::recorderRefs);
  }
};

// A behaviour built on another: the base's list and its own both count.
class LinkerPlus : public engine::BehaviourT<LinkerPlus, Linker> {
 public:
  engine::GameObject* extra = nullptr;
  static void RegisterReferences(engine::ReferenceList<LinkerPlus>& r) { r.Add(&LinkerPlus::extra); }
};

}  // namespace testing_support
