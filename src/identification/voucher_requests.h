#pragma once
// The requests the credential dialog sends to the national voucher library,
// and what is done with its answers. GBK texts throughout.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace vusk::identification {

// The voucher modes of the credential dialog's three voucher choices.
enum class VoucherMode : int {
    ScannedCode = 0,   // "ec.query", one call
    TerminalQr = 1,    // "cn.nhsa.qrcode.get", one call
    TerminalFace = 2,  // "cn.nhsa.ec.auth", then "cn.nhsa.auth.check"
};

inline constexpr char kTransEcQuery[] = "ec.query";
inline constexpr char kTransQrcodeGet[] = "cn.nhsa.qrcode.get";
inline constexpr char kTransEcAuth[] = "cn.nhsa.ec.auth";
inline constexpr char kTransAuthCheck[] = "cn.nhsa.auth.check";

// The settings a request carries, taken from TSettings.Voucher*.
struct VoucherRequestValues {
    std::string codeType;      // businessType
    std::string deptId;        // officeId
    std::string deptName;      // officeName
    std::string operatorId;    // operatorId
    std::string operatorName;  // operatorName
    std::string orgId;         // orgId, twice
};

// The request text in its fixed member order, without blanks:
// {"data":{"businessType","outBizNo"?,"authNo"?,"officeId","officeName",
// "operatorId","operatorName","orgId"},"orgId","transType"}. `outBizNo` and
// `authNo` are left out when not given. Every value is JSON-escaped, so no
// setting, institution code or library answer can add or change a member.
std::string BuildVoucherRequest(const VoucherRequestValues& values, std::string_view transType,
                                const std::optional<std::string>& outBizNo = std::nullopt,
                                const std::optional<std::string>& authNo = std::nullopt);

// orgId + operatorId + local time as yyyymmddhhnnsszzz (17 digits).
std::string MakeOutBizNo(std::string_view orgId, std::string_view operatorId, const platform::DateTimeParts& now);

// Puts the request into the answer as the member "ext1": every `},"message"`
// (letters in any case, GBK-aware) becomes `,"ext1":` request `},"message"`.
// An answer without that sequence passes unchanged.
std::string InsertExt1(std::string_view answer, std::string_view request);

// The face-scan authorisation answer (mode 2, first call).
struct AuthAnswer {
    std::int32_t result = -1;  // the sign rule of `code`: 1 when it is 0
    std::string text;          // data.authNo, or the failure text
};
// Nothing when the answer is not a JSON object with a readable `code`.
std::optional<AuthAnswer> ParseAuthAnswer(std::string_view answer);

}  // namespace vusk::identification
