// The frame loop, object store, timed calls, deferred destroys and scene changes.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/name_contracts.h"

namespace engine {

namespace {
// Owns the scene's objects and drives them frame by frame through Step. Destruction has two
// stages: DestroyTree runs the callbacks and unlinks the tree, and CollectGarbage later releases
// the memory, so pointers used during a frame stay readable until its end. Disabled behaviours
// leave null holes in the update list until the loops are over. Timed calls are cancelled by flag
// or epoch and leave the heap only when due. Much of this depends on inFrame_, which decides
// whether a destroy or scene change completes at once or waits.
World* gCurrent = nullptr;
constexpr int kAsyncLoadFrames = 3;
}  // namespace

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

World::World() : previousCurrent_(gCurrent) {
  gCurrent = this;
  // Room for a big scene's behaviours and for a pooled piece's first starts, so a piece
  // shown for the first time in a run allocates nothing.
  behaviours_.reserve(kBehaviourRoom);
  pendingStart_.reserve(kStartRoom);
  startBatch_.reserve(kStartRoom);
  // Objects taken off their parents in play (coins flying to a magnet) become roots.
  roots_.reserve(kRootRoom);
}

World::~World() {
  // Tear down without callbacks into a half-destroyed world: systems first see the
  // scene go, then every object is freed.
  for (auto& s : systems_) s->SceneUnloading(*this);
  // Work on a copy, since DestroyTree erases each root from roots_.
  std::vector<GameObject*> all = roots_;
  for (auto* r : all) DestroyTree(r);
  all = templates_;
  for (auto* t : all) DestroyTree(t);
  CollectGarbage();
  systems_.clear();
  // Destroying a world that is no longer current leaves the current one in place.
  if (gCurrent == this) gCurrent = previousCurrent_;
}

GameObject* World::NewObject(std::string name, bool isTemplate) {
  std::unique_ptr<GameObject> obj(new GameObject(this, std::move(name), isTemplate));
  GameObject* raw = obj.get();
  // The object remembers its slot so that Free can find it without a search.
  raw->storeIndex_ = store_.size();
  store_.push_back(std::move(obj));
  if (!isTemplate) ++liveObjects_;
  return raw;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  // Anything created under a template is a template too: it is not counted as live and its
  // activity is never refreshed here.
  bool isTemplate = parent && parent->IsTemplate();
  GameObject* g = NewObject(std::move(name), isTemplate);
  g->parent_ = parent;
  if (parent)
    GameObject::AddTo(parent->children_, g);
  else
    roots_.push_back(g);
  if (!isTemplate) g->RefreshActivityTree(parent ? parent->ActiveInHierarchy() : true);
  return g;
}

GameObject* World::CreateTemplate(std::string name) {
  GameObject* g = NewObject(std::move(name), true);
  templates_.push_back(g);
  return g;
}

// Copies are always scene objects, even from a template. Every source object and component goes
// into the map beside its copy, so references can be remapped once the tree is complete. Nothing
// is woken here.
GameObject* World::CopyTree(const GameObject& src, GameObject* parent, CloneMap& map,
                            std::vector<Component*>& copied) {
  GameObject* g = NewObject(src.name_, false);
  map.Add(&src, g);
  g->parent_ = parent;
  if (parent) GameObject::AddTo(parent->children_, g);
  g->tag_ = src.tag_;
  g->layer_ = src.layer_;
  g->activeSelf_ = src.activeSelf_;
  g->localPosition_ = src.localPosition_;
  g->localRotation_ = src.localRotation_;
  g->localScale_ = src.localScale_;
  for (auto& c : src.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> copy = c->Clone();
    copy->owner_ = g;
    // The copy goes through its own wake and enable, whatever state the source component was in.
    copy->awoken_ = false;
    copy->effective_ = false;
    map.Add(c.get(), copy.get());
    copied.push_back(copy.get());
    g->components_.push_back(std::move(copy));
  }
  for (auto* ch : src.children_)
    if (!ch->destroyed_) CopyTree(*ch, g, map, copied);
  return g;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  if (original.destroyed_) {
    Log::Error(LogLine("Instantiate: ", original.Name(), " is destroyed"));
    return nullptr;
  }
  // A scene object cannot live under a template, so the copy becomes a root instead.
  if (parent && parent->IsTemplate()) parent = nullptr;
  CloneMap map;
  std::vector<Component*> copied;
  GameObject* g = CopyTree(original, nullptr, map, copied);
  g->name_ = original.name_ + "(Clone)";
  // Remapping waits for the whole tree, because a component may refer to an object that is copied
  // after it.
  for (auto* c : copied) c->RemapReferences(map);
  g->parent_ = parent;
  if (parent)
    GameObject::AddTo(parent->children_, g);
  else
    roots_.push_back(g);
  g->RefreshActivityTree(parent ? parent->ActiveInHierarchy() : true);
  // Callbacks run while activating may destroy the new object, in which case the caller gets null.
  return g->IsAlive() ? g : nullptr;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               GameObject* parent) {
  // Place before waking, so creation callbacks see the final pose.
  if (original.destroyed_) return nullptr;
  if (parent && parent->IsTemplate()) parent = nullptr;
  CloneMap map;
  std::vector<Component*> copied;
  GameObject* g = CopyTree(original, nullptr, map, copied);
  g->name_ = original.name_ + "(Clone)";
  for (auto* c : copied) c->RemapReferences(map);
  g->parent_ = parent;
  if (parent)
    GameObject::AddTo(parent->children_, g);
  else
    roots_.push_back(g);
  g->SetPosition(position);
  g->SetRotation(rotation);
  g->RefreshActivityTree(parent ? parent->ActiveInHierarchy() : true);
  return g->IsAlive() ? g : nullptr;
}

void World::DestroyTree(GameObject* obj) {
  if (obj->destroyed_) return;
  // Disable callbacks first, for the whole subtree, then destroy callbacks.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroyed_) continue;
    subtree.push_back(g);
    for (auto* c : g->children_) stack.push_back(c);
  }
  // Mark the whole subtree before any callback runs, so a callback that destroys one of these
  // objects again returns at once.
  for (auto* g : subtree) g->destroyed_ = true;
  for (auto* g : subtree) {
    for (auto& c : g->components_) {
      if (c->effective_) {
        c->effective_ = false;
        c->OnEffectiveChanged(false);
        c->OnDisable();
      }
    }
    g->activeInHierarchy_ = false;
  }
  for (auto* g : subtree) {
    // Indexing with a fresh size check each round tolerates OnDestroy changing the component list.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      g->ComponentsChanged();
      // A component that never awoke gets no OnDestroy.
      if (c->awoken_) c->OnDestroy();
      c->MarkDestroyed();
    }
  }
  for (auto& l : destroyListeners_)
    for (auto* g : subtree) l(*g);
  // Leave parent lists and searches at once.
  auto& list = obj->parent_ ? obj->parent_->children_ : (obj->isTemplate_ ? templates_ : roots_);
  // Only the top object is unlinked; the links inside the subtree stay as they are until the
  // objects are freed.
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
  for (auto* g : subtree) {
    g->MarkDestroyed();
    if (!g->isTemplate_) --liveObjects_;
    graveyard_.push_back(g);
  }
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  DestroyTree(obj);
  // Outside a frame the memory is released before this returns, so obj must not be used
  // afterwards. Inside a frame it lasts until the end of Step.
  if (!inFrame_) CollectGarbage();
}

