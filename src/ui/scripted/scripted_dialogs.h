#pragma once
// What every dialog brings to the scripted operator. Each dialog has one file
// here (scripted/<dialog>.cpp) holding its ScriptedOperator::show* hook and the
// functions below; a new dialog adds its request type to DialogRequest, its
// describe() overload and, when it takes script lines, its answer check and a
// row in the kind table of operator_script.cpp.
#include <string>
#include <string_view>
#include <variant>

#include "ui/operator.h"
#include "ui/scripted/operator_log.h"

namespace vusk::ui {

using DialogRequest =
    std::variant<MessageBoxRequest, InputQueryRequest, CredentialDialogRequest, CodeEntryRequest, WaitSplashRequest,
                 BusyCursorRequest, TreatmentDialogRequest, ClaimPageRequest, VideoFormRequest, ReasonDialogRequest,
                 ReportPreviewRequest, PrintDialogRequest>;

// The request's fields as the operator log shows them.
void describe(const MessageBoxRequest& request, LogFields& fields);
void describe(const InputQueryRequest& request, LogFields& fields);
void describe(const VideoFormRequest& request, LogFields& fields);
void describe(const ReasonDialogRequest& request, LogFields& fields);
void describe(const CredentialDialogRequest& request, LogFields& fields);
void describe(const CodeEntryRequest& request, LogFields& fields);
void describe(const ReportPreviewRequest& request, LogFields& fields);
void describe(const PrintDialogRequest& request, LogFields& fields);
void describe(const WaitSplashRequest& request, LogFields& fields);
void describe(const BusyCursorRequest& request, LogFields& fields);
void describe(const TreatmentDialogRequest& request, LogFields& fields);
void describe(const ClaimPageRequest& request, LogFields& fields);

// Empty when the dialog understands the script answer, else what it expects.
std::string messageAnswerProblem(std::string_view answer);
std::string inputAnswerProblem(std::string_view answer);
std::string treatmentAnswerProblem(std::string_view answer);
std::string cameraAnswerProblem(std::string_view answer);
std::string reasonAnswerProblem(std::string_view answer);
std::string credentialAnswerProblem(std::string_view answer);
std::string codeEntryAnswerProblem(std::string_view answer);
std::string previewAnswerProblem(std::string_view answer);
std::string printAnswerProblem(std::string_view answer);

}  // namespace vusk::ui
