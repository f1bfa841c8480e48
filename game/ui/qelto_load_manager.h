// The loading scene: the start-up load, the shared resources published to the
// global state, the route's segment pool built while a bar fills, and the change to
// the game scene; the animated waiting text (also on the results page); and the
// main page's hold on the pool's visibility.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"
#include "game/text/font_face.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bruvask {

// Runs before anything else of the loading scene starts (at its first frame, once
// the platform is set up for this start): counts the start, loads the saved data and
// publishes the resource holder.
class QeltoLoadDataGame : public engine::BehaviourT<QeltoLoadDataGame> {
 public:
  engine::GameObject* listResources = nullptr;

  static void RegisterReferences(engine::ReferenceList<QeltoLoadDataGame>& r);
  void Start() override;
};

// The resources many behaviours share, handed to the text table and the global
// state when its object starts. (The sounds are made while the loading runs and
// publish themselves as they are made.)
class QeltoListResourcesGame : public engine::BehaviourT<QeltoListResourcesGame> {
 public:
  std::vector<SpriteRef> listIconLang;
  std::vector<LangFont> listFontLangB;
  std::vector<LangFont> listFontLangA;
  std::vector<SpriteRef> listIconBonus;
  std::vector<SpriteRef> listIconItem;
  SpriteRef iconHeadStart;
  SpriteRef iconScoreBooster;
  SpriteRef iconAvatarNull;
  engine::Text* textWaitAMoment = nullptr;

  static void RegisterReferences(engine::ReferenceList<QeltoListResourcesGame>& r);
  void Start() override;
};

class QeltoLoadManager : public engine::BehaviourT<QeltoLoadManager> {
 public:
  engine::GameObject* poolTerrains = nullptr;  // carries the segment pool
  engine::GameObject* poolOthers = nullptr;    // sky coins, items and effects
  std::string nameSceneLoad = "MainGame";
  engine::Image* imgProgress = nullptr;       // the bar, a filled image
  engine::GameObject* effectPanel = nullptr;  // the cover closed before the change
  engine::Color colorStart{1, 1, 1, 1};
  engine::Color colorEnd{1, 1, 1, 1};
  // The pause before the pool starts, and the cover's closing time before the change.
  float timeBeforeBuild = 1;
  float timeCoverClose = 1.2f;
  // Other preparation the content runs meanwhile; the change waits until it says done.
  std::function<bool()> contentReady;

  static void RegisterMethods(engine::MethodTable<QeltoLoadManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoLoadManager>& r);
  static void DeclareNames(engine::NameUses<QeltoLoadManager>& n);

  void CallStart();
  void CallRun();
  void CheckProgress();
  void NextScene();
  // The bar's share, 0..1 (the pool's, or full without a pool to build).
  float Progress() const;
  bool SceneChangeStarted() const { return changing_; }

 private:
  bool changing_ = false;
};

class QeltoTextLoading : public engine::BehaviourT<QeltoTextLoading> {
 public:
  std::string originText = "Loading";
  int numDots = 0;
  engine::Text* textLoading = nullptr;

  static void RegisterMethods(engine::MethodTable<QeltoTextLoading>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoTextLoading>& r);
  static void DeclareNames(engine::NameUses<QeltoTextLoading>& n);
  void CallStart();
  void UpdateText();
};

// On the main page: the route's pool is shown exactly while the page is.
class QeltoCheckActiveMain : public engine::BehaviourT<QeltoCheckActiveMain> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bruvask
