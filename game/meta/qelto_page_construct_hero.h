// The hero and hoverboard chooser: two tabs, each a strip of tiles built one per
// fixed step and a large preview of the hero (on the boards tab riding the board
// shown), with the description, the price or state on the buy button, buying with
// coins and choosing what the next run uses. Every purchase and choice is saved at
// once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bruvask {

class QeltoPageConstructHero : public engine::BehaviourT<QeltoPageConstructHero> {
 public:
  engine::Text *textKey = nullptr, *textCoin = nullptr, *textHighScore = nullptr;
  engine::Text *textValueHero = nullptr, *textValueSkis = nullptr;  // the buy buttons' captions
  engine::Text *textNoteHero = nullptr, *textNoteSkis = nullptr;
  engine::GameObject *panelBuyHero = nullptr, *panelBuySkis = nullptr;
  engine::GameObject *itemTempHero = nullptr, *itemTempSkis = nullptr;  // tile templates (hidden)
  engine::GameObject *contentHero = nullptr, *contentSkis = nullptr;    // the strips
  engine::Vec3 scaleShowHero{1, 1, 1}, scaleShowSkis{1, 1, 1}, scaleShowThumHero{1, 1, 1}, scaleShowThumSkis{1, 1, 1};
  engine::Vec3 pointShowHero, pointShowSkis, pointShowThumHero, pointShowThumSkis;
  engine::Color colorError{1, 0, 0, 1};
  std::vector<float> valueScrollHero, valueScrollSkis;
  std::vector<AudioClipRef> audioHero;
  engine::Image *iconHeroSale = nullptr, *iconSkisSale = nullptr;
  engine::Text *textCharactersA = nullptr, *textCharactersB = nullptr, *textHoverboardA = nullptr,
               *textHoverboardB = nullptr, *textPlay = nullptr;
  // Tiles stand side by side this far apart on the strip (canvas units); each tile's
  // model and camera stand on a stage of their own, this far from the last (world).
  float spaceTileHero = 120, spaceTileSkis = 120;
  engine::Vec3 spaceStageThum{40, 0, 0};
  int sizeThumWidth = 128, sizeThumHeight = 160;  // pixels of a tile's picture

  static void RegisterMethods(engine::MethodTable<QeltoPageConstructHero>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPageConstructHero>& r);
  static void DeclareNames(engine::NameUses<QeltoPageConstructHero>& n);

  void Update() override;
  void FixedUpdate() override;

  void CallStart();
  void ChangeAllLanguage();
  void ButtonBuyHeroClick(bool playAudio);
  void ButtonBuySkisClick(bool playAudio);
  void ButtonHeroClick(const std::string& codeHero);
  void ButtonSkisClick(const std::string& codeSkis);
  void ButtonCoinHeroClick();
  void ButtonCoinSkisClick();
  void ButtonPlayClick();
  void ButtonRankClick();
  void ButtonGoHomeClick();

  void LoadListHero();
  void LoadListSkis();
  void LoadHeroChoose();
  void LoadSkisChoose();
  void ResetButtonListHero(const std::string& codeActive);
  void ResetButtonListSkis(const std::string& codeActive);
  void ShowMessageErrorHero(const std::vector<std::string>& textError);
  void ShowMessageErrorSkis(const std::vector<std::string>& textError);
  void ResetValueOriginHero();
  void ResetValueOriginSkis();
  void PlayAudioHero(AudioClipRef audioPlay);

  // What the page shows, for the checks.
  const std::string& CodeHeroChoose() const { return codeHeroChoose; }
  const std::string& CodeSkisChoose() const { return codeSkisChoose; }
  engine::GameObject* HeroChooseShow() const { return heroChooseShow.Get(); }
  bool BuildingHero() const { return mesLoadListHero; }
  bool BuildingSkis() const { return mesLoadListSkis; }

 private:
  void BuildTile(bool hero, int index);
  void ShowHeroPreview(const std::string& code);
  void Leave();
  void ShowTotals();

  std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
  engine::Color colorOriginButBuyHero = engine::Color::White(), colorOriginButBuySkis = engine::Color::White();
  std::string codeHeroChoose = "001", codeSkisChoose = "001";
  ObjectRef heroChooseShow;
  int indexChooseHero = 0, indexChooseSkis = 0;
  bool mesLoadListHero = false, mesLoadListSkis = false;
  int runLoadListHero = 0, runLoadListSkis = 0;
  bool showErrorHero = false, showErrorSkis = false;
};

}  // namespace bruvask
