#pragma once
// The card-authentication system: the two-step card read's "yd_1903"
// (authentication data for the driver's second step) and the "yd_1904" check
// of a card from another region, each one JSON text posted as a form body to
// TSettings.AuthSystemAddress.
#include <optional>
#include <string>
#include <string_view>

#include "identification/card_out.h"
#include "json/value.h"

namespace vusk::identification {

// {"methodName":"yd_1903","params":{"bizCode":"1903","bizData":{"head":H}}}
// with H made of items 1-7 of the driver's step-one output (kfwxx, sfbs,
// sbkid, nbrzgcyz, nbrzjbsxdysxx, wbrzgcyz, wbrzjbsxdysxx), written by the
// JSON writer (hash order, non-ASCII as is). Nothing when the output holds
// fewer than eight items.
std::optional<std::string> BuildYd1903Request(std::string_view stepOneOutput);
// The same frame for "yd_1904"/"1904" with H made of sfzh (SFZH), gr_ic
// (SBKH), sbkid (the first bar item of SBKID) and gr_xm (RYXM).
std::string BuildYd1904Request(const TCardOut& card);

// An answer read: `head` is result_data.head of a result_code "100" answer;
// otherwise `failure` holds result_data as text, or a text of ours for an
// answer that is not such an object.
struct AuthSystemAnswer {
    std::optional<json::Value> head;
    std::string failure;
};
AuthSystemAnswer ReadAuthSystemAnswer(std::string_view answer);

// PostForm of `request` to TSettings.AuthSystemAddress as configured: true on
// status 200, `answer` the answer or the helper's failure text.
bool PostAuthSystem(const std::string& request, std::string& answer);

// "yd_1903" for the step-one output in SBKID. True when the step-two input
// (nbrzjbsj "|" wbrzjbsj "|") is in SBKID, with Code 1 and ErrMsg empty;
// otherwise Code -1 and the reason in ErrMsg.
bool RequestHsmAuthData(TCardOut& card);

// "yd_1904": cgbz "1" gives Code 1, anything else -1; ErrMsg is tsxx, or the
// reason the check could not be made.
void CheckOffsiteCard(TCardOut& card);

}  // namespace vusk::identification
