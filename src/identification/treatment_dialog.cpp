#include "identification/treatment_dialog.h"

#include <charconv>
#include <cstdio>

#include "identification/str_to_date.h"
#include "identification/treatment_lists.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

namespace gbk = platform::gbk;

const std::string& majorOutpatient() { return VUSK_GBK("14^门诊大病"); }
const std::string& employeeInsurance() { return VUSK_GBK("310^职工基本医疗保险"); }
const std::string& residentInsurance() { return VUSK_GBK("390^城乡居民基本医疗保险"); }
constexpr char kEveryCategory[] = "99";  // a visit line shown under every category

std::string cut(std::string_view text, size_t chars = kTreatmentTextChars) { return gbk::leftChars(text, chars); }

// A dataset date field: yyyymmdd shown as yyyy-mm-dd. A text that is no such
// date is shown as it is rather than stopping the dialog.
std::string enrolmentDate(const std::string& text) {
    if (text.empty()) return text;
    try {
        return platform::formatDateTime("yyyy-mm-dd", StrToDateYMD(text));
    } catch (const Error&) {
        return text;
    }
}

// The decimal number in `text` (blanks around it allowed), 0 when it is none.
double decimalOrZero(std::string_view text) {
    std::string trimmed = gbk::trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const size_t lead = !digits.empty() && digits.front() == '-' ? 1 : 0;
    if (digits.size() <= lead) return 0;
    const char first = digits[lead];
    if (!(first >= '0' && first <= '9') && first != '.') return 0;  // no inf, nan or hex
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

// A float field's display text: general format, 15 significant digits.
std::string displayNumber(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    const size_t e = text.find('E');
    if (e == std::string::npos) return text;
    // "1E+20" -> "1E20", "1E-05" -> "1E-5"
    std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
    std::string sign = exponent[0] == '-' ? "-" : "";
    exponent.erase(0, exponent.find_first_not_of("+-"));
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "E" + sign + exponent;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(std::string_view gbkText) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : platform::gbkToUtf8(gbkText)) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> claimPageUrl(std::string_view address, std::string_view name,
                                        std::string_view idNumber, std::string_view code) {
    if (!gbk::istartsWith(address, "http://") && !gbk::istartsWith(address, "https://")) return std::nullopt;
    std::string url(address);
    url.append("?name=").append(percentEncoded(name));
    url.append("&idCard=").append(percentEncoded(idNumber));
    url.append("&yydm=").append(percentEncoded(code));
    return url;
}

std::string claimInstitutionCode(const std::string& hospitalCode, std::string_view lastHid) {
    if (gbk::leftChars(hospitalCode, 8).size() < hospitalCode.size()) return hospitalCode;  // over 8 characters
    // The last identity code may carry the institution key after a bar; the
    // insurer's page must never receive it.
    std::string code = gbk::before(lastHid, '|');
    return code.empty() ? hospitalCode : code;
}

TreatmentRow AppendTreatmentDetail(const messages::TI1OutDetail& d) {
    TreatmentRow row;
    row.JBJGDM = cut(d.JBJGDM);
    row.XZDM = cut(d.XZDM);
    row.CBRQ = enrolmentDate(cut(d.CBRQ));
    row.CBZT = cut(d.CBZT);
    row.DWDM = cut(d.DWDM);
    row.DWMC = cut(d.DWMC);
    row.KHYH = cut(d.KHYH);
    row.YHZH = cut(d.YHZH);
    row.GRZHYE = decimalOrZero(d.GRZHYE);
    row.DYLB = cut(d.DYLB);
    row.YBSF = cut(d.YBSF);
    row.JYXK = cut(d.JYXK);
    row.WXYY = cut(d.WXYY);
    row.JSJGDM = cut(d.JSJGDM);
    row.YLLB = cut(d.YLLB);
    row.JBMC = cut(d.JBMC, kTreatmentListChars);
    row.YBXX = cut(d.YBXX, kTreatmentListChars);
    return row;
}

TF_display::TF_display(const messages::TI1OutBean& reply, ClaimPageHooks hooks) : hooks_(std::move(hooks)) {
    // FillTreatmentHeader
    const auto& h = reply.MSG.HEAD;
    state_.E_shbzh = h.SHBZH;
    state_.E_SBKH = h.SBKH;
    state_.E_sfzh = h.SFZH;
    state_.E_ryxm = h.RYXM;
    state_.E_ryxb = h.RYXB;
    state_.E_csrq = gbk::midChars(h.CSRQ, 0, 4) + "-" + gbk::midChars(h.CSRQ, 4, 2) + "-" + gbk::midChars(h.CSRQ, 6, 2);
    state_.E_RYZW = h.RYZW;
    state_.E_ICKZT = h.ICKZT;
    state_.E_yhmc = h.YHDM;
    state_.E_yhkh = h.YHKH;
    state_.E_result = reply.HEAD.ErrCode;
    hospitalCode_ = h.YLJGDM;
    // ClearInsuranceTypes, then one type and one row per detail record
    // (FillTreatmentDetail): every record keeps its own data.
    for (const auto& detail : reply.MSG.DETAIL) {
        state_.insuranceTypes.push_back(detail.XZDM);
        rows_.push_back(AppendTreatmentDetail(detail));
    }
}

void TF_display::FormShow() {
    if (state_.insuranceTypes.empty()) return;
    size_t choice = 0;
    bool employeeSeen = false;
    for (size_t i = 0; i < state_.insuranceTypes.size(); ++i) {
        const std::string& type = state_.insuranceTypes[i];
        if (type == employeeInsurance()) {
            choice = i;
            employeeSeen = true;
        } else if (type == residentInsurance() && !employeeSeen) {
            choice = i;
        }
    }
    Radio_xzClick(choice);
}

void TF_display::showRow(const TreatmentRow& row) {
    state_.JBJGDM = row.JBJGDM;
    state_.JSJGDM = row.JSJGDM;
    state_.DWMC = row.DWMC;
    state_.DWDM = row.DWDM;
    state_.KHYH = row.KHYH;
    state_.YHZH = row.YHZH;
    state_.JYXK = row.JYXK;
    state_.WXYY = row.WXYY;
    state_.CBRQ = row.CBRQ;
    state_.CBZT = row.CBZT;
    state_.YBSF = row.YBSF;
    state_.DYLB = row.DYLB;
    state_.GRZHYE = displayNumber(row.GRZHYE);
}

void TF_display::Radio_xzClick(size_t index) {
    if (index >= rows_.size()) return;
    state_.selectedType = static_cast<int>(index);
    const TreatmentRow& row = rows_[index];
    showRow(row);

    state_.categories.clear();
    for (auto& item : splitItems(row.YLLB, '$')) state_.categories.push_back({std::move(item), false});
    state_.diseases.clear();
    state_.visitLines.clear();
    LoadDiseases(row.JBMC);

    state_.M_fjxx.clear();
    visitRows_.clear();
    if (!row.YBXX.empty()) {
        const auto pieces = splitItems(row.YBXX, '-');
        if (!pieces.empty()) state_.M_fjxx = pieces[0];
        if (pieces.size() > 1) LoadVisitInfo(pieces[1]);
    }
    SelectDefaultCategory();
    DefaultDiseaseCheck();
}

void TF_display::LoadDiseases(std::string_view text) {
    diseaseRows_.clear();
    for (const auto& record : splitItems(text, '$')) {
        const auto fields = splitItems(record, '|');
        if (fields.size() < 2) continue;  // a damaged record is skipped, the rest still loads
        const size_t caret = gbk::find(fields[1], '^');
        DiseaseRow row;
        row.DYBM = cut(fields[0]);
        if (caret == std::string::npos) {
            row.JBMC = gbk::trim(gbk::leftChars(fields[1], kDiseaseNameChars));
        } else {
            row.JBBM = cut(std::string_view(fields[1]).substr(0, caret));
            row.JBMC = gbk::trim(gbk::leftChars(std::string_view(fields[1]).substr(caret + 1), kDiseaseNameChars));
        }
        diseaseRows_.push_back(std::move(row));
    }
}

void TF_display::LoadVisitInfo(std::string_view text) {
    visitRows_.clear();
    for (const auto& record : splitItems(text, '$')) {
        const auto fields = splitItems(record, '|');
        if (fields.size() < 2) continue;
        visitRows_.push_back({cut(fields[0]), cut(fields[1])});
    }
}

void TF_display::SelectDefaultCategory() {
    if (state_.categories.empty()) return;
    size_t chosen = 0;
    for (size_t i = 0; i < state_.categories.size(); ++i) {
        if (state_.categories[i].text == majorOutpatient()) chosen = i;
    }
    state_.categories[chosen].checked = true;
    const std::string code = codeOf(state_.categories[chosen].text);
    ShowDiseases(code);
    ShowVisitInfo(code);
}

void TF_display::CategorySingleCheck(size_t index) {
    for (size_t i = 0; i < state_.categories.size(); ++i) state_.categories[i].checked = i == index;
}

void TF_display::DiseaseSingleCheck(size_t index) {
    for (size_t i = 0; i < state_.diseases.size(); ++i) state_.diseases[i].checked = i == index;
}

void TF_display::ShowDiseases(const std::string& code) {
    state_.diseases.clear();
    for (const auto& row : diseaseRows_) {
        if (row.DYBM == code) state_.diseases.push_back({row.JBBM + "^" + row.JBMC, false});
    }
    DefaultDiseaseCheck();
}

void TF_display::ShowVisitInfo(const std::string& code) {
    state_.visitLines.clear();
    for (const auto& row : visitRows_) {
        if (row.dybm == kEveryCategory || row.dybm == code) state_.visitLines.push_back(row.ybxx);
    }
}

std::string TF_display::CheckedCategory() const {
    std::string checked;
    for (const auto& item : state_.categories) {
        if (item.checked) checked = item.text;
    }
    return checked;
}

void TF_display::CheckFirstDisease() {
    if (!state_.diseases.empty()) state_.diseases.front().checked = true;
}

void TF_display::CheckAllDiseases() {
    for (auto& item : state_.diseases) item.checked = true;
}

void TF_display::DefaultDiseaseCheck() {
    if (CheckedCategory() == majorOutpatient()) {
        CheckAllDiseases();
    } else {
        CheckFirstDisease();
    }
}

void TF_display::ck_yllbClickCheck(size_t index) {
    if (index >= state_.categories.size()) return;
    CategorySingleCheck(index);
    const std::string code = codeOf(state_.categories[index].text);
    ShowDiseases(code);
    ShowVisitInfo(code);
}

void TF_display::Ck_jbmcClickCheck(size_t index) {
    if (index >= state_.diseases.size()) return;
    if (CheckedCategory() == majorOutpatient()) {
        state_.diseases[index].checked = !state_.diseases[index].checked;
    } else {
        DiseaseSingleCheck(index);
    }
}

void TF_display::Btn_yzsbaClick() {
    hospitalCode_ = claimInstitutionCode(hospitalCode_, hooks_.lastHid ? hooks_.lastHid() : std::string());
    const std::string address = hooks_.claimPageAddress ? hooks_.claimPageAddress() : std::string();
    const auto url = claimPageUrl(address, state_.E_ryxm, state_.E_sfzh, hospitalCode_);
    if (!url) {
        if (hooks_.tell) hooks_.tell(VUSK_GBK("商保报案地址不是http或https地址，无法打开报案页面"));
        return;
    }
    if (hooks_.open) hooks_.open(*url);
}

void TF_display::writeChoice(messages::TI1OutBean& reply) const {
    if (state_.selectedType < 0) return;
    const std::string& chosen = state_.insuranceTypes[static_cast<size_t>(state_.selectedType)];
    const std::string category = CheckedCategory();
    const std::string code = codeOf(category);
    std::string diseases;
    for (const auto& item : state_.diseases) {
        if (!item.checked) continue;
        if (!diseases.empty()) diseases += '$';
        diseases += code + "|" + item.text;
    }
    auto& details = reply.MSG.DETAIL;
    for (size_t i = details.count(); i-- > 0;) {
        if (details[i].XZDM != chosen) {
            details.remove(i);
        } else {
            details[i].YLLB = category;
            details[i].JBMC = diseases;
        }
    }
}

}  // namespace vusk::identification
