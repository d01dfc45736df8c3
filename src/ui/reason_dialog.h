#pragma once
// The reason dialog's plain data: a check list of fixed reasons and two
// buttons. The view ticks items and hands the presses and the close to the
// controller (the dialog's logic, in the business folder). Texts are GBK.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/modal_result.h"

namespace vusk::ui {

class ReasonDialogController {
public:
    virtual ~ReasonDialogController() = default;

    // The items of the check list, in order.
    virtual const std::vector<std::string>& reasons() const = 0;
    virtual bool checked(std::size_t index) const = 0;
    virtual void setChecked(std::size_t index, bool checked) = 0;

    virtual void Button1Click() = 0;  // "确定"
    virtual void Button2Click() = 0;  // "取消"
    // The dialog closes (after a button decided, or by its close box).
    virtual void FormClose() = 0;

    // Not None once the dialog is to close.
    virtual ModalResult modalResult() const = 0;
};

struct ReasonDialogRequest {
    static constexpr std::string_view kKind = "reason";  // its kind in scripts and records
    ReasonDialogController* dialog = nullptr;  // the logic the view drives; null in a record
    std::vector<std::string> reasons;
};

}  // namespace vusk::ui
