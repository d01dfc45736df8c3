// Whole roads through libvusk.so, loaded as a host loads it, against the
// simulator on loopback: an I2 treatment query reaching the back end, a J10
// upload of a real file, a visit recorded by D1 and E1 whose F1 produces
// one audit post, and the face checks of a J1.
#include <dlfcn.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "doubles/double_script.h"
#include "interceptor/intercept.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "platform/winpath.h"
#include "library/invoke_fixture.h"
#include "simulator.h"
#include "support/settings_file.h"
#include "support/temp_root.h"
#include "support/working_folder.h"
#include "wire_text.h"

namespace {

using vusk::platform::gbkToUtf8;
using vusk::platform::utf8ToGbk;

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        invoke_ = vusk::test::loadInvoke();
        ASSERT_TRUE(invoke_) << dlerror();
        setenv("VUSK_HOSTNAME", "localhost", 1);
        sim_.start();
        using vusk::core::TSettings;
        vusk::test::writeSetting(&TSettings::CardTradeAddress, sim_.wsdlUrl());
        vusk::test::writeSetting(&TSettings::LogFolder, "c:\\logs");
        vusk::test::writeSetting(&TSettings::LogMode, "2");
        vusk::test::writeSetting(&TSettings::MonitorSwitch, "true");
        vusk::test::writeSetting(&TSettings::MonitorAddress, sim_.baseUrl() + "/his/realcheck/audit");
    }
    void TearDown() override { setenv("VUSK_HOSTNAME", "localhost", 1); }

    std::string call(const std::string& biztype, const std::string& indata, const std::string& hid = "H4401060001") {
        return vusk::test::invokeBizbuss(invoke_, biztype, indata, hid);
    }

    std::string logText() { return vusk::test::transactionLogText("c:\\logs\\H4401060001"); }

    vusk::test::TempRoot root_;
    vusk::test::WorkingFolder folder_{root_.path()};  // the credential dialog's list.file
    vusk::sim::Simulator sim_;
    vusk::test::Invoke invoke_ = nullptr;
};

TEST_F(EndToEndTest, I2ReachesTheBackEndAndComesBackDecodedWithBothLogRecords) {
    const std::string reply = utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>I1</APP><ErrCode>0</ErrCode>"
        "</HEAD><MSG><HEAD><RYXM>张三</RYXM></HEAD><DETAIL><XZDM>310</XZDM></DETAIL></MSG></DATA>");
    sim_.service<vusk::sim::SbizBackEnd>().setReply("I1", reply);
    const std::string indata = utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>I1</APP></HEAD>"
        "<MSG><HEAD><SFZH>440106198002150071</SFZH><RYXM>张三</RYXM></HEAD></MSG></DATA>");

    EXPECT_EQ(call("I2", indata), reply);

    auto calls = sim_.service<vusk::sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg1, "I1");
    EXPECT_EQ(utf8ToGbk(calls[0].arg3), indata) << "the request goes out unchanged";
    std::string log = logText();
    EXPECT_NE(log.find("医疗机构交易申请\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("医疗机构交易返回\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("交易码:        I1"), std::string::npos) << log;
}

TEST_F(EndToEndTest, I2WhoseAnswerHoldsNoWholeReplyAnswersTheBackEndErrorReply) {
    const std::string stream = vusk::sim::zlibCompress(utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP><ErrCode>0</ErrCode></HEAD>"
        "<MSG><HEAD><RYXM>张三</RYXM></HEAD></MSG></DATA>"));
    struct Case {
        const char* what;
        std::string returnText;
        const char* reason;
    } cases[] = {
        {"empty return", "", "解压失败:no data"},
        {"no Base64 in it", "*** ???", "解压失败:no data"},
        {"stream cut short", vusk::sim::base64Encode(stream.substr(0, stream.size() / 2)),
         "解压失败:the stream ends before its end"},
        {"checksum missing", vusk::sim::base64Encode(stream.substr(0, stream.size() - 4)),
         "解压失败:the stream ends before its end"},
        {"no reply message", vusk::sim::base64Encode(vusk::sim::zlibCompress("<html>busy</html>")),
         "中心应答不是业务报文"},
    };
    const std::string indata = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP></HEAD></DATA>";
    for (const Case& c : cases) {
        sim_.service<vusk::sim::SbizBackEnd>().setReturn("I1", c.returnText);
        EXPECT_EQ(gbkToUtf8(call("I2", indata)),
                  std::string("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>V1.0</VER><APP>I1</APP>"
                              "<WorkDate>20111103</WorkDate><Reserve></Reserve><ErrCode>-1</ErrCode><ErrDetail>"
                              "中心通讯失败，请检查网络是否连接！") +
                      c.reason + "</ErrDetail></HEAD></DATA>")
            << c.what;
    }
}

