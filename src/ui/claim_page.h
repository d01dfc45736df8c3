#pragma once
// The claim page's plain data: the address of the one-stop settlement claim
// page, shown modally over the treatment dialog. The address carries a name
// and an identity number: it is shown, never logged by the library.
#include <string>
#include <string_view>

namespace vusk::ui {

struct ClaimPageRequest {
    static constexpr std::string_view kKind = "claim-page";
    std::string url{};  // GBK; the values in it percent-encoded
};

}  // namespace vusk::ui
