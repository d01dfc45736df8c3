#include "identification/social_security_card.h"

#include <algorithm>

#include "core/card_trace.h"
#include "core/settings.h"
#include "identification/auth_system.h"
#include "identification/card_answer.h"
#include "identification/code_entry.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/gbk_text.h"
#include "platform/size_limits.h"
#include "platform/winpath.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

constexpr int kReadCardType = 8;    // iReadCardBas
constexpr int kStepCardType = 1;    // step one, PIN check and change
constexpr int kQrLookupSuccess = 12;

bool asksForTwoSteps(int result) {
    return result == -2201 || result == -2202 || result == -2203 || result == -27272 || result == -24;
}

bool asksForQrFallback(int result) { return result == -13 || result == -111; }

void fail(TCardOut& card, std::string reason) {
    card.Code = -1;
    card.ErrMsg = std::move(reason);
}

// The PIN check after a read: a failed check fails the read.
void checkPin(CardDriver& driver, TCardOut& card) {
    std::string text;
    if (VerifyCardPin(driver, text) != 0) fail(card, text);
}

void readPlain(CardDriver& driver, bool pinCheck, int result, const std::string& answer, TCardOut& card) {
    if (platform::gbk::find(answer, '|') == std::string::npos) return fail(card, answer);
    ParseCardAnswer(answer, card);
    if (pinCheck && result == 0 && platform::gbk::find(answer, "|3.0|") == std::string::npos && isLocalCard(card))
        checkPin(driver, card);
}

void readInTwoSteps(CardDriver& driver, bool pinCheck, TCardOut& card) {
    if (ReadCardHsmStep1(driver, card) != 0) return;
    if (!RequestHsmAuthData(card)) return;
    if (ReadCardHsmStep2(driver, card) != 0) return;
    ParseCardAnswer(card.SBKID, card);
    if (!isLocalCard(card)) return CheckOffsiteCard(card);  // no PIN for a card of another region
    if (pinCheck) checkPin(driver, card);
}

void readByQrFallback(CardDriver& driver, ui::Operator& op, TCardOut& card) {
    std::string text;
    const int result = ReadSocialCardQrFallback(driver, op, text);
    card.Code = result;
    if (result == 1) {
        ParseCardAnswer(text, card);
        card.ErrMsg.clear();
    } else {
        card.ErrMsg += "," + text;
    }
}

}  // namespace

bool isLocalCard(const TCardOut& card) {
    return platform::gbk::leftChars(card.TCDQDM, 2) == platform::gbk::leftChars(core::settings().HomeRegionCode, 2);
}

void ReadSocialSecurityCard(CardDriver& driver, ui::Operator& op, bool pinCheck, TCardOut& card) {
    if (core::settings().TestMode) ReadSocialSecurityCardTest(op, card);
    else ReadSocialSecurityCardDriver(driver, op, pinCheck, card);
}

void ReadSocialSecurityCardTest(ui::Operator& op, TCardOut& card) {
    op.messageBox(VUSK_GBK("测试版本DLL,请不要再生产环境使用"), VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::Warning);
    std::string text;
    if (LoadTestCardAnswer(text) == 1) ParseCardAnswer(text, card);
    else fail(card, text);
}

int LoadTestCardAnswer(std::string& text) {
    try {
        if (platform::fileSize(kTestCardAnswerFile) > static_cast<std::int64_t>(limits::kTestCardAnswerBytes)) {
            text = kTestCardAnswerFile + VUSK_GBK("文件超过64KB");
            return 255;
        }
        text = platform::readFile(kTestCardAnswerFile, limits::kTestCardAnswerBytes);
    } catch (const Error&) {
        text = kTestCardAnswerFile + VUSK_GBK("文件不存在");
        return 255;
    }
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return 1;
}

void ReadSocialSecurityCardDriver(CardDriver& driver, ui::Operator& op, bool pinCheck, TCardOut& card) {
    ui::Modeless splash = op.waitSplash(VUSK_GBK("请稍候... ..."));
    const DriverAnswer read = driver.iReadCardBas(kReadCardType);
    splash.close();
    core::TraceCard(VUSK_GBK("自动寻卡返回结果:") + "\t(" + std::to_string(read.result) + ")" + read.text);
    if (read.result >= 0) return readPlain(driver, pinCheck, read.result, read.text, card);
    if (asksForTwoSteps(read.result)) return readInTwoSteps(driver, pinCheck, card);
    fail(card, VUSK_GBK("读卡异常:(") + std::to_string(read.result) + ")" + read.text);
    if (asksForQrFallback(read.result)) readByQrFallback(driver, op, card);
}

int ReadSocialCardQrFallback(CardDriver& driver, ui::Operator& op, std::string& text) {
    const ScanOutcome scan = judgeScan(op.codeEntry(codeEntryCaption()));
    if (!scan.code) {
        text = scan.reason;
        return -1;
    }
    DriverAnswer lookup = driver.iReadQRInfoBas(*scan.code, kDriverAnswerBytes);
    text = std::move(lookup.text);
    return lookup.result == kQrLookupSuccess ? 1 : lookup.result;
}

int ReadCardHsmStep1(CardDriver& driver, TCardOut& card) {
    DriverAnswer step = driver.iReadCardBas_HSM_Step1(kStepCardType);
    card.SBKID = std::move(step.text);
    if (step.result != 0) fail(card, card.SBKID);
    return step.result;
}

int ReadCardHsmStep2(CardDriver& driver, TCardOut& card) {
    if (card.SBKID.size() >= kDriverAnswerBytes || card.SBKID.find('\0') != std::string::npos) {
        fail(card, VUSK_GBK("读卡第二步的鉴权数据无效(含NUL或超过1023字节)"));
        return kDriverFault;
    }
    DriverAnswer step = driver.iReadCardBas_HSM_Step2(card.SBKID);
    card.SBKID = std::move(step.text);
    if (step.result != 0) fail(card, card.SBKID);
    return step.result;
}

int VerifyCardPin(CardDriver& driver, std::string& text) {
    DriverAnswer check = driver.iVerifyPIN(kStepCardType);
    if (check.result != 0) text = std::move(check.text);
    return check.result;
}

int ChangeCardPin(CardDriver& driver, std::string& text) {
    DriverAnswer change = driver.iChangePIN(kStepCardType);
    if (change.result != 0) text = std::move(change.text);
    return change.result;
}

}  // namespace vusk::identification