// A lead byte at the end of the institution code must not pair with the
// separator after it and move the log out of the institution's folder.
TEST_F(EndToEndTest, AnInstitutionCodeEndingInALeadByteLogsInItsOwnFolder) {
    call("J4", "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>J4</APP></HEAD></DATA>", "H1\x81");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.native("c/logs")))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root_.native("c/logs")));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].substr(0, 4), "H1_/") << files[0];
}

// A FIFO where the settings file should be once hung every call.
TEST_F(EndToEndTest, ASettingsFileThatIsAFifoLeavesTheCallOnItsDefaults) {
    const std::filesystem::path ini = root_.native("c/windows/system32/vusk.ini");
    std::filesystem::remove(ini);
    ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0);
    const std::string reply =
        call("J4", "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>J4</APP></HEAD></DATA>");
    EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << reply;
    EXPECT_EQ(std::filesystem::status(ini).type(), std::filesystem::file_type::fifo);
}

TEST_F(EndToEndTest, J10UploadsARealFileAndAnswersItsAddress) {
    std::filesystem::path file = root_.path() / "scan.pdf";
    vusk::test::writeFile(file, "%PDF-1.4 scanned form");
    const std::string indata = utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J10</APP></HEAD><MSG><HEAD>"
        "<POSTURL>" + sim_.baseUrl() + "/upload</POSTURL><FILENAME>" + file.string() +
        "</FILENAME><NAME>报告</NAME></HEAD></MSG></DATA>");

    std::string reply = gbkToUtf8(call("J10", indata));

    auto uploads = sim_.service<vusk::sim::UploadService>().uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].content, "%PDF-1.4 scanned form");
    EXPECT_EQ(uploads[0].filename, "scan.pdf");
    EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<URL>" + uploads[0].url + "</URL>"), std::string::npos) << reply;
}

