#pragma once
// The treatment-information dialog TF_display as plain C++: the operator
// picks one insurance type, one medical category and the diseases for the
// visit, and the choice is written back into the I1 reply. Views draw
// `state()` and forward the operator's actions; every rule is here.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/treatment_dialog.h"
#include "messages/records.h"

namespace vusk::identification {

// Sizes of the dialog's dataset fields, in characters: longer texts are cut.
inline constexpr size_t kTreatmentTextChars = 2000;
inline constexpr size_t kTreatmentListChars = 40000;  // JBMC and YBXX
inline constexpr size_t kDiseaseNameChars = 200;

// TreatmentDataSet: one detail record as the dialog holds it.
struct TreatmentRow {
    std::string JBJGDM, XZDM;
    std::string CBRQ;  // shown as yyyy-mm-dd; a text that is no yyyymmdd date as it is
    std::string CBZT, DWDM, DWMC, KHYH, YHZH;
    double GRZHYE = 0;  // 0 when the text is no number
    std::string DYLB, YBSF, JYXK, WXYY, JSJGDM, YLLB, JBMC, YBXX;
};

struct DiseaseRow {  // Q_JBMC
    std::string DYBM, JBBM, JBMC;
};

struct VisitRow {  // Q_ybxx
    std::string dybm, ybxx;
};

// What the claim button needs from outside the dialog.
struct ClaimPageHooks {
    std::function<std::string()> lastHid;             // institution code of the last identity call
    std::function<std::string()> claimPageAddress;    // the configured claim-page address
    std::function<void(const std::string& url)> open;  // shows the page (GBK text, ASCII but the address)
    std::function<void(const std::string& message)> tell;  // a "提示" box
};

// TF_yzsba.Navigate's address: the claim-page address as it stands, then
// "?name=", "&idCard=" and "&yydm=" with the three values percent-encoded as
// UTF-8 (unreserved characters kept). Nothing when the address is not an
// http or https address. Never logged: it carries a name and an identity number.
std::optional<std::string> claimPageUrl(std::string_view address, std::string_view name,
                                        std::string_view idNumber, std::string_view code);

// The claim page's institution code: a reply code of 8 characters or fewer
// gives way to the last identity call's code, cut before its key; an empty
// one keeps the reply's code.
std::string claimInstitutionCode(const std::string& hospitalCode, std::string_view lastHid);

class TF_display : public ui::TreatmentDialogActions {
public:
    // FillTreatmentHeader and FillTreatmentDetail from `reply`; no type is
    // chosen until FormShow.
    TF_display(const messages::TI1OutBean& reply, ClaimPageHooks hooks);

    // Preselects the insurance type: the last "310^职工基本医疗保险", else the
    // last "390^城乡居民基本医疗保险", else the first type.
    void FormShow();
    void Radio_xzClick(size_t index);
    void ck_yllbClickCheck(size_t index);
    void Ck_jbmcClickCheck(size_t index);
    void Btn_yzsbaClick();

    // The choice written into `reply` on OK: the records of the chosen type
    // stay, with YLLB the checked category and JBMC the checked diseases; the
    // others go. Nothing changes when no type is chosen.
    void writeChoice(messages::TI1OutBean& reply) const;

    const ui::TreatmentDialogState& state() const override { return state_; }
    // A radio group reports a click only when its selection changes: the
    // chosen type chosen again keeps the operator's checks.
    void chooseType(size_t index) override {
        if (static_cast<int>(index) != state_.selectedType) Radio_xzClick(index);
    }
    void clickCategory(size_t index) override { ck_yllbClickCheck(index); }
    void clickDisease(size_t index) override { Ck_jbmcClickCheck(index); }
    void claim() override { Btn_yzsbaClick(); }

    const std::string& HospitalCode() const { return hospitalCode_; }
    const std::vector<TreatmentRow>& rows() const { return rows_; }

private:
    void LoadDiseases(std::string_view text);
    void LoadVisitInfo(std::string_view text);
    void SelectDefaultCategory();
    void CategorySingleCheck(size_t index);
    void DiseaseSingleCheck(size_t index);
    void ShowDiseases(const std::string& code);
    void ShowVisitInfo(const std::string& code);
    std::string CheckedCategory() const;
    void CheckFirstDisease();
    void CheckAllDiseases();
    void DefaultDiseaseCheck();
    void showRow(const TreatmentRow& row);

    ClaimPageHooks hooks_;
    std::string hospitalCode_;
    std::vector<TreatmentRow> rows_;  // Q_xz: one per detail record
    std::vector<DiseaseRow> diseaseRows_;
    std::vector<VisitRow> visitRows_;
    ui::TreatmentDialogState state_;
};

// AppendTreatmentDetail: one detail record as a dataset row (cuts, CBRQ and
// GRZHYE conversions).
TreatmentRow AppendTreatmentDetail(const messages::TI1OutDetail& detail);

}  // namespace vusk::identification
