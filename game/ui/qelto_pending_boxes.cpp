// Opening boxes left from an earlier start.
#include "game/ui/qelto_pending_boxes.h"

#include "game/state/modules.h"
#include "game/ui/page_switch.h"

namespace bruvask {

// Start schedules OpenNow only when boxes are pending, and OpenNow checks after the delay that the
// main menu is still showing, so a player who has already moved on is not interrupted.
void QeltoPendingBoxes::RegisterMethods(engine::MethodTable<QeltoPendingBoxes>& t) {
  t.Add("OpenNow", &QeltoPendingBoxes::OpenNow);
}

void QeltoPendingBoxes::DeclareNames(engine::NameUses<QeltoPendingBoxes>& n) { n.Invokes({"OpenNow"}); }

void QeltoPendingBoxes::Start() {
  if (Modules::totalBoxPending > 0) Invoke("OpenNow", delay);
}

void QeltoPendingBoxes::OpenNow() {
  engine::GameObject* main = Modules::containMainGame.Get();
  if (main && main->ActiveInHierarchy()) OpenPendingBoxes();
}

}  // namespace bruvask
