// The identity business types J0, J1, J21 and J100 and the identity and
// voucher exports' roads, through the invoke road in process (settings load,
// envelope, dispatcher, handlers, records) with the real vendor bindings over
// the shared-library doubles in each test's own system folder, and vusk-sim
// for the token service and the back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/process_state.h"
#include "core/settings.h"
#include "doubles/double_script.h"
#include "identification/read_identity.h"
#include "identification/voucher_export.h"
#include "json/reader.h"
#include "library/invoke_core.h"
#include "library/services.h"
#include "platform/encoding.h"
#include "platform/winpath.h"
#include "simulator.h"
#include "support/clock_fixture.h"
#include "support/settings_file.h"
#include "support/temp_root.h"
#include "support/working_folder.h"
#include "ui/current_operator.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk {
namespace {

using platform::gbkToUtf8;
using platform::utf8ToGbk;

constexpr char kHid[] = "H4401060001|KEY";
// A local card (home region 440100) whose holder is female, born 1980-02-15.
const std::string kCard =
    utf8ToGbk("440100|44010619800215004X|C1234567|ID99|张三|RESET|3.00|20200101|20300101|T1|D1|");
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

std::string request(const std::string& app, const std::string& pwd, const std::string& workDate = "20240630") {
    return kDeclaration + "<DATA><HEAD><VER>1.0</VER><APP>" + app + "</APP>" +
           (workDate.empty() ? "" : "<WorkDate>" + workDate + "</WorkDate>") +
           "<Reserve>R0</Reserve></HEAD><MSG><HEAD><PWD>" + pwd + "</PWD></HEAD></MSG></DATA>";
}

class IdentityRoad : public ::testing::Test {
protected:
    void SetUp() override {
        sim.start();
        core::LoadSettings();  // a complete settings file first
        test::writeSetting(&core::TSettings::TokenServiceAddress, sim.baseUrl());
        test::writeSetting(&core::TSettings::CardTradeAddress, sim.wsdlUrl());
        ui::setOperatorForTesting(op);
        core::CardTypePreset() = -1;  // item 1, confirmed at once
    }
    void TearDown() override {
        library::unloadVendorLibraries();
        ui::setOperatorForTesting(nullptr);
        core::CardTypePreset() = 0;
    }

    sim::LibraryDouble installDriver() {
        return sim::LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE, root.native("c/windows/system32/libSSCardDriver.so"));
    }
    sim::LibraryDouble installVoucher(const char* built = VUSK_VOUCHER_DOUBLE_1001) {
        return sim::LibraryDouble::install(built, root.native("c/windows/system32/libNationECCode.so"));
    }
    std::string invoke(const std::string& biztype, const std::string& indata) {
        return library::invokeRequest("{functionname:'bizbuss',params:{hid:'" + std::string(kHid) + "',biztype:'" +
                                      biztype + "',ip:'127.0.0.1',indata:'" + indata + "'}}")
            .reply;
    }
    std::string readIdentity(int flag) {
        return identification::ReadIdentity(library::processServices(), kHid, flag);
    }
    std::vector<sim::TokenRequest> tokenRequests() { return sim.service<sim::TokenService>().requests(); }
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : op->shown())
            if (const auto* box = std::get_if<ui::MessageBoxRequest>(&shown.request)) texts.push_back(gbkToUtf8(box->text));
        return texts;
    }
    std::string token(const std::string& certNo, const std::string& readType) {
        return sim::TokenService::tokenFor("H4401060001", certNo, readType);
    }

    test::TempRoot root;
    test::WorkingFolder folder{root.path()};  // the credential dialog's list.file
    test::FixedClock clock{test::localTimePoint(2024, 6, 30, 10, 0, 0)};
    sim::Simulator sim;
    std::shared_ptr<ui::ScriptedOperator> op = std::make_shared<ui::ScriptedOperator>();
};