// A FIFO named as the file to upload once hung the call for good.
TEST_F(EndToEndTest, J10OfAFifoAnswersTheFailureWithoutWaiting) {
    std::filesystem::path fifo = root_.path() / "scan.pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string indata = utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J10</APP></HEAD><MSG><HEAD>"
        "<POSTURL>" + sim_.baseUrl() + "/upload</POSTURL><FILENAME>" + fifo.string() +
        "</FILENAME><NAME>x</NAME></HEAD></MSG></DATA>");
    const std::string reply = gbkToUtf8(call("J10", indata));
    EXPECT_NE(reply.find("<ErrCode>-1</ErrCode>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("Not a regular file"), std::string::npos) << reply;
    EXPECT_TRUE(sim_.service<vusk::sim::UploadService>().uploads().empty());
}

TEST_F(EndToEndTest, RecordedVisitGivesOneAuditPostAndAnEmptyF1Reply) {
    // D1 and E1 reach the store through Intercept, which no route serves.
    vusk::core::LoadSettings();
    ASSERT_TRUE(vusk::core::settings().MonitorSwitch);
    const std::string d1 = utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>D1</APP></HEAD><MSG><HEAD>"
        "<YYLSH>MZ001</YYLSH><SFZH>440106198002150071</SFZH><RYXM>李四</RYXM><MZZYBZ>0</MZZYBZ>"
        "<YLLB>11</YLLB><RYRQ>20240305143000</RYRQ><KSDM>12</KSDM><YSDM>D07</YSDM><BZBM>A01</BZBM>"
        "</HEAD></MSG></DATA>");
    const std::string d1Reply =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><ErrCode>0</ErrCode></HEAD>"
        "<MSG><HEAD><YBLSH>YB9001</YBLSH></HEAD></MSG></DATA>";
    const std::string e1 =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>E1</APP></HEAD><MSG><HEAD>"
        "<YYLSH>MZ001</YYLSH><YBLSH>YB9001</YBLSH></HEAD>"
        "<DETAIL><XMBJ>1</XMBJ><YBXMDM>X01</YBXMDM><FYDJ>12.5</FYDJ><FYSL>2</FYSL><FYJE>25</FYJE></DETAIL>"
        "</MSG></DATA>";
    const std::string ok = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><ErrCode>0</ErrCode></HEAD></DATA>";
    std::string reply = d1Reply, message;
    ASSERT_EQ(vusk::interceptor::Intercept("H4401060001", "D1", "127.0.0.1", d1, reply, message), 1) << message;
    reply = ok;
    ASSERT_EQ(vusk::interceptor::Intercept("H4401060001", "E1", "127.0.0.1", e1, reply, message), 1);

    const std::string f1 =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>F1</APP></HEAD><MSG><HEAD>"
        "<YYLSH>MZ001</YYLSH><YBLSH>YB9001</YBLSH></HEAD></MSG></DATA>";
    EXPECT_EQ(call("F1", f1), "");

    auto posts = sim_.service<vusk::sim::MonitoringService>().audits();
    ASSERT_EQ(posts.size(), 1u);
    const std::string& body = posts[0].body;
    EXPECT_EQ(body.rfind("{\"public_type\":\"audit\",\"auth_token\":\"ZKW\",\"content\":{\"sex\":\"男\"", 0), 0u)
        << body;
    EXPECT_NE(body.find("\"patient_name\":\"李四\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"advice_details\":[{\"hospital_code\":\"X01\",\"deliver_way\":\"\",\"amount\":\"25\","),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("\"price\":\"12.5\",\"item_tag\":\"2\"}]"), std::string::npos) << body;
    EXPECT_NE(body.find("\"org_code\":\"H4401060001\"}"), std::string::npos) << body;
    EXPECT_EQ(logText().find("F1"), std::string::npos) << "F1 writes no log record";
}

// The only J8 of this program: the card driver, once found, stays loaded for
// the process, as a host's static import does.
TEST_F(EndToEndTest, J8ReadsTheCardThroughTheDriverInTheSystemFolder) {
    const auto driver = vusk::sim::LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE,
                                                           root_.native("c/windows/system32/libSSCardDriver.so"));
    driver.answer({.entry = "iReadCardBas",
                   .code = 0,
                   .out = utf8ToGbk("440100|44010619800215004X|C1|ID9|张三|R|3.00|20200101|20300101|T|D|")});
    const auto script = root_.native("operator.txt");
    vusk::test::writeFile(script, "");
    setenv("VUSK_OPERATOR_SCRIPT", script.c_str(), 1);
    const std::string reply = gbkToUtf8(call("J8",
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J8</APP></HEAD>"
        "<MSG><HEAD><PWD>1</PWD></HEAD></MSG></DATA>"));
    unsetenv("VUSK_OPERATOR_SCRIPT");
    EXPECT_NE(reply.find("<ErrCode>0</ErrCode></HEAD><MSG><HEAD><SBKID>ID9|3.00|440100|R|</SBKID><SBKH>C1</SBKH>"
                         "<FKRQ>20200101</FKRQ><SFZH>44010619800215004X</SFZH><RYXM>张三</RYXM>"),
              std::string::npos)
        << reply;
    EXPECT_EQ(driver.calls("iReadCardBas").size(), 1u);
}

