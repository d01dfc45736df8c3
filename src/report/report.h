#pragma once
// One report: a template loaded from a file, its variables and memo texts as
// the library fills them, and the pages prepared from them.
#include <string>
#include <string_view>
#include <unordered_map>

#include "report/prepared_report.h"
#include "report/report_model.h"

namespace vusk::ui {
class Operator;
}

namespace vusk::report {

class Report {
public:
    Report() = default;
    // The name index points into the template's own storage, which a move
    // takes along and a copy would not.
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    Report(Report&&) = default;
    Report& operator=(Report&&) = default;

    // The preview blocks until the operator closes it, as the pack's default
    // has it; the library never changes that (a modeless preview would
    // outlive the report, which ends with its call).
    static constexpr bool ModalPreview = true;
    // Printing asks the print dialog first (off: straight to the default printer).
    bool ShowPrintDialog = true;

    // Replaces what the report holds with the template file at `windowsPath`.
    // False when the file cannot be read or is refused (lastLoadError() says
    // why); the report is then empty.
    bool loadFromFile(std::string_view windowsPath);
    // The same for a template given as text; throws vusk::Error when refused.
    void loadFromText(std::string_view utf8Xml);
    const std::string& lastLoadError() const { return lastLoadError_; }

    // The view of that name (ASCII case ignored) on any page, or nullptr.
    View* findObject(std::string_view name);

    // Set a variable, adding it when the dictionary lacks it. A text variable
    // prints as it stands; a number or date with its memo's pattern.
    void setTextVariable(std::string_view name, std::string_view text);
    void setValueVariable(std::string_view name, double number);
    void setValueVariable(std::string_view name, ReportDate date);
    const Variable* findVariable(std::string_view name) const;

    // Every band once, every [name] in a template text replaced by the value
    // of that variable (nothing for an unknown one). A memo prints at most
    // limits::kReportMemoTextBytes, cut before a character.
    PreparedReport prepare() const;

    // Prepare the report, write the VUSK_REPORT_PDF copy (renderer.h), then
    // show the preview through `op` and return when the operator closes it.
    void showPreview(ui::Operator& op) const;
    // Prepare, write the copy, then print: through the operator's print dialog
    // (ShowPrintDialog on; cancelling prints nothing) or on the default
    // printer. True when printed. Throws vusk::Error when the printer fails.
    bool print(ui::Operator& op) const;

    const ReportTemplate& model() const { return template_; }

private:
    void install(ReportTemplate loaded, std::string title);
    void setVariable(std::string_view name, VariableValue value);
    std::string memoText(const MemoView& memo) const;
    std::string valueText(const VariableValue& value, const MemoView& memo) const;

    ReportTemplate template_;
    std::string title_;
    std::string lastLoadError_;
    std::unordered_map<std::string, View*> views_;        // by nameKey
    std::unordered_map<std::string, size_t> variables_;  // index in the dictionary, by nameKey
};

}  // namespace vusk::report