const std::string kCardFields = utf8ToGbk(
    "<MSG><HEAD><DKLX>1</DKLX><SBKID>ID99|3.00|440100|RESET|</SBKID><SBKH>C1234567</SBKH><FKRQ>20200101</FKRQ>"
    "<SFZH>44010619800215004X</SFZH><RYXM>张三</RYXM><RYXB>2</RYXB><CSRQ>19800215</CSRQ><TCDQDM>440100</TCDQDM>"
    "</HEAD></MSG></DATA>");

TEST_F(IdentityRoad, J1CarriesTheTokenBeforeWorkDateAndJ21IsTheSameWithoutIt) {
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    const std::string head = kDeclaration + "<DATA><HEAD><VER>1.0</VER><APP>J1</APP>";
    const std::string tail = "<WorkDate>20240630</WorkDate><Reserve>" + std::string(kHid) +
                             "</Reserve><ErrCode>0</ErrCode></HEAD>" + kCardFields;

    EXPECT_EQ(invoke("J1", request("J1", "1")),
              head + "<Token>" + token("44010619800215004X", "2") + "</Token>" + tail);
    EXPECT_EQ(invoke("J21", request("J1", "1")), head + tail);
    EXPECT_EQ(test::readFile(root.path() / "list.file"), "0\r\n");
    ASSERT_EQ(tokenRequests().size(), 1u) << "J21 asks for no token";
    // The institution key after the bar stays with us; Reserve keeps it.
    EXPECT_EQ(tokenRequests()[0].fixmedinsCode, "H4401060001");
    EXPECT_TRUE(driver.calls("iVerifyPIN").empty());
}

TEST_F(IdentityRoad, OnlyPwdZeroAsksForThePinAndAFailedReadStillGetsATokenElement) {
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    for (const char* pwd : {"00", " 0", "", "1"}) {
        EXPECT_NE(invoke("J21", request("J1", pwd)).find("<ErrCode>0</ErrCode>"), std::string::npos) << pwd;
    }
    EXPECT_TRUE(driver.calls("iVerifyPIN").empty());
    invoke("J21", request("J1", "0"));
    EXPECT_EQ(driver.calls("iVerifyPIN").size(), 1u);

    core::CardTypePreset() = 0;  // the dialog waits; the used-up script cancels it
    EXPECT_EQ(invoke("J1", request("J1", "1")),
              kDeclaration + utf8ToGbk("<DATA><HEAD><VER>1.0</VER><APP>J1</APP><Token></Token><WorkDate>20240630"
                                       "</WorkDate><Reserve>R0</Reserve><ErrCode>-1</ErrCode><ErrDetail>用户放弃"
                                       "</ErrDetail></HEAD></DATA>"));
    ASSERT_EQ(tokenRequests().size(), 1u) << "asked with the request's Reserve, no card type or number";
    EXPECT_EQ(tokenRequests()[0].fixmedinsCode, "R0");
    EXPECT_EQ(tokenRequests()[0].certNo, "");
    EXPECT_EQ(tokenRequests()[0].readType, "2");
    // Without WorkDate there is nowhere to put the token.
    EXPECT_EQ(invoke("J1", request("J1", "1", "")).find("<Token>"), std::string::npos);
}

TEST_F(IdentityRoad, AnUnreadableIssueDateIsTodayAndAMissingBirthDateComesFromTheNumber) {
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas",
                   .code = 0,
                   .out = utf8ToGbk("440100|44010619800215004X|C1|ID9|张三|R|3.00|2020-01-01|20300101|T|D|")});
    const std::string reply = invoke("J21", request("J1", "1"));
    EXPECT_NE(reply.find("<FKRQ>20240630</FKRQ>"), std::string::npos) << gbkToUtf8(reply);
    EXPECT_NE(reply.find("<CSRQ>19800215</CSRQ>"), std::string::npos) << gbkToUtf8(reply);
}

