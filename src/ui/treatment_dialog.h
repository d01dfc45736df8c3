#pragma once
// The treatment-information dialog's plain data: the state a view draws and
// the actions an operator can take. The rules behind the actions live in the
// business model (identification/treatment_dialog.h); a view only draws the
// state and forwards the operator's actions. Texts are GBK.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::ui {

struct CheckItem {
    std::string text;
    bool checked = false;
};

struct TreatmentDialogState {
    // Group "基础信息".
    std::string E_shbzh, E_SBKH, E_sfzh, E_RYZW;
    std::string E_ryxm, E_ryxb, E_csrq, E_ICKZT;
    std::string E_yhmc, E_yhkh, E_result, GRZHYE;
    std::string M_fjxx;  // additional information (memo)

    // Group "待遇信息": the insurance types and the chosen one (-1: none).
    std::vector<std::string> insuranceTypes;
    int selectedType = -1;
    // Fields of the chosen type.
    std::string JBJGDM, JSJGDM, DWMC, DWDM, KHYH, YHZH, JYXK, WXYY, CBRQ, CBZT, YBSF, DYLB;
    std::vector<CheckItem> categories;   // ck_yllb
    std::vector<CheckItem> diseases;     // Ck_jbmc
    std::vector<std::string> visitLines;  // lvYbxx
};

// The operator's actions on the open dialog. Indexes are 0-based; an index
// out of range is ignored. OK and the close box end the dialog and belong to
// the operator call itself.
class TreatmentDialogActions {
public:
    virtual ~TreatmentDialogActions() = default;
    virtual const TreatmentDialogState& state() const = 0;
    virtual void chooseType(size_t index) = 0;
    virtual void clickCategory(size_t index) = 0;
    virtual void clickDisease(size_t index) = 0;
    // "一站式结算报案": opens the claim page (or tells the operator why not).
    virtual void claim() = 0;
};

// The dialog as the operator is given it: the open dialog's actions. The
// operator's records keep the state instead (`dialog` is then null), since a
// record outlives the dialog.
struct TreatmentDialogRequest {
    static constexpr std::string_view kKind = "treatment";
    TreatmentDialogActions* dialog = nullptr;
    TreatmentDialogState state{};
};

}  // namespace vusk::ui
