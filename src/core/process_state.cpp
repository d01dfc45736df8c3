#include "core/process_state.h"

namespace vusk::core {

std::string& LastHid() {
    static std::string value;
    return value;
}

int& CardTypePreset() {
    static int value = 0;
    return value;
}

}  // namespace vusk::core
