// The state hash: a fixed-order walk over what the game is, into FNV-1a.
#include "app/harness/state_hash.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/harness/screen_names.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"

namespace app {

namespace {

using bruvask::Modules;

class Fnv {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  void U64(uint64_t v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    Bytes(b, 8);
  }
  // Texts with their length first, so "ab"+"c" and "a"+"bc" differ.
  void Str(std::string_view s) {
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// One overload per kind of value the game record holds. A new field of a kind not
// listed here stops the build, so nothing is left out of the hash unseen.
void Put(Fnv& h, int v) { h.U64(static_cast<uint64_t>(static_cast<int64_t>(v))); }
void Put(Fnv& h, bool v) { h.U64(v ? 1 : 0); }
void Put(Fnv& h, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  h.U64(bits);
}
void Put(Fnv& h, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  h.U64(bits);
}
void Put(Fnv& h, const std::string& v) { h.Str(v); }
void Put(Fnv& h, engine::Vec2 v) { Put(h, v.x), Put(h, v.y); }
void Put(Fnv& h, engine::Vec3 v) { Put(h, v.x), Put(h, v.y), Put(h, v.z); }
void Put(Fnv& h, engine::Color v) { Put(h, v.r), Put(h, v.g), Put(h, v.b), Put(h, v.a); }
void Put(Fnv& h, bruvask::StatusGame v) { Put(h, static_cast<int>(v)); }
// A scene object the record points at: whether it is there and shown (which page or
// effect is up); where it stands is hashed with the hero and the bodies.
void Put(Fnv& h, const bruvask::ObjectRef& v) {
  const engine::GameObject* g = v.Get();
  Put(h, g != nullptr);
  if (g) Put(h, g->ActiveInHierarchy());
}
void Put(Fnv& h, const bruvask::TextRef& v) {
  const engine::Text* t = v.Get();
  Put(h, t != nullptr);
  if (t) h.Str(t->text);
}
void Put(Fnv& h, const bruvask::SpriteRef& v) { Put(h, v != nullptr); }
void Put(Fnv&, const bruvask::AudioSourceRef&) {}
void Put(Fnv&, bruvask::AudioClipRef) {}
void Put(Fnv& h, const bruvask::ListMissionsClass& v) { Put(h, v.icon), Put(h, v.model); }
void Put(Fnv& h, const bruvask::ListChallengeClass& v) { Put(h, v.value), Put(h, v.model); }
template <typename T>
void Put(Fnv& h, const std::vector<T>& v) {
  h.U64(v.size());
  for (const T& e : v) Put(h, e);
}

void PutModules(Fnv& h) {
#define MODULES_FIELD(type, name, ...) \
  h.Str(#name);                        \
  Put(h, Modules::name);
#define MODULES_PRIVATE_FIELD(type, name, ...)
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD
#undef MODULES_PRIVATE_FIELD
}

void PutHero(Fnv& h, const bruvask::PageMainGame* page) {
  h.Str("hero");
  const bruvask::QeltoHeroManager* hero = page ? page->Hero() : nullptr;
  Put(h, hero != nullptr);
  if (!hero) return;
  Put(h, hero->gameObject()->Position());
  Put(h, hero->numberLaneOld);
  Put(h, hero->numberLaneNew);
  Put(h, static_cast<int>(hero->statusHero));
}

void PutRoute(Fnv& h, const bruvask::PageMainGame* page) {
  h.Str("route");
  const auto* terrain = page ? page->gameObject()->GetComponent<bruvask::QeltoTerrainManager>() : nullptr;
  Put(h, terrain != nullptr);
  if (!terrain) return;
  h.U64(terrain->listShowTerrain.size());
  for (const engine::GameObject* seg : terrain->listShowTerrain) {
    Put(h, seg != nullptr);
    if (!seg) continue;
    const auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
    h.Str(info ? info->codeTerrain : seg->Name());
    Put(h, seg->Position());
  }
  h.Str(terrain->listCodeTerrain);
}

// Every body in the scene, in tree order (children in their order), shown or not.
void PutBodies(Fnv& h, const engine::World& world) {
  h.Str("bodies");
  std::vector<const engine::GameObject*> stack(world.Roots().rbegin(), world.Roots().rend());
  while (!stack.empty()) {
    const engine::GameObject* g = stack.back();
    stack.pop_back();
    if (g->IsTemplate()) continue;
    if (const auto* body = g->GetComponent<engine::Body>()) {
      h.Str(g->Name());
      Put(h, g->ActiveInHierarchy());
      Put(h, g->Position());
      Put(h, body->Velocity());
    }
    const auto& ch = g->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace

std::vector<std::string> ShownScreens() {
  std::vector<std::string> shown;
  const bruvask::PageMainGame* page = bruvask::FindPageMainGame();
  if (!page) return shown;
#define BRUVASK_SCREEN_SHOWN(n) \
  if (page->n && page->n->ActiveInHierarchy()) shown.emplace_back(#n);
  BRUVASK_SCREENS(BRUVASK_SCREEN_SHOWN)
#undef BRUVASK_SCREEN_SHOWN
  return shown;
}

uint64_t StateHash(const engine::World& world) {
  Fnv h;
  h.Str(world.ActiveSceneName());
  const engine::TimeState& t = world.GetTime();
  Put(h, t.time);
  Put(h, t.timeScale);
  h.U64(static_cast<uint64_t>(t.frameCount));
  h.U64(static_cast<uint64_t>(t.fixedStepCount));
  // The random source's next draw stands for its whole state.
  engine::Random next = engine::Random::Global();
  h.U64(next.NextU64());
  PutModules(h);
  const bruvask::PageMainGame* page = bruvask::FindPageMainGame();
  for (const std::string& s : ShownScreens()) h.Str(s);
  PutHero(h, page);
  PutRoute(h, page);
  PutBodies(h, world);
  return h.Value();
}

std::string StateHashText(const engine::World& world) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(StateHash(world)));
  return buf;
}

}  // namespace app
