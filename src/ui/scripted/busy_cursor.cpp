// The busy cursor, scripted: no script line; its showing and closing are recorded.
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {

void describe(const BusyCursorRequest&, LogFields&) {}

Modeless ScriptedOperator::showBusyCursor(const BusyCursorRequest& request) { return modeless(request); }

}  // namespace vusk::ui