// Both face checks of a J1 through the exported invoke, as an unattended host
// runs them: the operator script and the camera pictures named by the
// environment, the four face services of the simulator, the real waits.
// Before the identity exports' test: the credential preset that ReadIdentityA
// leaves stays in the library for the process.
TEST_F(EndToEndTest, FaceChecksOfJ1ThroughTheExport) {
    using vusk::core::TSettings;
    vusk::test::writeSetting(&TSettings::TokenServiceAddress, sim_.baseUrl());
    vusk::test::writeSetting(&TSettings::PcFaceCheckSwitch, "true");
    vusk::test::writeSetting(&TSettings::FaceCheckSwitch, "true");
    vusk::test::writeSetting(&TSettings::FaceServiceAddress, sim_.baseUrl() + vusk::sim::FaceService::kSendMessagePath);
    vusk::test::writeSetting(&TSettings::FaceQueryAddress, sim_.baseUrl() + vusk::sim::FaceService::kQueryPath);
    const auto pictures = root_.native("pictures");
    std::filesystem::create_directories(pictures);
    vusk::test::writeFile(pictures / "desk.bmp", vusk::platform::encodeBmp(vusk::platform::RgbImage(640, 480)));
    // A typed identity number is read for an infant only: one born 60 days ago.
    const std::time_t born = std::time(nullptr) - 60 * 24 * 3600;
    char birth[16];
    std::strftime(birth, sizeof birth, "%Y%m%d", std::localtime(&born));
    const std::string certNo = std::string("440106") + birth + "0026";
    // The camera matches; the remote check is pending once, then passes.
    sim_.service<vusk::sim::FaceService>().setVerdict(certNo, {.pass = true, .pendingPolls = 1});
    const auto script = root_.native("operator.txt");
    vusk::test::writeFile(script, "credential: 6 \"" + certNo + "\" \"张三\"\ncamera: snap\nmessage: ok\n"
                                  "input: keep\nmessage: ok\n");
    const auto log = root_.native("operator.log");
    setenv("VUSK_OPERATOR_SCRIPT", script.c_str(), 1);
    setenv("VUSK_OPERATOR_LOG", log.c_str(), 1);
    setenv("VUSK_CAMERA_PICTURES", pictures.c_str(), 1);
    const std::string reply = gbkToUtf8(call("J1",
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J1</APP>"
        "<WorkDate>20240630</WorkDate></HEAD><MSG><HEAD><PWD>1</PWD></HEAD></MSG></DATA>"));
    unsetenv("VUSK_CAMERA_PICTURES");
    unsetenv("VUSK_OPERATOR_LOG");
    unsetenv("VUSK_OPERATOR_SCRIPT");

    EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << reply;
    auto& face = sim_.service<vusk::sim::FaceService>();
    ASSERT_EQ(face.detections().size(), 1u);
    EXPECT_EQ(face.detections()[0].certNo, certNo);
    EXPECT_EQ(face.detections()[0].picture.size(), 509850u);
    ASSERT_EQ(face.authRequests().size(), 1u);
    EXPECT_EQ(gbkToUtf8(face.authRequests()[0].innerText),
              "{\"id\": \"000001\",\"name\": \"张三\",\"certno\": \"" + certNo + "\",\"content\": \"\"}");
    const auto queries = face.queries();
    ASSERT_EQ(queries.size(), 3u);  // passed today?, pending, passed
    EXPECT_EQ(queries[1].result, 0);
    EXPECT_EQ(queries[2].result, 1);
    const std::string lines = vusk::test::readFile(log);
    EXPECT_NE(lines.find("\"kind\":\"camera\",\"request\":{\"devices\":[\"desk\"],\"progress\":[\"1、获取图像\","
                         "\"2、读卡扫码\",\"3、图像转换\",\"4、认证请求\",\"5、认证完成\"]},\"answer\":\"snap\"}"),
              std::string::npos)
        << lines;
}

