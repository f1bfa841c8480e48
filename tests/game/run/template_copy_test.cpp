// Every template the game builds, copied the way the game copies it: nothing in the
// copy may still point into the template's own tree, neither through a listed
// reference nor through any pointer-sized field of a component.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "app/harness/game_host.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Component;
using engine::GameObject;

void Collect(const GameObject* g, std::vector<const GameObject*>& out) {
  out.push_back(g);
  for (const GameObject* ch : g->Children()) Collect(ch, out);
}

std::string PathOf(const GameObject* g, const GameObject* root) {
  std::string path = g->Name();
  for (const GameObject* p = g->Parent(); p && g != root; g = p, p = p->Parent()) {
    path = p->Name() + "/" + path;
    if (p == root) break;
  }
  return path;
}

// The addresses by which anything in a tree can be pointed at.
std::unordered_set<uintptr_t> AddressesOf(const std::vector<const GameObject*>& tree) {
  std::unordered_set<uintptr_t> out;
  for (const GameObject* g : tree) {
    out.insert(reinterpret_cast<uintptr_t>(g));
    for (const auto& c : g->Components()) {
      out.insert(reinterpret_cast<uintptr_t>(c.get()));
      out.insert(reinterpret_cast<uintptr_t>(dynamic_cast<const void*>(c.get())));
    }
  }
  return out;
}

class IntoOriginal final : public engine::ReferenceVisitor {
 public:
  explicit IntoOriginal(const std::unordered_set<uintptr_t>& original) : original_(original) {}
  engine::Object* Visit(engine::Object* target) override {
    if (target && original_.count(reinterpret_cast<uintptr_t>(target))) ++found;
    return target;
  }
  int found = 0;

 private:
  const std::unordered_set<uintptr_t>& original_;
};

// Pointer-sized words of a component's own bytes that hold an address of the original.
int StrayPointers(const Component& c, const std::unordered_set<uintptr_t>& original) {
  const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<const void*>(&c));
  const size_t size = c.ObjectSize();
  int found = 0;
  for (size_t at = 0; at + sizeof(uintptr_t) <= size; at += alignof(void*)) {
    uintptr_t word = 0;
    std::memcpy(&word, bytes + at, sizeof word);
    if (word && original.count(word)) ++found;
  }
  return found;
}

class TemplateCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("BRUVASK_ROUTE");  // the city route: its segment templates too
    engine::Input::Reset();
    bruvask::Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    for (int i = 0; i < 600 && !bruvask::FindPageMainGame(); ++i) {
      engine::Input::BeginFrame();
      host->StepFrame();
    }
    ASSERT_NE(bruvask::FindPageMainGame(), nullptr) << "the main game scene never came up";
  }
  void TearDown() override {
    host.reset();
    engine::Input::Reset();
  }

  testing_support::TempDir dir;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(TemplateCopies, NoCopyPointsIntoItsTemplate) {
  engine::World& world = host->World();
  // Copied under a hidden holder, so no copy wakes up and changes its own fields.
  GameObject* holder = world.CreateObject("CopyCheck");
  holder->SetActive(false);
  const std::vector<GameObject*> templates = world.Templates();
  ASSERT_GT(templates.size(), 5u) << "the game builds its templates before the menu";
  size_t components = 0;
  std::ostringstream faults;
  for (GameObject* tmpl : templates) {
    std::vector<const GameObject*> original;
    Collect(tmpl, original);
    const std::unordered_set<uintptr_t> addresses = AddressesOf(original);
    GameObject* copy = world.Instantiate(*tmpl, holder);
    ASSERT_NE(copy, nullptr) << tmpl->Name();
    std::vector<const GameObject*> copied;
    Collect(copy, copied);
    for (const GameObject* g : copied)
      for (const auto& c : g->Components()) {
        ++components;
        IntoOriginal listed(addresses);
        c->VisitReferences(listed);
        if (listed.found)
          faults << PathOf(g, copy) << " " << typeid(*c).name() << ": " << listed.found
                 << " listed reference(s) into the template\n";
        else if (int stray = StrayPointers(*c, addresses))
          faults << PathOf(g, copy) << " " << typeid(*c).name() << ": " << stray
                 << " field(s) no reference list names point into the template\n";
      }
    world.Destroy(copy);
  }
  world.Destroy(holder);
  EXPECT_GT(components, 100u);
  EXPECT_EQ(faults.str(), "");
}

// A component that points into its template through a field its class forgot to list
// is found by the byte scan; one that lists the field is remapped.
class Forgetful : public engine::BehaviourT<Forgetful> {
 public:
  GameObject* listed = nullptr;
  GameObject* forgotten = nullptr;
  static void RegisterReferences(engine::ReferenceList<Forgetful>& r) { r.Add(&Forgetful::listed); }
};

TEST_F(TemplateCopies, TheScanFindsAFieldNoListNames) {
  engine::World& world = host->World();
  GameObject* tmpl = world.CreateTemplate("Forgetful");
  GameObject* part = world.CreateObject("Part", tmpl);
  auto* f = tmpl->AddComponent<Forgetful>();
  f->listed = part;
  f->forgotten = part;
  std::vector<const GameObject*> original;
  Collect(tmpl, original);
  const auto addresses = AddressesOf(original);
  GameObject* copy = world.Instantiate(*tmpl);
  auto* c = copy->GetComponent<Forgetful>();
  EXPECT_EQ(c->listed, copy->FindChild("Part"));
  IntoOriginal listed(addresses);
  c->VisitReferences(listed);
  EXPECT_EQ(listed.found, 0);
  EXPECT_EQ(StrayPointers(*c, addresses), 1);
  world.Destroy(copy);
  world.Destroy(tmpl);
}

}  // namespace