void World::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj || obj->destroyed_) return;
  if (delaySeconds <= 0) {
    Destroy(obj);
    return;
  }
  // The due time is in scaled game time, so a time scale of 0 holds the destroy back. The Ref lets
  // RunDueDestroys skip an object that died earlier.
  pendingDestroys_.push_back({time_.time + delaySeconds, Ref<GameObject>(obj)});
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  if (c->effective_) {
    c->effective_ = false;
    c->OnEffectiveChanged(false);
    c->OnDisable();
  }
  c->destroyed_ = true;
  if (c->owner_) c->owner_->ComponentsChanged();
  if (c->awoken_) c->OnDestroy();
  c->MarkDestroyed();
  // The memory goes with the object (or at teardown); lookups skip destroyed components.
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The flag goes on the root because ActivateScene checks roots only, so the entire tree around
  // obj survives.
  obj->Root()->keepAlive_ = true;
}

GameObject* World::FindActive(std::string_view name) const {
  std::vector<GameObject*> stack;
  // Pushing in reverse makes the stack pop roots, and children below, in their list order.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // An inactive object hides its whole subtree, so its children are not pushed.
    if (!g->activeInHierarchy_) continue;
    if (g->name_ == name) return g;
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

size_t World::BehaviourCount() const { return behaviours_.size() - nullBehaviours_; }

void World::RegisterBehaviour(Behaviour* b) {
  // A slot of -1 means not registered, which makes repeated registering or unregistering harmless.
  if (b->updateSlot_ != static_cast<size_t>(-1)) return;
  b->updateSlot_ = behaviours_.size();
  behaviours_.push_back(b);
}

void World::UnregisterBehaviour(Behaviour* b) {
  if (b->updateSlot_ == static_cast<size_t>(-1)) return;
  // Leave a hole instead of erasing: Step may be looping over this list by index, and a shift
  // would make it skip a behaviour.
  behaviours_[b->updateSlot_] = nullptr;
  b->updateSlot_ = static_cast<size_t>(-1);
  ++nullBehaviours_;
}

void World::CompactUpdateList() {
  if (nullBehaviours_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (!behaviours_[r]) continue;
    // Slots must follow the move, as UnregisterBehaviour writes through them. [A, null, B] becomes
    // [A, B] and B's slot goes from 2 to 1, with the order kept.
    behaviours_[r]->updateSlot_ = w;
    behaviours_[w++] = behaviours_[r];
  }
  behaviours_.resize(w);
  nullBehaviours_ = 0;
}

void World::RunPendingStarts() {
  // Starts may create objects that queue more starts; run until none are left.
  std::vector<Ref<Behaviour>> nested;
  const bool outer = !runningStarts_;
  // A nested run needs its own batch, because the outer one is still iterating startBatch_.
  std::vector<Ref<Behaviour>>& batch = outer ? startBatch_ : nested;
  runningStarts_ = true;
  while (!pendingStart_.empty()) {
    batch.clear();
    // The swap leaves the queue empty but with room, and starts queued by the callbacks below are
    // picked up by the next round of the while loop.
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Behaviour* b = r.Get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_) continue;
      if (!b->IsActiveAndEnabled()) continue;  // queued again when enabled
      // Set before the call, so a nested run triggered from Start cannot start the same behaviour
      // twice.
      b->started_ = true;
      b->Start();
    }
  }
  batch.clear();
  if (outer) runningStarts_ = false;
}

