#pragma once
// The read-card token: asked of the token service after each identity read
// and carried in the identity replies (the J1 reply head, the JSON answer of
// the identity exports, the J0 data packet). Texts are GBK.
#include <cstddef>
#include <string>
#include <string_view>

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {

// A longer token counts as none: hosts copy it into buffers of unknown size.
inline constexpr std::size_t kMaxTokenBytes = 1024;

// The token service's read type of a card-type code: "3" gives "1", "5"
// gives "3", any other code "2".
std::string readTypeForCardType(std::string_view cardType);

// {"arg0":{"fixmedinsCode":"..","certNo":"..","readType":".."}} on one line,
// the values JSON-escaped so no text can add or change members.
std::string tokenRequestBody(std::string_view institutionCode, std::string_view certNo, std::string_view readType);

// The text between the first "token":" and the next "}, of an answer that
// reads as JSON; empty when the answer is no JSON, a mark is missing or the
// token is longer than kMaxTokenBytes.
std::string tokenFromAnswer(std::string_view answer);

// Posts the token request to TSettings.TokenServiceAddress for the
// institution code of `hid` (the part before its first bar: the institution
// key stays with us). Empty when no token came back. Never throws: an
// unexpected error is shown to the operator and gives an empty token.
std::string FetchReadCardToken(std::string_view hid, std::string_view cardType, std::string_view idNumber,
                               ui::Operator& op);

// FetchReadCardToken for the identity of an identity JSON answer
// (result.MSG.HEAD.SFZH and .DKLX, empty when missing). Empty, with no
// request, when the answer has no result.MSG.HEAD object. Never throws.
std::string TokenForJsonReply(std::string_view hid, std::string_view identityJson, ui::Operator& op);

// Every "<WorkDate>" of a reply message becomes
// "<Token>token</Token><WorkDate>", the token XML-escaped.
std::string insertTokenIntoXmlReply(std::string_view reply, std::string_view token);

// Before every member named "WorkDate" of a JSON text:
// "Token":"token",<CR> with the token JSON-escaped. A "WorkDate" string that
// is a value, or text inside a string, is left alone.
std::string insertTokenIntoJsonReply(std::string_view json, std::string_view token);

}  // namespace vusk::identification
