// The settings box behind the menu's gear, the language list it opens and the rate
// box; and the little flags the language list and the settings box show.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/screens.h"
#include "engine/core/behaviour.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/text/qelto_localization.h"
#include "game/ui/pop_setting.h"

namespace content::screens {

using namespace engine;
using bruvask::QeltoLocalization;

namespace {

const Color kPanel = Color::Hex(0x1E2A4A);
const Color kRowBack{1, 1, 1, 0.06f};
const Color kValue = Color::Hex(0x2E7DF6);
// The 3:2 shape is repeated where flags are shown, at 36 by 24 and 42 by 28, so they fill their
// boxes without bars.
constexpr float kFlagW = 60, kFlagH = 40;

// Flags, simplified to read at 40 pixels high: stripes, a disc or a star.
void Stripes(Painter& p, bool vertical, std::initializer_list<std::pair<float, unsigned>> bands) {
  // at is the share of the flag already covered, so the shares of one flag should add up to 1.
  float at = 0;
  for (auto [share, colour] : bands) {
    // Each band is one pixel longer than its share and the next paints over the excess, which
    // hides seams at fractional edges. With thirds of 40, the first band runs from 0 to 14.33 and
    // the second starts at 13.33.
    const Rect r =
        vertical ? Rect{at * kFlagW, 0, share * kFlagW + 1, kFlagH} : Rect{0, at * kFlagH, kFlagW, share * kFlagH + 1};
    p.FillRoundedRect(r, 0, Color::Hex(colour));
    at += share;
  }
}
void Field(Painter& p, unsigned colour) { p.FillRoundedRect({0, 0, kFlagW, kFlagH}, 0, Color::Hex(colour)); }

// language is a position in QeltoLocalization::listLanguage, so the cases have to stay in that
// list's order. An index without a case, such as 10, gets the default flag.
void PaintFlag(Painter& p, int language) {
  const Vec2 mid{kFlagW / 2, kFlagH / 2};
  switch (language) {
    case 0:  // English
      Field(p, 0x012169);
      // Later strokes cover earlier ones, so the order matters: wide white diagonals, narrow red
      // ones on them, then the upright cross over both. White 8 under red 3 leaves an edge of 2.5,
      // and 14 under 8 leaves 3.
      p.StrokeLine({0, 0}, {kFlagW, kFlagH}, 8, Color::White());
      p.StrokeLine({0, kFlagH}, {kFlagW, 0}, 8, Color::White());
      p.StrokeLine({0, 0}, {kFlagW, kFlagH}, 3, Color::Hex(0xC8102E));
      p.StrokeLine({0, kFlagH}, {kFlagW, 0}, 3, Color::Hex(0xC8102E));
      p.FillRoundedRect({0, mid.y - 7, kFlagW, 14}, 0, Color::White());
      p.FillRoundedRect({mid.x - 7, 0, 14, kFlagH}, 0, Color::White());
      p.FillRoundedRect({0, mid.y - 4, kFlagW, 8}, 0, Color::Hex(0xC8102E));
      p.FillRoundedRect({mid.x - 4, 0, 8, kFlagH}, 0, Color::Hex(0xC8102E));
      break;
    case 1:
      Stripes(p, false, {{1 / 3.0f, 0xFFFFFF}, {1 / 3.0f, 0x0039A6}, {1 / 3.0f, 0xD52B1E}});
      break;
    case 2:
      Stripes(p, true, {{1 / 3.0f, 0x0055A4}, {1 / 3.0f, 0xFFFFFF}, {1 / 3.0f, 0xEF4135}});
      break;
    case 3:
      Stripes(p, false, {{1 / 3.0f, 0x000000}, {1 / 3.0f, 0xDD0000}, {1 / 3.0f, 0xFFCE00}});
      break;
    case 4:
      Stripes(p, false, {{0.25f, 0xAA151B}, {0.5f, 0xF1BF00}, {0.25f, 0xAA151B}});
      break;
    case 5:
      Stripes(p, true, {{0.4f, 0x006600}, {0.6f, 0xFF0000}});
      // The disc is centred on the seam between the bands, at 0.4 of 60, which is x 24; it moves
      // with the first band's share.
      p.FillCircle({0.4f * kFlagW, mid.y}, 9, Color::Hex(0xFFCC00));
      break;
    case 6:  // Arabic: a green field with a white script line and blade
      Field(p, 0x006C35);
      p.FillRoundedRect({14, 12, 32, 5}, 2, Color::White());
      p.FillRoundedRect({14, 26, 32, 3}, 1, Color::White());
      break;
    case 7:
      Field(p, 0xFFFFFF);
      p.FillCircle(mid, 12, Color::Hex(0xBC002D));
      break;
    case 8:
      Field(p, 0xFFFFFF);
      // The whole disc is painted blue first, and the red half then covers its top.
      p.FillCircle(mid, 11, Color::Hex(0x003478));
      {
        std::vector<Vec2> upper;  // the red upper half of the disc
        for (int a = 0; a <= 16; ++a) {
          const float t = 3.14159265f * static_cast<float>(a) / 16;
          // y grows downwards, so the sine is subtracted to go up. The 17 points run from (41, 20)
          // over (30, 9) to (19, 20), and closing the polygon draws the flat edge across the
          // middle.
          upper.push_back({mid.x + 11 * std::cos(t), mid.y - 11 * std::sin(t)});
        }
        p.FillPolygon(upper, Color::Hex(0xC60C30));
      }
      for (Vec2 c : {Vec2{10, 8}, Vec2{50, 8}, Vec2{10, 32}, Vec2{50, 32}})
        p.FillRoundedRect({c.x - 5, c.y - 3, 10, 6}, 1, Color::Hex(0x000000));
      break;
    case 9:
      Field(p, 0xEE1C25);
      p.FillStar({13, 12}, 8, 3.2f, 5, Color::Hex(0xFFFF00));
      for (Vec2 c : {Vec2{24, 5}, Vec2{28, 10}, Vec2{28, 17}, Vec2{24, 22}})
        p.FillStar(c, 2.6f, 1.1f, 5, Color::Hex(0xFFFF00));
      break;
    default:
      Field(p, 0xDA251D);
      p.FillStar(mid, 13, 5.2f, 5, Color::Hex(0xFFFF00));
      break;
  }
}

// y is the top edge of the row, negative downwards from the panel's top. The button is 42 high in
// a row of 50, so dropping it by 4 centres it; the label in Row drops by 3 for its height of 44.
Button* ValueButton(GameObject* parent, const char* name, float y, GameObject* box, const char* method,
                    Text** valueOut) {
  return PageButton(parent, name, "", kValue, {1, 1}, {-30, y - 4}, {160, 42}, box, method, valueOut);
}

// A row's backing and its label on the left.
Text* Row(GameObject* panel, const char* name, float y) {
  // The backing is made before the label so that it lies behind it. They are siblings under the
  // panel, with "Row" added to the backing's name to tell them apart.
  Image* back = ui::CreateImage(panel, std::string(name) + "Row", kRowBack, 12);
  RT(back)->Place({0.5f, 1}, {0, y}, {396, 50});
  back->raycastTarget = false;
  return Label(panel, name, "", 22, {0, 1}, {36, y - 3}, {204, 44}, HorizontalAlign::Left);
}

// Shrinks a box laid out for the tall reference screen to fit a wider or shorter one.
class FitToScreen : public BehaviourT<FitToScreen> {
 public:
  // Checked again on each late update, so the box follows a resized or turned screen without being
  // told.
  void LateUpdate() override {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    GameObject* parent = gameObject()->Parent();
    auto* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // A parent with no size yet gives nothing to fit to, so the scale is left as it is.
    if (!rt || !area || area->Size().x <= 0 || area->Size().y <= 0) return;
    // The size delta is the laid-out size and does not change with the scale, so one pass does not
    // feed into the next. This holds only for a box with fixed anchors, not a stretched one.
    const Vec2 want = rt->SizeDelta();
    // The tighter direction wins, and the cap of 1 means a box is never enlarged. A 430 by 690
    // panel in an area of 480 by 600 gets the smaller of 472/430 and 584/690, about 0.85.
    const float s = std::min({1.0f, (area->Size().x - 8) / want.x, (area->Size().y - 16) / want.y});
    // An area smaller than the margins would give a negative scale, so it is ignored. The scale is
    // written only on a real change, not on every frame.
    if (s > 0 && std::abs(gameObject()->LocalScale().x - s) > 1e-4f) gameObject()->SetLocalScale({s, s, 1});
  }
};

// A dimmed full-screen backing that keeps presses off what lies under the box.
GameObject* Backing(GameObject* ui, const char* name) {
  Image* dim = ui::CreateImage(ui, name, Color{0, 0, 0, 0.55f});
  RT(dim)->Stretch();
  return dim->gameObject();
}

// Each box names its own closing method, and the call goes to box, where the pop component sits,
// not to the panel.
Button* CloseButton(GameObject* panel, GameObject* box, const char* method) {
  Button* close =
      PageButton(panel, "ButtonClose", "X", Color::Hex(0xE53935), {1, 1}, {-18, -18}, {44, 44}, box, method);
  return close;
}

}  // namespace

std::vector<std::shared_ptr<Sprite>> PaintLanguageIcons() {
  std::vector<std::shared_ptr<Sprite>> icons;
  // k indexes listLangShort as well, so that list must be at least as long as listLanguage.
  for (int k = 0; k < static_cast<int>(QeltoLocalization::listLanguage.size()); ++k) {
    Painter p(static_cast<int>(kFlagW), static_cast<int>(kFlagH));
    PaintFlag(p, k);
    icons.push_back(Sprite::FromTexture(p.ToTexture("Flag" + QeltoLocalization::listLangShort[k])));
  }
  return icons;
}

void BuildSettings(GameObject* ui, bruvask::PageMainGame& page, GameObject* curvedWorld) {
  // The flags are kept in the localization class, not in this screen, so building the settings
  // again reuses those already painted.
  if (QeltoLocalization::listIconLang.empty()) QeltoLocalization::listIconLang = PaintLanguageIcons();

  // --- The settings box ---
  GameObject* box = Backing(ui, "mesSetting");
  auto* pop = box->AddComponent<bruvask::PopSetting>();
  Image* panel = ui::CreateImage(box, "Panel", kPanel, 26);
  RT(panel)->Place({0.5f, 0.5f}, {0, 0}, {430, 690});
  // Only the panel is scaled; the backing has to go on covering the full screen.
  panel->gameObject()->AddComponent<FitToScreen>();
  GameObject* pg = panel->gameObject();
  pop->textTitle = Label(pg, "TextTitle", "", 34, {0.5f, 1}, {0, -40}, {300, 54});
  CloseButton(pg, box, "ButtonCloseMessage");

  // Rows start at -104 and step by 58, so the eighth and last has its top at -510 and its bottom
  // at -560. The foot buttons begin at -614 in this 690-high panel. A ninth row would end at -618
  // and run into them, so the panel would have to grow too.
  constexpr float kTop = -104, kStep = 58;
  float y = kTop;
  pop->textLanguage = Row(pg, "TextLanguage", y);
  Button* lang = ValueButton(pg, "ButtonLanguage", y, box, "NewBtnLanguageClick", &pop->valueLanguage);
  Image* flag = ui::CreateImage(lang->gameObject(), "Flag", Color::White(), 3);
  flag->preserveAspect = true;
  flag->raycastTarget = false;
  RT(flag)->Place({0, 0.5f}, {12, 0}, {36, 24});
  // Replaces the label placement PageButton made, to make room for the flag. The flag takes 12 to
  // 48 from the button's left; the label, now 96 wide and moved 22 right, takes 54 to 150.
  RT(pop->valueLanguage)->SetAnchoredPosition({22, 0});
  RT(pop->valueLanguage)->SetSizeDelta({-64, -4});
  pop->iconFlag = flag;
  struct ValueRow {
    const char* label;
    Text** labelOut;
    const char* button;
    const char* method;
    Text** valueOut;
  };
  // The table holds the addresses of pop's fields, so the loop below can fill them as it builds
  // each row. Rows appear in table order, and each method name must exist on the component on box.
  const ValueRow rows[] = {
      {"TextBGMusic", &pop->textBGMusic, "ButtonVolumeBG", "ButtonVolumeBGClick", &pop->valueVolumeBG},
      {"TextAGMusic", &pop->textAGMusic, "ButtonVolumeAT", "ButtonVolumeATClick", &pop->valueVolumeAT},
      {"TextLevelEffect", &pop->textLevelEffect, "ButtonReducedEffect", "ButtonReducedEffects",
       &pop->valueReducedEffect},
      {"TextCompetitor", &pop->textCompetitor, "ButtonCountryEnemy", "ButtonCountryEnemy", &pop->valueCountryEnemy},
      {"TextCurvedWorld", &pop->textCurvedWorld, "ButtonCurvedWorld", "ButtonCurvedWorld", &pop->valueCurvedWorld},
  };
  for (const ValueRow& r : rows) {
    // The step comes before the row because the language row already stands at kTop.
    y -= kStep;
    *r.labelOut = Row(pg, r.label, y);
    ValueButton(pg, r.button, y, box, r.method, r.valueOut);
  }
  // The sky effect is shown, not changed here: a plain pill, no button.
  y -= kStep;
  pop->textSkyEffect = Row(pg, "TextSkyEffect", y);
  Image* skyPill = ui::CreateImage(pg, "ValueSkyEffect", Color{1, 1, 1, 0.12f}, 14);
  RT(skyPill)->Place({1, 1}, {-30, y - 4}, {160, 42});
  skyPill->raycastTarget = false;
  pop->valueSkyEffect = Label(skyPill->gameObject(), "Value", "", 20, {0.5f, 0.5f}, {0, 0}, {150, 38});
  pop->valueSkyEffect->color = Color{1, 1, 1, 0.75f};

  y -= kStep;
  pop->textSensitivity = Row(pg, "TextSensitivity", y);
  Slider* slider =
      ui::CreateSlider(pg, "SliderSensitivity", Color{1, 1, 1, 0.18f}, Color::Hex(0xFFC83A), Color::White());
  // The track is only 14 high, so it drops by 18 to sit in the middle of its 50-high row.
  RT(slider)->Place({1, 1}, {-40, y - 18}, {140, 14});
  slider->onValueChangedMethod = {box, "SliderSensitivity", {}};
  pop->sliderSensitivity = slider;

  // Privacy policy and quit along the foot of the box.
  PageButton(pg, "ButtonPrivacyPolicy", "", Color::Hex(0x546E7A), {0.5f, 0}, {-103, 26}, {202, 50}, box,
             "ButtonPrivacyPolicy", &pop->textButtonPrivacyPolicy);
  PageButton(pg, "ButtonQuitGame", "", Color::Hex(0xC62828), {0.5f, 0}, {103, 26}, {202, 50}, box, "ButtonQuitGame",
             &pop->textButtonQuitGame);
  pop->curvedWorld = curvedWorld;
  // Hidden only once pop's fields are set; the page keeps the root so that it can show the box.
  box->SetActive(false);
  page.mesSetting = box;

  // --- The language list, over the settings box ---
  GameObject* listBox = Backing(ui, "listLanguageBox");
  auto* list = listBox->AddComponent<bruvask::PopListLanguage>();
  Image* listPanel = ui::CreateImage(listBox, "Panel", kPanel, 26);
  RT(listPanel)->Place({0.5f, 0.5f}, {0, 0}, {440, 520});
  listPanel->gameObject()->AddComponent<FitToScreen>();
  list->textTitle = Label(listPanel->gameObject(), "TextTitle", "", 32, {0.5f, 1}, {0, -40}, {300, 54});
  CloseButton(listPanel->gameObject(), listBox, "CloseListLanguage");
  RectTransform* content = nullptr;
  ScrollRect* scroll = ui::CreateScrollView(listPanel->gameObject(), "ListScroll", false, true, &content);
  RT(scroll)->Place({0.5f, 1}, {0, -100}, {412, 396});
  // The width is two columns of 202. The height stays 0 here, as no entries have been laid out
  // yet.
  content->SetSizeDelta({404, 0});
  constexpr float kColumn = 202;
  list->rowHeight = 64;
  // The column count, kColumn and the content width of 404 belong together; changing one means
  // changing the others. Items are 56 high in rows of 64, which leaves 8 between them.
  list->columns = 2;
  Button* item = ui::CreateButton(content->gameObject(), "Item", "", StandardFont(FontScript::Latin, FontWeight::Bold),
                                  Color::Hex(0x2B3A63), 14);
  RectTransform* itemRT = RT(item);
  // Anchored to the content's top left corner but pivoted at its own middle, so an item's position
  // is the distance from that corner to the item's centre.
  itemRT->SetAnchors({0, 1}, {0, 1});
  itemRT->SetPivot({0.5f, 0.5f});
  itemRT->SetSizeDelta({kColumn, 56});
  item->pressedScale = 0.95f;
  // The button's own centred label would run across the flag, so it is switched off and "Name"
  // takes its place, starting at 64, just past the flag's end at 56.
  if (GameObject* l = item->gameObject()->FindChild("Label")) l->SetActive(false);
  Image* inset = ui::CreateImage(item->gameObject(), "Inset", Color{1, 1, 1, 0.08f}, 12);
  RT(inset)->Stretch(4);
  inset->raycastTarget = false;
  Image* avatar = ui::CreateImage(item->gameObject(), "Avatar", Color::White(), 3);
  avatar->preserveAspect = true;
  avatar->raycastTarget = false;
  RT(avatar)->Place({0, 0.5f}, {14, 0}, {42, 28});
  Text* name = Label(item->gameObject(), "Name", "", 21, {0, 0.5f}, {64, 0}, {130, 44}, HorizontalAlign::Left);
  name->raycastTarget = false;
  item->gameObject()->AddComponent<bruvask::NewBtnLanguage>();
  item->AddClick(item->gameObject(), "ClickButton");
  // The item stays hidden as the single child of content, and the list receives content, not the
  // item itself.
  item->gameObject()->SetActive(false);
  list->contentList = content->gameObject();
  list->settingBox = box;
  // Copies what the page holds at this moment, so mesPauseGame has to be set before this builder
  // runs.
  list->pauseBox = page.mesPauseGame;
  listBox->SetActive(false);
  pop->listLanguages = listBox;
  page.listLanguageBox = listBox;

  // --- The rate box ---
  GameObject* rate = Backing(ui, "rateBox");
  auto* ratePop = rate->AddComponent<bruvask::PopRate>();
  Image* ratePanel = ui::CreateImage(rate, "Panel", kPanel, 26);
  RT(ratePanel)->Place({0.5f, 0.5f}, {0, 20}, {380, 330});
  ratePanel->gameObject()->AddComponent<FitToScreen>();
  GameObject* rp = ratePanel->gameObject();
  ratePop->textTitle = Label(rp, "TextTitle", "", 32, {0.5f, 1}, {0, -44}, {280, 54});
  CloseButton(rp, rate, "ButtonCloseClick");
  for (int s = 0; s < 5; ++s) {
    Image* star = ui::CreateImage(rp, "Star" + std::to_string(s), Color::White());
    star->sprite = IconSprite("IconStar", [](Painter& p) { p.FillStar({32, 32}, 30, 13, 5, Color::Hex(0xFFC83A)); });
    star->raycastTarget = false;
    // s - 2 centres the five stars: their offsets are -104, -52, 0, 52 and 104, with gaps of 6
    // between stars 46 wide.
    RT(star)->Place({0.5f, 1}, {static_cast<float>(s - 2) * 52, -110}, {46, 46});
  }
  Text* note = Label(rp, "TextNote", "", 19, {0.5f, 0.5f}, {0, -20}, {330, 80});
  note->wrap = true;
  ratePop->textNote = note;
  PageButton(rp, "ButtonRate", "", Color::Hex(0x43A047), {0.5f, 0}, {0, 52}, {220, 56}, rate, "ButtonRateClick",
             &ratePop->textButton);
  // Like the other two boxes, the rate box starts hidden and is opened through the root kept on
  // the page.
  rate->SetActive(false);
  page.rateBox = rate;
}

}  // namespace content::screens
