#pragma once
// The two modeless views: the wait splash shown while a card is read, and the
// busy cursor. They take no answer; they stay on screen for as long as the
// handle Operator returns for them lives.
#include <string>
#include <string_view>

namespace vusk::ui {

struct WaitSplashRequest {
    static constexpr std::string_view kKind = "wait-splash";
    std::string caption;
};

struct BusyCursorRequest {
    static constexpr std::string_view kKind = "busy-cursor";
};

}  // namespace vusk::ui
