// The camera form, scripted: `camera: snap` (device 0 started, as the form's
// timer does, then "认证"), `camera: snap N` (the menu item of tag N chosen
// before the press), `camera: close` (the system menu). A form still open
// after its answer, or with no answer left, is closed by the system menu.
#include <charconv>
#include <chrono>

#include "platform/error.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// How long a real camera may take to deliver its first frame.
constexpr std::chrono::milliseconds kFirstFrameWait{2000};

struct CameraAnswer {
    bool snap = false;
    std::optional<int> device;
};

std::optional<CameraAnswer> cameraAnswerOf(std::string_view answer) {
    const std::string words = lowered(answer);
    if (words == "close") return CameraAnswer{};
    if (words == "snap") return CameraAnswer{true, std::nullopt};
    if (!words.starts_with("snap ")) return std::nullopt;
    std::string_view tag = std::string_view(words).substr(5);
    while (tag.starts_with(' ')) tag.remove_prefix(1);
    int device = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), device);
    if (error != std::errc() || end != tag.data() + tag.size() || device < 0) return std::nullopt;
    return CameraAnswer{true, device};
}

}  // namespace

std::string cameraAnswerProblem(std::string_view answer) {
    return cameraAnswerOf(answer) ? "" : "camera answer must be snap, snap N (a device's tag) or close";
}

void describe(const VideoFormRequest& request, LogFields& fields) {
    fields.texts("devices", request.devices);
    fields.texts("progress", request.progress);
}

void ScriptedOperator::showVideoForm(const VideoFormRequest& request) {
    VideoFormController& form = *request.form;
    Turn turn(*this, request);
    auto& recorded = std::get<VideoFormRequest>(turn.recorded());
    recorded.form = nullptr;  // the form is gone when the record is read

    const ScriptAnswer* next = turn.next();
    const CameraAnswer answer = next != nullptr ? *cameraAnswerOf(next->text) : CameraAnswer{};
    std::string words = answer.snap ? (answer.device ? "snap " + std::to_string(*answer.device) : "snap") : "close";
    // Used up before the press: the dialogs the press opens take the answers after it.
    turn.answer(std::move(words), next != nullptr);

    form.FormShow();
    if (answer.snap) {
        form.Timer1Timer();
        if (answer.device) form.SelectDevice(*answer.device);
        form.camera().waitForFrame(kFirstFrameWait);
        form.SnapShotClick();
    }
    form.FormCloseQuery();
    recorded.progress = form.infoLines();
}

}  // namespace vusk::ui