TEST_F(IdentityRoad, J0AnswersTheDataPacketAndSendsTheI1Query) {
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    const std::string packet = invoke("J0", request("J0", "0"));
    EXPECT_TRUE(packet.starts_with("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"));
    const std::string tokenText = token("44010619800215004X", "2");
    EXPECT_NE(packet.find(utf8ToGbk("<ROW SHBZH=\"ID99|3.00|440100|RESET|\" ICKH=\"C1234567\" RYXM=\"张三\" "
                                    "RYXB=\"女\" CSRQ=\"19800215\" SFZH=\"44010619800215004X\" GZDW=\"\" MXBBZ=\"0\"")),
              std::string::npos)
        << gbkToUtf8(packet);
    EXPECT_NE(packet.find("RENPAG3=\"" + tokenText + "\" SSDQ=\"ID99|3.\""), std::string::npos);
    EXPECT_NE(packet.find("CHAR2=\"1\" CHAR3=\"440100\" CHAR4=\"\""), std::string::npos);

    const auto calls = sim.service<sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg1, "I1");
    EXPECT_EQ(calls[0].arg0, kHid);
    EXPECT_EQ(utf8ToGbk(calls[0].arg3),
              kDeclaration + "<DATA><HEAD><VER>1.0</VER><APP>J0</APP><WorkDate>20240630</WorkDate><ErrCode>0</ErrCode>"
                             "</HEAD>" +
                  utf8ToGbk("<MSG><HEAD><DKLX>1</DKLX><SBKID>ID99|3.00|440100|RESET|</SBKID><SBKH>C1234567</SBKH>"
                            "<FKRQ>20200101</FKRQ><SFZH>44010619800215004X</SFZH><RYXM>张三</RYXM><RYXB>2</RYXB>"
                            "<CSRQ>19800215</CSRQ><JYRQ>20240630100000</JYRQ><MZZYBZ>0</MZZYBZ><ZHCXBZ>0</ZHCXBZ>"
                            "<TCDQDM>440100</TCDQDM></HEAD></MSG></DATA>"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(IdentityRoad, J0AfterACancelOrAFailedFaceCheckIsAFailedRead) {
    core::CardTypePreset() = 0;  // cancelled by the used-up script
    const std::string cancelled = invoke("J0", request("J0", "0"));
    EXPECT_NE(cancelled.find(utf8ToGbk("<ROW SHBZH=\"\" ICKH=\"\" RYXM=\"\" RYXB=\"男\" CSRQ=\"18991230\" SFZH=\"\"")),
              std::string::npos);
    EXPECT_EQ(boxes(), std::vector<std::string>{"用户放弃"});

    // The remote face check refuses the person: no card data, a box, no query.
    core::CardTypePreset() = -1;
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    test::writeSetting(&core::TSettings::FaceCheckSwitch, "true");
    test::writeSetting(&core::TSettings::FaceServiceAddress, sim.baseUrl() + "/webSocket/appiminterface/sendMessage");
    test::writeSetting(&core::TSettings::FaceQueryAddress, sim.baseUrl() + "/queryFaceDetectionResult");
    sim.service<sim::FaceService>().setVerdict("44010619800215004X", {.pass = false});
    op->setScript("input: keep\n");  // the face-service user id
    const std::string refused = invoke("J0", request("J0", "0"));
    EXPECT_NE(refused.find("<ROW SHBZH=\"\" ICKH=\"\""), std::string::npos) << gbkToUtf8(refused);
    const std::vector<std::string> shown = boxes();
    // The remote check's own box, then J0's for the refused read.
    EXPECT_EQ(shown, (std::vector<std::string>{"用户放弃", "实名认证失败", "实名认证失败"}));
    EXPECT_TRUE(sim.service<sim::SbizBackEnd>().calls().empty()) << "no treatment query after a failed read";
}

TEST_F(IdentityRoad, ReadIdentityAnswersJsonWithTheTokenAfterTheTreatmentQuery) {
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    const std::string answer = readIdentity(1);
    const auto value = json::parse(answer);
    ASSERT_TRUE(value) << gbkToUtf8(answer);
    const json::Value& result = *value->find("result");
    EXPECT_EQ(result.find("MSG")->find("HEAD")->textOf("RYXM"), utf8ToGbk("张三"));
    EXPECT_EQ(result.find("HEAD")->textOf("Token"), token("44010619800215004X", "2"));
    EXPECT_NE(answer.find("\",\r\"WorkDate\": \"20111103\""), std::string::npos);
    EXPECT_EQ(core::LastHid(), kHid);

    // The I1 query went out before the token request.
    std::vector<std::string> paths;
    for (const sim::SimRequest& r : sim.requests())
        if (r.method == "POST") paths.push_back(r.path);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/RemoteFacedeBean/RemoteFacedeBeanService");
    EXPECT_EQ(paths[1], sim::TokenService::kPath);
}

TEST_F(IdentityRoad, ReadIdentityAfterACancelAndThePresetKeptForLaterDialogs) {
    core::CardTypePreset() = 0;
    const std::string cancelled = readIdentity(1);
    const auto value = json::parse(cancelled);
    ASSERT_TRUE(value) << gbkToUtf8(cancelled);
    const json::Value& head = *value->find("result")->find("HEAD");
    EXPECT_EQ(head.textOf("ErrDetail"), utf8ToGbk("用户放弃"));
    EXPECT_EQ(head.textOf("Token"), "");
    EXPECT_EQ(value->find("result")->find("MSG"), nullptr) << "no business fields";
    EXPECT_TRUE(tokenRequests().empty());
    EXPECT_TRUE(sim.service<sim::SbizBackEnd>().calls().empty());

    // ReadIdentityA's preset 0 stays for every later dialog, plain ReadIdentity included.
    identification::presetCredentialChoice(0);
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    for (int i = 0; i < 2; ++i) EXPECT_NE(readIdentity(0).find("44010619800215004X"), std::string::npos);
    EXPECT_EQ(driver.calls("iReadCardBas").size(), 2u);
}

TEST_F(IdentityRoad, EachCardTypeAsksForItsReadType) {
    // A typed identity number (item 6): card type 3, read type 1.
    core::CardTypePreset() = 0;
    op->setScript("credential: 6 \"110101202401011234\" \"王五\"\n");
    EXPECT_NE(readIdentity(0).find(utf8ToGbk("王五")), std::string::npos);
    // The scanned voucher (item 3): card type 5, read type 3.
    const sim::LibraryDouble voucher = installVoucher();
    voucher.answer({.entry = "NationEcTrans",
                    .text = "0",
                    .out = utf8ToGbk("{\"code\":0,\"data\":{\"idNo\":\"44010619800215004X\",\"userName\":\"张三\","
                                     "\"ecToken\":\"ET1\",\"insuOrg\":\"440100\"},\"message\":\"ok\"}")});
    core::CardTypePreset() = 2;
    EXPECT_NE(readIdentity(0).find("\"DKLX\": \"5\""), std::string::npos);
    // The social-security card (item 1): card type 1, read type 2.
    core::CardTypePreset() = -1;
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    readIdentity(0);

    const auto requests = tokenRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].certNo, "110101202401011234");
    EXPECT_EQ(requests[0].readType, "1");
    EXPECT_EQ(requests[1].readType, "3");
    EXPECT_EQ(requests[2].readType, "2");
}