// Delays count in scaled game time, and negative ones act as 0. The call records the target's id
// and current epoch, which RunDueCalls compares before running it.
void World::ScheduleCall(Behaviour* target, MethodId method, float delay, float repeat) {
  Call* c;
  if (!freeCalls_.empty()) {
    c = freeCalls_.back();
    freeCalls_.pop_back();
  } else {
    // Each Call is allocated separately, so the raw pointers in the heap and the free list stay
    // valid when callStore_ grows.
    callStore_.push_back(std::make_unique<Call>());
    c = callStore_.back().get();
    // The free list can hold every call there is: freeing them later never grows it.
    freeCalls_.reserve(callStore_.capacity());
  }
  *c = Call{time_.time + std::max(0.0f, delay), nextCallSeq_++, target, target->Id(), method,
            repeat, target->invokeEpoch_, false, true};
  ++callsInUse_;
  callHeap_.push(c);
}

// Raising the epoch outdates every call scheduled so far without a search. The entries stay in the
// heap, and in PendingCallCount, until they fall due.
void World::CancelCalls(Behaviour* target) { ++target->invokeEpoch_; }

// The epoch would drop the target's other methods as well, so matching calls are flagged one by
// one. Comparing the id too avoids matching a call left by a dead behaviour at the same address.
void World::CancelCalls(Behaviour* target, MethodId method) {
  for (auto& c : callStore_)
    if (c->inUse && c->target == target && c->targetId == target->Id() && c->method == method)
      c->cancelled = true;
}

