// The missions and challenges boxes behind the menu's buttons, the in-run progress
// and letter panels, and the bonus card a completed one shows.
#include <memory>

#include "content/screens/screens.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/painter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/meta/qelto_auto_hide.h"
#include "game/meta/qelto_missions_manager.h"
#include "game/run/page/page_main_game.h"

namespace content::screens {

using namespace engine;

namespace {

// Builds the missions and challenges boxes, the in-run mission and letter panels and the bonus
// card, and wires them to the components that run them. BuildMissions is the entry and calls the
// four builders in turn. Both boxes come from BuildBox, which returns its widgets in a Box so that
// each caller can hand them to its own manager component. Most texts start empty, each root is
// left inactive, and the roots are stored on PageMainGame. The menu's two buttons are enabled
// last, once the boxes exist.
constexpr unsigned kCard = 0x1E2A4A;
constexpr unsigned kTile = 0x2C3E66;
constexpr unsigned kNote = 0xB0BEC5;

// Seven points in order around the outline, mirrored about y = 32: the head runs from y 8 to 56
// and the shaft from 22 to 42, with the tip at x 58.
void DrawRightArrow(Painter& p) {
  p.FillPolygon({{58, 32}, {34, 8}, {34, 22}, {6, 22}, {6, 42}, {34, 42}, {34, 56}}, Color::Hex(0xFFD54A));
}

// Later fills cover earlier ones, so the order matters. The lid (y 16 to 28) overlaps the top of
// the body at y 26, then the ribbon runs over both from y 16 to 58. The two bow circles mirror
// each other about x = 32, the ribbon's middle.
void DrawGift(Painter& p) {
  p.FillRoundedRect({8, 26, 48, 32}, 4, Color::Hex(0xD81B60));
  p.FillRoundedRect({4, 16, 56, 12}, 3, Color::Hex(0xEC407A));
  p.FillRoundedRect({28, 16, 8, 42}, 0, Color::Hex(0xFFD54A));
  p.FillCircle({24, 12}, 7, Color::Hex(0xFFD54A));
  p.FillCircle({40, 12}, 7, Color::Hex(0xFFD54A));
}

// A quick swell as a box opens; it closes at once.
void AddPopAnimator(GameObject* box) {
  // The keys scale the child named Panel and not the box itself, so the dimmed screen behind the
  // card does not swell with it. The card passes its full size at 0.14 and settles as the clip
  // ends at 0.22.
  auto open = std::make_shared<AnimationClip>("BoxOpen", 0.22f);
  open->Scale("Panel", 0, {0.6f, 0.6f, 1}).Scale("Panel", 0.14f, {1.05f, 1.05f, 1}).Scale("Panel", 0.22f, {1, 1, 1});
  auto* anim = box->AddComponent<Animator>();
  // Unscaled time lets the swell play even while the game's time scale is zero.
  anim->useUnscaledTime = true;
  anim->AddState({"Shown", nullptr, 1, false});
  anim->AddState({"Open", open, 1, false});
  anim->AddState({"Closed", nullptr, 1, false});
  // An empty trigger lets Open pass on to Shown by itself. The two transitions below leave the
  // source state empty instead, so their triggers are not tied to the state the box is in.
  anim->AddTransition({"Open", "", "Shown"});
  anim->AddTransition({"", "TriOpen", "Open"});
  anim->AddTransition({"", "TriClose", "Closed"});
}

// Plain pointers to what BuildBox made. The objects belong to the scene under root, so copying or
// dropping a Box frees nothing.
struct Box {
  GameObject* root;
  GameObject* panel;
  Text* title;
  Text* info;
  Text* note;
  Text* noContent;
  GameObject* content;
  Image* button;
  Text* caption;
};

// What both boxes share: the dimmed screen, the card with its coloured head, the
// close button, the note, the empty text and the one apply/cancel button.
Box BuildBox(GameObject* ui, const char* name, unsigned headColour) {
  // The braces set each pointer to null first; caption is tested for null further down.
  Box b{};
  Image* dim = ui::CreateImage(ui, name, Color{0, 0, 0, 0.55f});
  RT(dim)->Stretch();
  b.root = dim->gameObject();
  Image* panel = ui::CreateImage(b.root, "Panel", Color::Hex(kCard), 26);
  RT(panel)->Place({0.5f, 0.5f}, {0, 10}, {400, 560});
  b.panel = panel->gameObject();
  Image* head = ui::CreateImage(b.panel, "Head", Color::Hex(headColour), 26);
  RT(head)->Place({0.5f, 1}, {0, 0}, {400, 84});
  head->raycastTarget = false;
  b.title = Label(head->gameObject(), "TextTitle", "", 34, {0.5f, 0.5f}, {0, 0}, {300, 60});
  b.title->gradient = TextGradient::Vertical;
  b.title->gradientStart = Color::White();
  b.title->gradientEnd = Color::Hex(0xFFF3C4);
  // The click is sent by name to b.root, which has no component with such a method yet. The caller
  // must add a manager there that answers to ButtonCloseClick, and to ButtonApplyCancelClick for
  // the button below.
  PageButton(b.panel, "ButtonClose", "X", Color::Hex(0x546E7A), {1, 1}, {-16, -18}, {48, 48}, b.root,
             "ButtonCloseClick");
  b.info = Label(b.panel, "TextInfo", "", 24, {0.5f, 1}, {0, -110}, {360, 36}, HorizontalAlign::Center,
                 Color::Hex(0xFFD54A));
  b.content = ui::CreateRect(b.panel, "parentContent")->gameObject();
  RT(b.content->GetComponent<RectTransform>())->Place({0.5f, 0.5f}, {0, 40}, {360, 150});
  // Centred on the same point as parentContent, so the two would overlap if both showed something
  // at once.
  b.noContent = Label(b.panel, "TextNoContent", "", 28, {0.5f, 0.5f}, {0, 40}, {340, 120}, HorizontalAlign::Center,
                      Color::Hex(kNote));
  b.note =
      Label(b.panel, "TextNote", "", 18, {0.5f, 0}, {0, 108}, {350, 120}, HorizontalAlign::Center, Color::Hex(kNote));
  Button* apply = PageButton(b.panel, "ButtonApplyCancel", "", Color::Hex(0x43A047), {0.5f, 0}, {0, 34}, {240, 62},
                             b.root, "ButtonApplyCancelClick", &b.caption);
  // One button serves for both apply and cancel, so its image is kept along with its caption,
  // which PageButton hands back through the last argument.
  b.button = apply->gameObject()->GetComponent<Image>();
  if (b.caption) b.caption->fontSize = 28;
  AddPopAnimator(b.root);
  // Switched off only after the children and the animator are in place. The callers go on adding
  // to the inactive root.
  b.root->SetActive(false);
  return b;
}

// The anchor is the parent's centre, so pos counts from the middle. The two mission tiles, 140
// wide at x -105 and 105, end at -35 and 35 and leave a gap of 70 for the 48-wide arrow.
Image* Tile(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  Image* t = ui::CreateImage(parent, name, Color::Hex(kTile), 20);
  RT(t)->Place({0.5f, 0.5f}, pos, size);
  t->raycastTarget = false;
  return t;
}

// A white tint leaves the sprite's colours as they are, and preserveAspect fits a picture that is
// not square instead of stretching it. No sprite is set here: the caller or a manager has to
// supply one.
Image* Icon(GameObject* parent, const char* name, Vec2 pos, float size) {
  Image* i = ui::CreateImage(parent, name, Color::White());
  RT(i)->Place({0.5f, 0.5f}, pos, {size, size});
  i->preserveAspect = true;
  i->raycastTarget = false;
  return i;
}

void BuildMissionsBox(GameObject* ui, bruvask::PageMainGame& page) {
  Box b = BuildBox(ui, "missionsBox", 0x00897B);
  // The manager must sit on the box's root, since both buttons call their methods there. The root
  // is inactive by now, so the fields below are filled before the box is first shown.
  auto* m = b.root->AddComponent<bruvask::QeltoMissionsManager>();
  m->messageBox = b.root;
  m->parentContent = b.content;
  m->textTitle = b.title;
  m->textInfo = b.info;
  m->textNote = b.note;
  m->textNoContent = b.noContent;
  m->imageButApplyCancel = b.button;
  m->textApplyCancel = b.caption;
  // What to pick up, an arrow, and what it pays.
  Image* need = Tile(b.content, "Require", {-105, 0}, {140, 150});
  // Left without a sprite, and the number below without text: what is required is not known while
  // building, so the manager gets the pointers.
  m->iconRequire = Icon(need->gameObject(), "IconRequire", {0, 20}, 80);
  m->numRequire = Label(need->gameObject(), "NumRequire", "", 32, {0.5f, 0}, {0, 24}, {130, 40});
  Image* arrow = Icon(b.content, "Arrow", {0, 10}, 48);
  arrow->sprite = IconSprite("IconRightArrow", DrawRightArrow);
  Image* gain = Tile(b.content, "Result", {105, 0}, {140, 150});
  m->iconResult = Icon(gain->gameObject(), "IconResult", {0, 20}, 80);
  m->numResult = Label(gain->gameObject(), "NumResult", "", 32, {0.5f, 0}, {0, 24}, {130, 40}, HorizontalAlign::Center,
                       Color::Hex(0xFFD54A));
  page.missionsBox = b.root;
}

void BuildChallengeBox(GameObject* ui, bruvask::PageMainGame& page) {
  Box b = BuildBox(ui, "challengeBox", 0xD81B60);
  auto* c = b.root->AddComponent<bruvask::QeltoChallengeManager>();
  c->messageBox = b.root;
  c->parentContent = b.content;
  c->textTitle = b.title;
  c->textInfo = b.info;
  c->textNote = b.note;
  c->textNoContent = b.noContent;
  c->imageButApplyCancel = b.button;
  c->textApplyCancel = b.caption;
  // The word in the letters' own yellow on their dark blue, and a gift for it.
  Image* word = ui::CreateImage(b.content, "Word", Color::Hex(0x00284A), 20);
  // About the content's centre the word spans y -24 to 72 and the gift below it -76 to -28, which
  // leaves 4 units between them. Growing either one makes them touch.
  RT(word)->Place({0.5f, 0.5f}, {0, 24}, {340, 96});
  word->raycastTarget = false;
  c->textValueText = Label(word->gameObject(), "TextValue", "", 56, {0.5f, 0.5f}, {0, 0}, {320, 84},
                           HorizontalAlign::Center, Color::Hex(0xFFEB04));
  Image* gift = Icon(b.content, "Gift", {0, -52}, 48);
  gift->sprite = IconSprite("IconGift", DrawGift);
  page.challengeBox = b.root;
}

// The in-run panels: the mission's count under the coins, the word under the top row.
void BuildRunPanels(GameObject* play, bruvask::PageMainGame& page) {
  Image* missions = ui::CreateImage(play, "panelMissions", Color{0, 0, 0, 0.45f}, 18);
  RT(missions)->Place({0, 1}, {14, -62}, {128, 40});
  // With the pivot in the same corner as the anchor, {14, -62} places the panel's top-left corner,
  // and a change of size would grow it right and down.
  RT(missions)->SetPivot({0, 1});
  missions->raycastTarget = false;
  Image* icon = ui::CreateImage(missions->gameObject(), "IconMissions", Color::White());
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  RT(icon)->Place({0, 0.5f}, {24, 0}, {34, 34});
  // This box and the label inside it bear the same name. The Text component is on the inner one.
  GameObject* textBox = ui::CreateRect(missions->gameObject(), "TextMissions")->gameObject();
  RT(textBox->GetComponent<RectTransform>())->Place({0, 0.5f}, {86, 0}, {76, 36});
  Label(textBox, "TextMissions", "0/0", 24, {0.5f, 0.5f}, {0, 0}, {76, 36});
  missions->gameObject()->SetActive(false);
  page.panelMissions = missions->gameObject();

  Image* letters = ui::CreateImage(play, "panelChallenge", Color{1, 1, 1, 0.88f}, 20);
  RT(letters)->Place({0.5f, 1}, {0, -116}, {200, 52});
  letters->raycastTarget = false;
  GameObject* content = ui::CreateRect(letters->gameObject(), "Content")->gameObject();
  RT(content->GetComponent<RectTransform>())->Stretch();
  // At 32 units wide and size 36 this label has room for one letter, not for a word.
  Label(content, "Text", "", 36, {0.5f, 0.5f}, {0, 0}, {32, 48});
  // The letter panel hides itself again after its time; the missions panel above is given no such
  // component.
  letters->gameObject()->AddComponent<bruvask::QeltoAutoHide>()->timeShow = 2;
  letters->gameObject()->SetActive(false);
  page.panelChallenge = letters->gameObject();
}

// The bonus card: its second child holds the icon, the amount and a title.
void BuildBonusCard(GameObject* play, bruvask::PageMainGame& page) {
  GameObject* card = ui::CreateRect(play, "panelBonus")->gameObject();
  RT(card->GetComponent<RectTransform>())->Place({0.5f, 0.5f}, {0, 150}, {300, 150});
  // Glow has to be created before Content: that puts it behind the icon and amount, and keeps
  // Content the second child.
  Image* glow = ui::CreateImage(card, "Glow", Color{0.12f, 0.16f, 0.29f, 0.92f}, 30);
  RT(glow)->Stretch();
  glow->raycastTarget = false;
  GameObject* content = ui::CreateRect(card, "Content")->gameObject();
  RT(content->GetComponent<RectTransform>())->Stretch();
  Image* icon = ui::CreateImage(content, "Icon", Color::White());
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  RT(icon)->Place({0.5f, 0.5f}, {-62, -6}, {92, 92});
  Text* amount = Label(content, "Amount", "", 46, {0.5f, 0.5f}, {56, -6}, {150, 70}, HorizontalAlign::Center,
                       Color::Hex(0xFFD54A));
  amount->gradient = TextGradient::Vertical;
  amount->gradientStart = Color::Hex(0xFFF59D);
  amount->gradientEnd = Color::Hex(0xFF8F00);
  Text* title = Label(content, "Title", "", 22, {0.5f, 1}, {0, -14}, {280, 30});
  title->gameObject()->SetActive(false);
  auto pop = std::make_shared<AnimationClip>("BonusPop", 0.35f);
  pop->Scale("Content", 0, {0.3f, 0.3f, 1}).Scale("Content", 0.2f, {1.2f, 1.2f, 1}).Scale("Content", 0.35f, {1, 1, 1});
  // The glow unfolds in height alone and is full by 0.15, before the content reaches its largest
  // size at 0.2. The keys find both by child name, so renaming either object stops its part of the
  // pop.
  pop->Scale("Glow", 0, {1, 0, 1}).Scale("Glow", 0.15f, {1, 1, 1});
  auto* anim = card->AddComponent<Animator>();
  // The only state, played once and with no triggers. Unlike the boxes, this animator is not
  // switched to unscaled time.
  anim->AddState({"Pop", pop, 1, false});
  card->AddComponent<bruvask::QeltoAutoHide>()->timeShow = 2.5f;
  // The card lies over the middle of the play screen, so presses have to reach what is under it.
  ui::LetPressesThrough(card);
  card->SetActive(false);
  page.panelBonus = card;
}

}  // namespace

// Call this after the menu and play containers are built and page.containUIMenu is set. If the
// play container is not found, the in-run panels and the bonus card are skipped without an error
// and their pointers on the page stay as they were; a missing menu or button is passed over the
// same way.
void BuildMissions(GameObject* ui, bruvask::PageMainGame& page) {
  BuildMissionsBox(ui, page);
  BuildChallengeBox(ui, page);
  if (GameObject* play = ui->FindChild("containUIPlay")) {
    BuildRunPanels(play, page);
    BuildBonusCard(play, page);
  }
  // The menu's two buttons lead somewhere now.
  if (GameObject* menu = page.containUIMenu)
    for (const char* name : {"ButtonMissions", "ButtonChallenge"})
      if (GameObject* b = menu->FindChild(name))
        if (auto* look = b->GetComponent<bruvask::NewBtnStatus>()) look->Enable();
}

}  // namespace content::screens