// The identity and voucher exports at the C boundary: ReadIdentityA with
// preset 0 in test mode (the card answer from zq2.TXT, no driver), the token
// from vusk-sim; null pointers; the voucher library missing.
TEST_F(EndToEndTest, IdentityAndVoucherExportsAnswerThroughTheHostsBuffer) {
    static void* handle = dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    using ReadIdentityA = void (*)(const char*, int, int, char*);
    using ReadIdentity = void (*)(const char*, int, char*);
    using NationECCodeInvoke = void (*)(const char*, char*);
    const auto readIdentityA = reinterpret_cast<ReadIdentityA>(dlsym(handle, "ReadIdentityA"));
    const auto readIdentity = reinterpret_cast<ReadIdentity>(dlsym(handle, "ReadIdentity"));
    const auto nationEcCode = reinterpret_cast<NationECCodeInvoke>(dlsym(handle, "NationECCode_invoke"));
    ASSERT_TRUE(readIdentityA && readIdentity && nationEcCode);

    using vusk::core::TSettings;
    vusk::test::writeSetting(&TSettings::TestMode, vusk::core::kTestModeAccessCode);
    vusk::test::writeSetting(&TSettings::TokenServiceAddress, sim_.baseUrl());
    vusk::test::writeFile(root_.native("c/windows/system32/zq2.TXT"),
                          utf8ToGbk("440100|44010619800215004X|C1|ID9|张三|R|3.00|20200101|20300101|T|D|"));
    const auto script = root_.native("operator.txt");
    vusk::test::writeFile(script, "");  // the test-mode warning is answered OK
    setenv("VUSK_OPERATOR_SCRIPT", script.c_str(), 1);
    std::string buffer(65536, '\xCC');
    readIdentityA("H4401060001", 0, 0, buffer.data());
    const std::string answer = gbkToUtf8(buffer.substr(0, buffer.find('\0')));
    EXPECT_TRUE(answer.starts_with("{\"result\":{")) << answer;
    EXPECT_NE(answer.find("\"RYXM\": \"张三\""), std::string::npos) << answer;
    const std::string token = vusk::sim::TokenService::tokenFor("H4401060001", "44010619800215004X", "2");
    EXPECT_NE(answer.find("\"Token\":\"" + token + "\",\r\"WorkDate\""), std::string::npos) << answer;

    // With the host's buffer size set, an answer too long for it is replaced
    // by the identity failure answer, and nothing passes the buffer's end.
    const std::size_t small = answer.size() / 2;
    vusk::test::writeSetting(&TSettings::ReplyBufferBytes, std::to_string(small));
    std::string guarded = std::string(small, 'x') + std::string(256, '\xCC');
    readIdentityA("H4401060001", 0, 0, guarded.data());
    EXPECT_EQ(guarded.substr(small), std::string(256, '\xCC'));
    const std::string replaced = gbkToUtf8(guarded.substr(0, guarded.find('\0')));
    EXPECT_TRUE(replaced.starts_with("{\"result\":{")) << replaced;
    EXPECT_NE(replaced.find("\"ErrDetail\": \"应答需要" + std::to_string(utf8ToGbk(answer).size() + 1)), std::string::npos)
        << replaced;
    vusk::test::writeSetting(&TSettings::ReplyBufferBytes, "0");

    readIdentity("H4401060001", 0, nullptr);  // nowhere to write: nothing happens
    readIdentity(nullptr, 0, buffer.data());
    EXPECT_NE(gbkToUtf8(buffer.substr(0, buffer.find('\0'))).find("\"ErrDetail\": \"医疗机构代码不能为空\""),
              std::string::npos);
    unsetenv("VUSK_OPERATOR_SCRIPT");

    nationEcCode("{}", buffer.data());
    EXPECT_EQ(gbkToUtf8(buffer.substr(0, buffer.find('\0'))), "-8^^NationECCode.dll不存在");
    vusk::test::writeSetting(&TSettings::ReplyBufferBytes, "20");
    guarded = std::string(20, 'x') + std::string(16, '\xCC');
    nationEcCode("{}", guarded.data());  // not even "-1^^" and the reason fits: the empty answer
    EXPECT_EQ(guarded, std::string("\0   ", 4) + std::string(16, 'x') + std::string(16, '\xCC'));
    nationEcCode(nullptr, nullptr);
}

}  // namespace