bool World::HasPendingCall(const Behaviour* target, MethodId method, bool anyMethod) const {
  for (auto& c : callStore_) {
    if (!c->inUse || c->cancelled || c->target != target || c->targetId != target->Id()) continue;
    if (c->epoch != target->invokeEpoch_) continue;
    if (anyMethod || c->method == method) return true;
  }
  return false;
}

void World::RunDueCalls() {
  // Calls made by the calls themselves wait for the next frame, so a zero delay
  // cannot spin forever inside one frame.
  const uint64_t limit = nextCallSeq_;
  while (!callHeap_.empty()) {
    Call* c = callHeap_.top();
    // Calls added during this run are due now or later, and equal times sort by sequence number,
    // so the first one with seq >= limit has no older due call behind it.
    if (c->due > time_.time || c->seq >= limit) break;
    callHeap_.pop();
    // Test the id before touching the target, whose memory may already be gone.
    Behaviour* b = ObjectRegistry::IsLive(c->targetId) ? c->target : nullptr;
    bool valid = b && !c->cancelled && c->epoch == b->invokeEpoch_;
    if (valid) {
      MethodId m = c->method;
      if (!b->CallMethod(m, MethodArg{}))
        ReportMissingMethod(LogLine("timed call: ", b->gameObject()->Name(), " has no method ", MethodName(m)));
      // The call may have cancelled itself or destroyed its behaviour.
      valid = ObjectRegistry::IsLive(c->targetId) && !c->cancelled && c->epoch == b->invokeEpoch_;
    }
    if (valid && c->repeat > 0) {
      // Counting from the due time keeps the rate steady: with a repeat of 0.5, a call due at 1.0
      // but run at 1.02 comes next at 1.5, not 1.52.
      c->due += c->repeat;
      if (c->due < time_.time) c->due = time_.time;  // one call per frame when behind
      // The new number is at or above limit, so the repeat waits for a later frame even if it is
      // already due.
      c->seq = nextCallSeq_++;
      callHeap_.push(c);
    } else {
      c->inUse = false;
      --callsInUse_;
      freeCalls_.push_back(c);
    }
  }
}

void World::RunDueDestroys() {
  if (pendingDestroys_.empty()) return;
  std::vector<PendingDestroy> due;
  auto it = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                                  [&](const PendingDestroy& p) { return p.due > time_.time; });
  // Take the due entries out before destroying anything, since a callback may schedule another
  // delayed destroy and grow pendingDestroys_.
  due.assign(it, pendingDestroys_.end());
  pendingDestroys_.erase(it, pendingDestroys_.end());
  for (auto& p : due)
    if (GameObject* g = p.obj.Get()) DestroyTree(g);
}

void World::CollectGarbage() {
  for (auto* g : graveyard_) Free(g);
  graveyard_.clear();
}

void World::Free(GameObject* g) {
  size_t idx = g->storeIndex_;
  if (idx >= store_.size() || store_[idx].get() != g) return;
  // The last object fills the gap and takes over its index: with five objects, freeing slot 1
  // moves slot 4 there. The order of store_ therefore carries no meaning.
  if (idx != store_.size() - 1) {
    std::swap(store_[idx], store_.back());
    store_[idx]->storeIndex_ = idx;
  }
  store_.pop_back();
}

