#pragma once
// Process-wide values of the core that outlive one exported call. The exports
// serialise calls, so no lock guards them here.
#include <string>

namespace vusk::core {

// Institution code of the last identity call; empty at load, never cleared.
std::string& LastHid();
// Credential choice preset by the identity export; 0 at load, never reset.
// Above 0 preselects that zero-based choice, -1 confirms the first at once.
int& CardTypePreset();

}  // namespace vusk::core
