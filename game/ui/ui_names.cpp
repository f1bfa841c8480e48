// What the pop-ups send by name: checked against every built scene so a typo fails
// a test, not a tap.
#include "engine/core/name_contracts.h"
#include "game/state/modules.h"
#include "game/ui/pop_pause_game.h"
#include "game/ui/pop_save_me.h"

namespace bruvask {

void PopSaveMe::DeclareNames(engine::NameUses<PopSaveMe>& n) {
  // Too few keys open the key-shortage box.
  n.Sends("StartShowMessage", [](const PopSaveMe&) { return Modules::mesNotEnoughKey; });
  n.SetsTrigger([](const PopSaveMe& p) { return p.gameObject(); }, "TriClose");
}

void PopPauseGame::DeclareNames(engine::NameUses<PopPauseGame>& n) {
  n.SetsTrigger([](const PopPauseGame& p) { return p.gameObject(); }, "TriClose");
}

}  // namespace bruvask
