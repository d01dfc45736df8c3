// The wait splash, scripted: no script line; its showing and closing are recorded.
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {

void describe(const WaitSplashRequest& request, LogFields& fields) { fields.text("caption", request.caption); }

Modeless ScriptedOperator::showWaitSplash(const WaitSplashRequest& request) { return modeless(request); }

}  // namespace vusk::ui
