#pragma once
// The code entry: a modal dialog into which a scanner types a code (the
// electronic social-security card's QR code). What counts as scanned is the
// business code's rule; the view only collects the text.
#include <string>
#include <string_view>

namespace vusk::ui {

struct CodeEntryRequest {
    static constexpr std::string_view kKind = "scan";
    std::string caption;
};

}  // namespace vusk::ui
