#include "identification/treatment_request.h"

#include <algorithm>

#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

bool isIdentityNumber(std::string_view text) {
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (text.size() == 15) return digits(text);
    if (text.size() != 18) return false;
    const char last = text.back();
    return digits(text.substr(0, 17)) && ((last >= '0' && last <= '9') || last == 'X' || last == 'x');
}

}  // namespace

std::string DefaultHid(std::string_view hid) {
    if (platform::gbk::find(hid, '|') != std::string_view::npos) return std::string(hid);
    return core::settings().InstitutionKey;
}

messages::TI1InBean buildI1Request(const messages::TJ2InBean& request, const TCardOut& card) {
    messages::TI1InBean i1;
    i1.HEAD = request.HEAD;
    i1.HEAD.VER = kMessageVersion;
    i1.HEAD.APP = "I1";
    const auto& in = request.MSG.HEAD;
    auto& out = i1.MSG.HEAD;
    out.YLJGDM = in.YLJGDM;
    out.DKLX = card.DKLX;
    out.SBKID = card.SBKID;
    out.SBKH = card.SBKH;
    out.FKRQ = card.FKRQ;
    out.SFZH = card.SFZH;
    out.RYXM = card.RYXM;
    out.JYRQ = in.JYRQ;
    out.MZZYBZ = in.MZZYBZ;
    out.ZXBXBZ = in.ZXBXBZ;
    out.ZHCXBZ = in.ZHCXBZ;
    if (card.DKLX == dklx::kVoucherScanned) {
        out.PRV2 = card.SBKID;  // the voucher's token
        out.PRV3 = card.KFWXX;  // the voucher's insurance organisation
    }
    return i1;
}

messages::TJ2InBean j11TreatmentRequest(const messages::TJ11InBean& request) {
    messages::TJ2InBean j2;
    j2.HEAD.VER = kMessageVersion;
    const auto& in = request.MSG.HEAD;
    auto& out = j2.MSG.HEAD;
    out.YLJGDM = in.YLJGDM;
    out.JYRQ = in.V3.empty() ? platform::formatDateTime("yyyymmdd", platform::localNow()) + "000000" : in.V3;
    out.MZZYBZ = in.V2;
    out.ZXBXBZ = "0";
    out.ZHCXBZ = "1";
    out.DKXXBZ = "99";
    return j2;
}

J11Read j11Read(std::string_view v1) {
    const std::string text = platform::gbk::trim(v1);
    if (text.empty()) return {};
    if (isIdentityNumber(text)) return {kReadPlainIdNumber, text};
    return {kReadSocialCardQr, "0^^" + text};
}

}  // namespace vusk::identification
