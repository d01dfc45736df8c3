#pragma once
// The operator on screen: Qt 6 Widgets views on the host's thread. Each hook
// lives in the file of its dialog (qt/<dialog>.cpp).
#include <memory>

#include "ui/operator.h"

namespace vusk::ui {

class QtOperator : public Operator {
protected:
    Answer showMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> showInputQuery(const InputQueryRequest& request) override;
    void showVideoForm(const VideoFormRequest& request) override;
    ModalResult showReasonDialog(const ReasonDialogRequest& request) override;
    void showCredentialDialog(const CredentialDialogRequest& request) override;
    std::optional<std::string> showCodeEntry(const CodeEntryRequest& request) override;
    void showReportPreview(const ReportPreviewRequest& request) override;
    bool showPrintDialog(const PrintDialogRequest& request) override;
    Modeless showWaitSplash(const WaitSplashRequest& request) override;
    Modeless showBusyCursor(const BusyCursorRequest& request) override;
    bool showTreatmentDialog(const TreatmentDialogRequest& request) override;
    void showClaimPage(const ClaimPageRequest& request) override;
};

// For setDefaultOperatorFactory.
std::unique_ptr<Operator> makeQtOperator();

}  // namespace vusk::ui
