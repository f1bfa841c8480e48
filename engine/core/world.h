// The live scene: owns objects, runs the frame, the timed calls and scene changes.
//
// Frame order: pending starts; fixed steps (fixed callbacks, then systems' fixed
// step: physics and its reports); frame callbacks; due timed calls; systems' frame
// step (animation with events); after-frame callbacks; systems' late step; due
// deferred destroys; then the app renders.
#pragma once

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"

namespace engine {

// Progress of a scene load that spreads over frames.
struct SceneLoad {
  std::string sceneName;
  float progress = 0;  // 0..0.9 while loading, 1 when the new scene is live
  bool isDone = false;
  bool allowSceneActivation = true;
  int framesLoaded = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static accessors (Time::, World::Current()) talk to: the newest alive.
  static World* Current();
  void MakeCurrent();

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A template lives outside the scene (kept across scene loads, never updated).
  GameObject* CreateTemplate(std::string name);
  // Deep copy of an object tree into the scene; the copy is named "<name>(Clone)".
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  void Destroy(GameObject* obj);
  void Destroy(GameObject* obj, float delaySeconds);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* obj);
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // The root of every template tree still alive.
  const std::vector<GameObject*>& Templates() const { return templates_; }
  // First object active in the hierarchy with the name, depth first over the roots.
  GameObject* FindActive(std::string_view name) const;
  // Live scene objects (templates not counted).
  size_t ObjectCount() const { return liveObjects_; }
  size_t BehaviourCount() const;

  // The frame.
  void Step(float frameSeconds);
  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  Random& GetRandom() { return Random::Global(); }

  // Timed calls (Behaviour::Invoke and friends forward here).
  void ScheduleCall(Behaviour* target, MethodId method, float delay, float repeat);
  void CancelCalls(Behaviour* target);
  void CancelCalls(Behaviour* target, MethodId method);
  bool HasPendingCall(const Behaviour* target, MethodId method, bool anyMethod) const;
  size_t PendingCallCount() const { return callsInUse_; }

  // Engine subsystems, owned by the world, one per type.
  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systemIndex_[typeid(T)] = raw;
    systems_.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Scenes: a named builder makes the scene's objects.
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Every registered scene, in name order.
  std::vector<std::string> SceneNames() const;
  // Replaces the scene at the end of the current frame (at once outside a frame).
  void LoadScene(std::string_view name);
  // Loads over a few frames; activation happens once allowSceneActivation is true.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }

  // Hooks for subsystems that keep per-object data.
  using DestroyListener = std::function<void(GameObject&)>;
  void AddDestroyListener(DestroyListener l) { destroyListeners_.push_back(std::move(l)); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;

  struct Call {
    double due;
    uint64_t seq;
    Behaviour* target;
    HandleId targetId;
    MethodId method;
    float repeat;
    uint32_t epoch;
    bool cancelled;
    bool inUse;
  };
  struct CallLater {
    bool operator()(const Call* a, const Call* b) const {
      return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
  };
  struct PendingDestroy {
    double due;
    Ref<GameObject> obj;
  };

  GameObject* NewObject(std::string name, bool isTemplate);
  GameObject* CopyTree(const GameObject& src, GameObject* parent, CloneMap& map,
                       std::vector<Component*>& copied);
  void DestroyTree(GameObject* obj);
  void Free(GameObject* obj);
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void RunPendingStarts();
  void RunDueCalls();
  void RunDueDestroys();
  void CollectGarbage();
  void ActivateScene(const std::string& name);
  void CompactUpdateList();

  TimeState time_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;

  std::vector<std::unique_ptr<GameObject>> store_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> templates_;
  std::vector<GameObject*> graveyard_;
  size_t liveObjects_ = 0;

  static constexpr size_t kBehaviourRoom = 4096;
  static constexpr size_t kStartRoom = 1024;
  static constexpr size_t kRootRoom = 1024;
  std::vector<Behaviour*> behaviours_;  // active and enabled, in enable order
  size_t nullBehaviours_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  // The starts being run; it keeps its room, so showing pooled pieces whose behaviours
  // start for the first time allocates nothing (a start that runs starts uses its own).
  std::vector<Ref<Behaviour>> startBatch_;
  bool runningStarts_ = false;

  std::vector<std::unique_ptr<Call>> callStore_;
  std::vector<Call*> freeCalls_;
  std::priority_queue<Call*, std::vector<Call*>, CallLater> callHeap_;
  size_t callsInUse_ = 0;
  uint64_t nextCallSeq_ = 0;

  std::vector<PendingDestroy> pendingDestroys_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;

  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;

  std::vector<DestroyListener> destroyListeners_;
  World* previousCurrent_ = nullptr;
};

}  // namespace engine
