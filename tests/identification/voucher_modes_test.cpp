// The credential dialog's voucher requests through the library's own loader
// and the voucher-library doubles: the exact request bytes, the institution
// fallback, outBizNo, ext1, the failure codes and which library stays loaded.
#include "identification/voucher_modes.h"

#include <gtest/gtest.h>

#include "core/card_trace.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "doubles/double_script.h"
#include "identification/voucher_call.h"
#include "identification/voucher_library_loader.h"
#include "platform/encoding.h"
#include "platform/winpath.h"
#include "support/clock_fixture.h"
#include "support/temp_root.h"
#include "support/vendor_fakes.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::identification {
namespace {

using platform::gbkToUtf8;
using platform::utf8ToGbk;

const std::string kQuery = utf8ToGbk(
    "{\"data\":{\"businessType\":\"01101\",\"officeId\":\"01\",\"officeName\":\"结算处\",\"operatorId\":\"0001\","
    "\"operatorName\":\"收费员\",\"orgId\":\"A1\"},\"orgId\":\"A1\",\"transType\":\"ec.query\"}");

class VoucherModes : public ::testing::Test {
protected:
    void SetUp() override {
        core::mutableSettingsForTesting() = core::TSettings();
        core::mutableSettingsForTesting().VoucherAddress = "http://voucher:8080/ec";
        core::LastHid() = "A1";
    }
    void TearDown() override {
        core::mutableSettingsForTesting() = core::TSettings();
        core::LastHid().clear();
    }
    sim::LibraryDouble install(const char* built) {
        return sim::LibraryDouble::install(built, root.native("c/windows/system32/libNationECCode.so"));
    }
    std::string call(VoucherMode mode) { return NationEcCall(loader, op, mode); }

    test::TempRoot root;
    test::FixedClock clock{test::localTimePoint(2024, 3, 7, 9, 5, 1, 42)};
    VoucherLibraryLoader loader;
    ui::ScriptedOperator op;
};

TEST_F(VoucherModes, ScannedCodeSendsTheExactRequestAndInsertsItIntoTheAnswer) {
    const sim::LibraryDouble library = install(VUSK_VOUCHER_DOUBLE_1002);
    library.answer({.entry = "NationEcTrans", .text = "0", .out = "{\"code\":0,\"data\":{\"idNo\":\"X\"},\"message\":\"ok\"}"});
    EXPECT_EQ(call(VoucherMode::ScannedCode),
              "0^^{\"code\":0,\"data\":{\"idNo\":\"X\",\"ext1\":" + kQuery + "},\"message\":\"ok\"}");
    const auto calls = library.calls("NationEcTrans");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text(0), "http://voucher:8080/ec");
    EXPECT_EQ(calls[0].text(1), kQuery);
    EXPECT_EQ(core::settings().VoucherOrgId, "A1") << "the fallback stays until the next load";
    ASSERT_EQ(op.shown().size(), 2u);
    EXPECT_EQ(op.shown()[0].kind(), "busy-cursor");
}

TEST_F(VoucherModes, TerminalQrCarriesOutBizNoAndAnEmptyOrgIdWhenThereIsNoInstitution) {
    const sim::LibraryDouble library = install(VUSK_VOUCHER_DOUBLE_1002);
    library.answer({.entry = "NationEcTrans", .text = "-3", .out = "{\"code\":3},\"MESSAGE\":\"x\"}"});
    const std::string reply = call(VoucherMode::TerminalQr);
    const std::string request = *library.calls("NationEcTrans").at(0).text(1);
    EXPECT_NE(request.find("\"outBizNo\":\"A1000120240307090501042\""), std::string::npos) << request;
    EXPECT_TRUE(request.ends_with("\"orgId\":\"A1\",\"transType\":\"cn.nhsa.qrcode.get\"}")) << request;
    EXPECT_EQ(reply, "-3^^{\"code\":3,\"ext1\":" + request + "},\"message\":\"x\"}") << "a failed code passes on";

    core::LastHid().clear();
    core::mutableSettingsForTesting().VoucherOrgId.clear();
    call(VoucherMode::TerminalQr);
    const std::string second = *library.calls("NationEcTrans").at(1).text(1);
    EXPECT_NE(second.find("\"outBizNo\":\"000120240307090501042\""), std::string::npos) << second;
    EXPECT_NE(second.find("\"orgId\":\"\"},\"orgId\":\"\""), std::string::npos) << second;
}