void World::Step(float frameSeconds) {
  MakeCurrent();
  inFrame_ = true;
  if (frameSeconds < 0) frameSeconds = 0;
  // The cut applies to unscaled time as well: with the default maximum, a 2 s stall advances both
  // clocks by at most a third of a second.
  if (frameSeconds > time_.maximumDeltaTime) frameSeconds = time_.maximumDeltaTime;
  ++time_.frameCount;
  time_.unscaledDeltaTime = frameSeconds;
  time_.unscaledTime += frameSeconds;
  // At a scale of 0 no time is added for fixed steps, but Update and LateUpdate still run, with a
  // deltaTime of 0.
  const float scaled = frameSeconds * time_.timeScale;
  time_.time += scaled;

  RunPendingStarts();

  fixedAccumulator_ += scaled;
  // A tiny tolerance so 60 frames of 1/60 s give exactly 50 steps despite rounding.
  const double fixedDt = time_.fixedDeltaTime;
  // Leftover time carries over to later frames: with a 0.02 step, 0.05 s gives two steps and
  // leaves 0.01.
  while (fixedAccumulator_ + 1e-7 >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    // The tolerance can let a step run slightly early, which would leave a tiny negative
    // remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    time_.fixedTime += fixedDt;
    ++time_.fixedStepCount;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    // Callbacks can enable behaviours and grow the list, so the loop uses an index and rereads the
    // size. The started_ test holds newcomers back until their Start has run.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_) b->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
    // Behaviours enabled during this step get their Start before the next step or Update.
    RunPendingStarts();
  }
  time_.deltaTime = scaled;

  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_) b->Update();
  }
  RunDueCalls();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameStep(*this, scaled, frameSeconds);
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_) b->LateUpdate();
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrameStep(*this, scaled, frameSeconds);
  RunDueDestroys();
  // Compacting must come after the last behaviour loop of the frame, because it moves entries to
  // new slots.
  CompactUpdateList();

  // Scene loads.
  for (auto& l : loads_) {
    if (l->isDone) continue;
    if (l->framesLoaded < kAsyncLoadFrames) {
      ++l->framesLoaded;
      // Progress reads 0.3, 0.6 and 0.9 over three frames, so the earliest switch comes in the
      // fourth.
      l->progress = 0.9f * static_cast<float>(l->framesLoaded) / kAsyncLoadFrames;
    } else if (l->allowSceneActivation && pendingScene_.empty()) {
      // Only one scene can be pending, so other finished loads wait for a later frame.
      pendingScene_ = l->sceneName;
      l->progress = 1.0f;
      l->isDone = true;
    }
  }
  loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](auto& l) { return l->isDone; }),
               loads_.end());
  // From here on Destroy frees memory and LoadScene switches scenes immediately, also when called
  // from the scene builder below.
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    std::string name;
    name.swap(pendingScene_);
    ActivateScene(name);
  }
  CollectGarbage();
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return scenes_.count(std::string(name)) != 0; }

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& s : scenes_) names.push_back(s.first);
  std::sort(names.begin(), names.end());
  return names;
}

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error(LogLine("LoadScene: no scene named ", name));
    return;
  }
  if (inFrame_)
    pendingScene_ = std::string(name);
  else
    ActivateScene(std::string(name));
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  auto l = std::make_shared<SceneLoad>();
  l->sceneName = std::string(name);
  if (!HasScene(name)) {
    Log::Error(LogLine("LoadSceneAsync: no scene named ", name));
    // An unknown scene yields a load that is already done, with progress still 0, so a caller
    // polling isDone does not wait forever.
    l->isDone = true;
    return l;
  }
  loads_.push_back(l);
  return l;
}

void World::ActivateScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  // Systems hear of the unload while the old objects still exist.
  for (auto& s : systems_) s->SceneUnloading(*this);
  // A copy again, as DestroyTree edits roots_. Templates are not in this list and so outlive the
  // scene.
  std::vector<GameObject*> old = roots_;
  for (auto* r : old)
    if (!r->keepAlive_) DestroyTree(r);
  // The old scene's memory is released before the builder creates the new objects.
  CollectGarbage();
  activeScene_ = name;
  Log::Info(LogLine("scene: ", name));
  SceneBuilder build = it->second;  // the builder may register scenes
  build(*this);
}

}  // namespace engine