TEST_F(IdentityRoad, TheTerminalFaceScanReadsWithoutThePinCheckAskedFor) {
    test::writeSetting(&core::TSettings::TraceSwitch, "true");
    const sim::LibraryDouble voucher = installVoucher();
    voucher.answer({.entry = "NationEcTrans", .out = "{\"code\":5,\"message\":\"busy\"}"});
    const std::string pinLine = utf8ToGbk("输入参数:密码验证\t");
    for (const auto& [preset, pinText] : {std::pair{2, "需要输入密码"}, {4, "不需要输入密码"}}) {
        SCOPED_TRACE(preset);
        core::CardTypePreset() = preset;  // item 3, the scanned voucher; item 5, the face scan
        invoke("J21", request("J1", "0"));
        const std::string trace = test::readFile(platform::toNativePath("d:\\ReadCard\\202406vusk.txt"));
        const std::size_t last = trace.rfind(pinLine);
        ASSERT_NE(last, std::string::npos) << gbkToUtf8(trace);
        const std::string expected = utf8ToGbk(pinText) + "\r\n";
        EXPECT_EQ(trace.substr(last + pinLine.size(), expected.size()), expected);
    }
}

TEST_F(IdentityRoad, ANullVoucherCodeFailsTheDialogsReadWithoutABox) {
    const sim::LibraryDouble voucher = installVoucher();
    voucher.answer({.entry = "NationEcTrans", .out = "{\"code\":0,\"data\":{\"idNo\":\"X\"},\"message\":\"ok\"}"});
    core::CardTypePreset() = 2;  // the scanned voucher
    const std::string reply = invoke("J21", request("J1", "1"));
    EXPECT_NE(reply.find(utf8ToGbk("<ErrCode>-1</ErrCode><ErrDetail>[]不是有效的结果码</ErrDetail>")), std::string::npos)
        << gbkToUtf8(reply);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(IdentityRoad, VoucherExportAndJ100) {
    test::writeSetting(&core::TSettings::TraceSwitch, "true");
    const auto answer = [](const std::string& input) {
        return identification::NationEcCodeAnswer(library::processServices(), input);
    };
    EXPECT_EQ(answer("{}"), utf8ToGbk("-8^^NationECCode.dll不存在"));
    EXPECT_EQ(invoke("J100", "{}"), utf8ToGbk("NationECCode.dll不存在"));
    {
        const sim::LibraryDouble noEntry = installVoucher(VUSK_VOUCHER_DOUBLE_NO_ENTRY);
        EXPECT_EQ(answer("{}"), utf8ToGbk("-7^^函数NationEcTrans不存在"));
    }
    const sim::LibraryDouble voucher = installVoucher();  // "1.0.0.1": freed all the same
    voucher.answer({.entry = "NationEcTrans", .call = 1, .text = "-3", .out = "{\"code\":3,\"x\":\"a^^b\"}"});
    voucher.answer({.entry = "NationEcTrans", .call = 2, .text = "0", .out = "{\"code\":0}"});
    voucher.answer({.entry = "NationEcTrans", .call = 3, .out = "{\"code\":0}"});  // a null code pointer
    voucher.answer({.entry = "NationEcTrans", .call = 4, .text = "0", .out = std::string(1024, 'x'), .nul = false});
    EXPECT_EQ(invoke("J100", "{\"q\":1}"), "{\"code\":3,\"x\":\"a^^b\"}");  // only the first ^^ separates
    EXPECT_EQ(answer("{\"q\":2}"), "0^^{\"code\":0}");
    const std::string network = utf8ToGbk("-10^^医保电子凭证网络不通，请查看c:\\windows\\system32(或syswow64)\\vusk.ini中"
                                          "[医保电子凭证->请求地址]配置");
    EXPECT_EQ(answer("{}"), "^^{\"code\":0}") << "a null code reads as an empty one";
    EXPECT_EQ(answer("{}"), network);
    EXPECT_EQ(boxes().size(), 1u) << "a box for the failed call only";

    const auto calls = voucher.calls("NationEcTrans");
    ASSERT_EQ(calls.size(), 4u);
    for (const auto& call : calls) EXPECT_EQ(call.sinceLoad, 1) << "loaded and freed for each call";
    EXPECT_EQ(calls[0].text(1), "{\"q\":1}");
    const std::string trace = test::readFile(platform::toNativePath("d:\\ReadCard\\202406vusk.txt"));
    EXPECT_NE(trace.find("{\"q\":2}"), std::string::npos);
    EXPECT_NE(trace.find("{\"code\":0}"), std::string::npos);
}

}  // namespace
}  // namespace vusk