TEST_F(VoucherModes, FaceScanChecksAGrantedAuthorisationWithTheSameOutBizNo) {
    const sim::LibraryDouble library = install(VUSK_VOUCHER_DOUBLE_1002);
    library.answer({.entry = "NationEcTrans", .call = 1, .text = "0", .out = "{\"code\":0,\"data\":{\"authNo\":\"N\"}}"});
    library.answer({.entry = "NationEcTrans", .call = 2, .text = "0",
                    .out = "{\"code\":0,\"data\":{\"idNo\":\"X\"},\"message\":\"ok\"}"});
    const std::string reply = call(VoucherMode::TerminalFace);
    const auto calls = library.calls("NationEcTrans");
    ASSERT_EQ(calls.size(), 2u);
    const std::string first = *calls[0].text(1), second = *calls[1].text(1);
    EXPECT_NE(first.find("\"outBizNo\":\"A1000120240307090501042\""), std::string::npos) << first;
    EXPECT_TRUE(first.ends_with("\"transType\":\"cn.nhsa.ec.auth\"}")) << first;
    EXPECT_NE(second.find("\"outBizNo\":\"A1000120240307090501042\",\"authNo\":\"N\","), std::string::npos) << second;
    EXPECT_TRUE(second.ends_with("\"transType\":\"cn.nhsa.auth.check\"}")) << second;
    EXPECT_EQ(reply, "0^^{\"code\":0,\"data\":{\"idNo\":\"X\",\"ext1\":" + second + "},\"message\":\"ok\"}");
}

TEST_F(VoucherModes, FaceScanRefusalsAndUnreadableAnswersMakeNoSecondCall) {
    struct Case {
        std::string code, answer, reply;
    };
    const Case cases[] = {
        {"0", "{\"code\":2000,\"message\":\"m\"}", "-2000^^" + utf8ToGbk("医保电子凭证请求超时[2000]")},
        {"0", "{\"code\":5,\"message\":\"busy\"}", "-5^^busy[5]"},
        {"-9", "not json", "-9^^not json"},  // passed on as it came
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const sim::LibraryDouble library = install(VUSK_VOUCHER_DOUBLE_1002);
        library.answer({.entry = "NationEcTrans", .text = c.code, .out = c.answer});
        EXPECT_EQ(call(VoucherMode::TerminalFace), c.reply);
        EXPECT_EQ(library.calls("NationEcTrans").size(), 1u);
    }
}

TEST_F(VoucherModes, MissingLibraryEntryOrResultGiveTheirCodes) {
    EXPECT_EQ(call(VoucherMode::ScannedCode), "-8^^" + utf8ToGbk("NationECCode.dll不存在"));
    {
        const sim::LibraryDouble library = install(VUSK_VOUCHER_DOUBLE_NO_VERSION);
        library.answer({.entry = "NationEcTrans", .call = 1, .text = "0", .out = std::string(1024, 'z'), .nul = false});
        // A null code is the code the library gave: empty, with its answer and no box.
        library.answer({.entry = "NationEcTrans", .call = 2, .text = std::nullopt, .out = "{}"});
        EXPECT_EQ(call(VoucherMode::ScannedCode), "-10^^" + voucherNetworkFailureText());
        ASSERT_EQ(op.shown().size(), 3u) << "busy cursor shown, the box, busy cursor closed";
        const auto& box = std::get<ui::MessageBoxRequest>(op.shown()[1].request);
        EXPECT_EQ(box.text, voucherNetworkFailureText() + "\r" + utf8ToGbk("NationEcTrans的返回信息超过1023字节"));
        EXPECT_EQ(box.caption, utf8ToGbk("提示"));
        EXPECT_EQ(box.icon, ui::Icon::Information);
        EXPECT_EQ(call(VoucherMode::ScannedCode), "^^{}");
        EXPECT_EQ(op.shown().size(), 5u) << "only the busy cursor";
    }
    const sim::LibraryDouble noEntry = install(VUSK_VOUCHER_DOUBLE_NO_ENTRY);
    EXPECT_EQ(call(VoucherMode::ScannedCode), "-7^^" + utf8ToGbk("函数NationEcTrans不存在"));
    EXPECT_EQ(loader.keptLoads(), 1u) << "a 1.0.0.1 library stays even without its entry";
    EXPECT_EQ(op.shown().size(), 5u) << "no box or cursor for -8 and -7";
}

