#pragma once
// Fakes for the face-check tests: an operator that records what it was shown
// and answers as a test says, and a JSON service that records the posts.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "identification/json_post.h"
#include "ui/operator.h"
#include "ui/reason_dialog.h"

namespace vusk::identification::test {

struct Post {
    std::string address;
    std::string body;
};

// Answers the posts in turn (the last answer repeats); an answer with
// `posted` false is a failed post.
class FakeService {
public:
    struct Reply {
        bool posted = true;
        std::string answer;
    };
    explicit FakeService(std::vector<Reply> replies = {{true, "{\"code\":0}"}}) : replies_(std::move(replies)) {}

    JsonPost poster() {
        return [this](const std::string& address, const std::string& body, std::string& answer) {
            posts.push_back({address, body});
            const Reply& r = replies_[std::min(posts.size(), replies_.size()) - 1];
            answer = r.answer;
            return r.posted;
        };
    }
    std::vector<Post> posts;

private:
    std::vector<Reply> replies_;
};

class FakeOperator : public ui::Operator {
public:
    struct Box {
        std::string text, caption;
        ui::Icon icon;
    };
    std::vector<Box> boxes;
    // The operator's hand in the reason dialog (default: closes it).
    std::function<void(ui::ReasonDialogController&)> onReason = [](ui::ReasonDialogController& d) { d.FormClose(); };
    // The input box: nullopt cancels, a text is typed and confirmed.
    std::optional<std::string> typed;
    std::vector<std::string> offered;  // the input box's values on entry
    int busyNow = 0, busyTimes = 0;

protected:
    ui::Answer showMessageBox(const ui::MessageBoxRequest& r) override {
        boxes.push_back({r.text, r.caption, r.icon});
        return ui::Answer::Ok;
    }
    std::optional<std::string> showInputQuery(const ui::InputQueryRequest& r) override {
        offered.push_back(r.value);
        return typed;
    }
    void showVideoForm(const ui::VideoFormRequest& r) override { r.form->FormCloseQuery(); }
    ui::ModalResult showReasonDialog(const ui::ReasonDialogRequest& r) override {
        onReason(*r.dialog);
        return r.dialog->modalResult();
    }
    void showCredentialDialog(const ui::CredentialDialogRequest& r) override { r.dialog->cancel(); }
    std::optional<std::string> showCodeEntry(const ui::CodeEntryRequest&) override { return std::nullopt; }
    ui::Modeless showWaitSplash(const ui::WaitSplashRequest&) override { return {}; }
    bool showTreatmentDialog(const ui::TreatmentDialogRequest&) override { return false; }
    void showClaimPage(const ui::ClaimPageRequest&) override {}
    void showReportPreview(const ui::ReportPreviewRequest&) override {}
    bool showPrintDialog(const ui::PrintDialogRequest&) override { return false; }
    ui::Modeless showBusyCursor(const ui::BusyCursorRequest&) override {
        ++busyNow;
        ++busyTimes;
        return ui::Modeless(std::make_unique<BusyView>(busyNow));
    }

private:
    struct BusyView : ui::Modeless::View {
        explicit BusyView(int& count) : count_(count) {}
        ~BusyView() override { --count_; }
        int& count_;
    };
};

}  // namespace vusk::identification::test
