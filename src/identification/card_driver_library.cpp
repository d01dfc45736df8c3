/*
 * Passes the six driver operations through one template, which binds the library when needed,
 * supplies the answer buffer and turns what cannot be called or read into a fault answer. Text
 * arguments are checked before that step, so a refused text never loads the library. One mutex
 * covers binding, driver calls and unloading.
 */
#include "identification/card_driver_library.h"

#include "identification/vendor/answer_buffer.h"
#include "platform/encoding.h"

namespace vusk::identification {
namespace {

DriverAnswer fault(std::string text) { return {kDriverFault, std::move(text)}; }

}  // namespace

// `entry` is a reference into table_, so the bind below can still fill it before it is tested and
// called. The answer buffer goes last, after the entry's own arguments.
template <typename Entry, typename... Args>
DriverAnswer CardDriverLibrary::call(Entry& entry, const char* name, std::size_t answerBytes, Args... args) {
    // Held until the answer is copied out, so calls run one at a time and unload() cannot free the
    // library under a running entry.
    std::lock_guard guard(lock_);
    if (!table_.bound() && !table_.bind(kCardDriverDll).loaded) {
        table_.unbind();  // tried again at the next call
        if (!entry) return fault(kCardDriverDll + VUSK_GBK("不存在"));  // unless a test put a function in its place
    }
    // Reached with a bound library too: one entry can be missing while others work.
    if (!entry) return fault(VUSK_GBK("函数") + name + VUSK_GBK("不存在"));
    AnswerBuffer buffer(answerBytes);
    const int result = entry(args..., buffer.data());
    std::optional<std::string> text = buffer.text();
    if (!text)
        return fault(kCardDriverDll + VUSK_GBK("返回的信息超过") + std::to_string(answerBytes - 1) + VUSK_GBK("字节"));
    return {result, std::move(*text)};
}

DriverAnswer CardDriverLibrary::iReadCardBas(int cardType) {
    return call(table_.iReadCardBas, "iReadCardBas", kDriverAnswerBytes, cardType);
}

DriverAnswer CardDriverLibrary::iReadCardBas_HSM_Step1(int cardType) {
    return call(table_.iReadCardBas_HSM_Step1, "iReadCardBas_HSM_Step1", kDriverAnswerBytes, cardType);
}

DriverAnswer CardDriverLibrary::iReadCardBas_HSM_Step2(std::string_view input) {
    // A string_view need not end in NUL; this copy gives the driver a terminated text that lives
    // until the call returns.
    const std::string text(input);
    if (!isPlainText(text)) return fault(VUSK_GBK("读卡第二步的鉴权数据含NUL"));
    return call(table_.iReadCardBas_HSM_Step2, "iReadCardBas_HSM_Step2", kDriverAnswerBytes, text.c_str());
}

DriverAnswer CardDriverLibrary::iVerifyPIN(int cardType) {
    return call(table_.iVerifyPIN, "iVerifyPIN", kDriverAnswerBytes, cardType);
}

DriverAnswer CardDriverLibrary::iChangePIN(int cardType) {
    return call(table_.iChangePIN, "iChangePIN", kDriverAnswerBytes, cardType);
}

DriverAnswer CardDriverLibrary::iReadQRInfoBas(std::string_view qrCode, std::size_t answerBytes) {
    const std::string text(qrCode);
    if (!isPlainText(text)) return fault(VUSK_GBK("电子社保卡二维码含NUL"));
    return call(table_.iReadQRInfoBas, "iReadQRInfoBas", answerBytes, text.c_str());
}

// Waits for a running call to finish; the next call binds the library again.
void CardDriverLibrary::unload() {
    std::lock_guard guard(lock_);
    table_.unbind();
}

}  // namespace vusk::identification