TEST_F(VoucherModes, Version1001StaysLoadedOthersAreFreedAfterEachCall) {
    struct Case {
        const char* built;
        int secondSinceLoad;
        size_t kept;
    };
    const Case cases[] = {{VUSK_VOUCHER_DOUBLE_1002, 1, 0}, {VUSK_VOUCHER_DOUBLE_NO_VERSION, 1, 0},
                          {VUSK_VOUCHER_DOUBLE_1001, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        test::TempRoot own;  // a file kept loaded is never written over
        VoucherLibraryLoader fresh;
        const sim::LibraryDouble library =
            sim::LibraryDouble::install(c.built, own.native("c/windows/system32/libNationECCode.so"));
        library.answer({.entry = "NationEcTrans", .text = "0", .out = "{}"});
        NationEcCall(fresh, op, VoucherMode::ScannedCode);
        NationEcCall(fresh, op, VoucherMode::ScannedCode);
        EXPECT_EQ(library.calls("NationEcTrans").at(1).sinceLoad, c.secondSinceLoad);
        EXPECT_EQ(fresh.keptLoads(), c.kept);
    }
}

TEST_F(VoucherModes, HostileSettingsAndAuthorisationNumbersAreEscaped) {
    core::mutableSettingsForTesting().VoucherOrgId = "A1\",\"transType\":\"evil";
    const sim::LibraryDouble library = install(VUSK_VOUCHER_DOUBLE_1002);
    library.answer({.entry = "NationEcTrans", .call = 1, .text = "0",
                    .out = "{\"code\":0,\"data\":{\"authNo\":\"N\\\",\\\"orgId\\\":\\\"x\"}}"});
    call(VoucherMode::TerminalFace);
    const std::string second = *library.calls("NationEcTrans").at(1).text(1);
    EXPECT_NE(second.find("\"authNo\":\"N\\\",\\\"orgId\\\":\\\"x\""), std::string::npos) << second;
    EXPECT_NE(second.find("\"orgId\":\"A1\\\",\\\"transType\\\":\\\"evil\""), std::string::npos) << second;
    EXPECT_TRUE(second.ends_with(",\"transType\":\"cn.nhsa.auth.check\"}")) << second;
}

TEST_F(VoucherModes, TheTraceShowsRequestAndAnswerWithTheTokenMasked) {
    core::mutableSettingsForTesting().TraceSwitch = true;
    test::FakeVoucherLibrary fake;
    fake.replies = {{"0", "{\"code\":0,\"data\":{\"ecToken\":\"BEARER\",\"idNo\":\"X\"},\"message\":\"ok\"}"}};
    const std::string reply = NationEcCall(fake, op, VoucherMode::ScannedCode);
    EXPECT_NE(reply.find("BEARER"), std::string::npos) << "the answer itself keeps the token";
    const std::string trace = test::readFile(platform::toNativePath("d:\\ReadCard\\202403vusk.txt"));
    EXPECT_NE(trace.find(kQuery + "\r\n"), std::string::npos) << gbkToUtf8(trace);
    EXPECT_NE(trace.find("\t{\"code\":0,\"data\":{\"ecToken\":\"***\",\"idNo\":\"X\"},\"message\":\"ok\"}\r\n"),
              std::string::npos)
        << gbkToUtf8(trace);
    EXPECT_EQ(trace.find("BEARER"), std::string::npos);
}

TEST_F(VoucherModes, ScanSocialCardQrAnswersTheCodeAsEnteredOrTheAbandonText) {
    op.setScript("scan: \" 123 \"\nscan: \"  \"\nscan: cancel\n");
    EXPECT_EQ(ScanSocialCardQr(op), "0^^ 123 ");
    EXPECT_EQ(ScanSocialCardQr(op), "-1^^" + utf8ToGbk("放弃电子社保卡扫码"));
    EXPECT_EQ(ScanSocialCardQr(op), "-1^^" + utf8ToGbk("放弃电子社保卡扫码"));
    EXPECT_EQ(std::get<ui::CodeEntryRequest>(op.shown()[0].request).caption, utf8ToGbk("电子社保卡扫码"));
}

}  // namespace
}  // namespace vusk::identification
