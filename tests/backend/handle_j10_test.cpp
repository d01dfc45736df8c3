#include "backend/handle_j10.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "backend/loopback_server.h"
#include "core/settings.h"
#include "json/reader.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/services_fixture.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

using messages::TJ10InBean;
using messages::TJ10OutBean;

std::string indataFor(const std::string& postUrl, const std::string& fileName) {
    TJ10InBean request;
    request.HEAD = {"1.0", "J10", "20230816", "r", "", "carried over"};
    request.MSG.HEAD = {"H001", postUrl, fileName, platform::utf8ToGbk("报告.pdf")};
    return messages::BeanToXml(request);
}

TJ10OutBean readReply(const std::string& xml) {
    TJ10OutBean reply;
    messages::XmlToBean(xml, reply);
    return reply;
}

class HandleJ10Test : public ::testing::Test {
protected:
    HandleJ10Test()
        : server_([](httplib::Server& s) {
              s.Post("/stored", [](const httplib::Request& req, httplib::Response& res) {
                  const bool complete = req.has_file("file") && req.has_file("fileName");
                  res.set_content(complete ? R"({"code":"200","data":"http://files/a.pdf"})" : "{}",
                                  "application/json");
              });
              s.Post("/rejected", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(R"({"code":"500","error":"文件\"过大\"","data":"ignored"})", "application/json");
              });
              s.Post("/garbage", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content("<html>oops</html>", "text/html");
              });
          }) {
        test::writeFile(root_.native("d/scan/a.pdf"), "%PDF-1.4 body");
    }
    void handle(const std::string& postUrl, const std::string& fileName, std::string& reply) {
        HandleJ10(test::callOf(envelope_, "J10", indataFor(postUrl, fileName)), services_.services, reply);
    }

    test::TempRoot root_;
    test::LoopbackServer server_;
    test::TestServices services_;
    const json::Value envelope_ = json::Value::object();
};

TEST_F(HandleJ10Test, StoredFileAnswersItsUrl) {
    std::string reply;
    handle(server_.url("/stored"), "D:\\scan\\a.pdf", reply);
    const TJ10OutBean out = readReply(reply);
    EXPECT_EQ(out.HEAD.ErrCode, "0");
    EXPECT_EQ(out.HEAD.APP, "J10");
    EXPECT_EQ(out.HEAD.VER, "1.0");
    EXPECT_EQ(out.HEAD.WorkDate, "20230816");
    EXPECT_EQ(out.HEAD.Reserve, "r");
    EXPECT_EQ(out.HEAD.ErrDetail, "carried over");
    EXPECT_EQ(out.MSG.HEAD.URL, "http://files/a.pdf");
}

TEST_F(HandleJ10Test, FailuresAnswerMinusOneWithTheReason) {
    test::RefusingPort refusing;
    ASSERT_EQ(mkfifo(root_.native("d/scan/pipe").c_str(), 0644), 0);
    test::writeFile(root_.native("d/scan/big.pdf"), std::string(65, 'x'));
    core::mutableSettingsForTesting().UploadFileMaxBytes = 64;
    struct Case {
        const char* what;
        std::string url, file;
        std::string detailContains;
    } cases[] = {
        {"service's error", server_.url("/rejected"), "D:\\scan\\a.pdf", platform::utf8ToGbk("文件\"过大\"")},
        {"missing file", server_.url("/stored"), "D:\\scan\\none.pdf", "D:\\scan\\none.pdf"},
        {"unreachable", refusing.url("/x"), "D:\\scan\\a.pdf", ""},
        // Once a 0-byte reply: the host is told what came back.
        {"answer that is no JSON", server_.url("/garbage"), "D:\\scan\\a.pdf",
         platform::utf8ToGbk("上传服务的应答不是JSON对象:<html>oops</html>")},
        // Once a hung call, and a read until memory ran out: only regular files go.
        {"FIFO", server_.url("/stored"), "D:\\scan\\pipe", "Not a regular file"},
        {"device", server_.url("/stored"), "/dev/zero", "Not a regular file"},
        {"over the size setting", server_.url("/stored"), "D:\\scan\\big.pdf",
         "File too large (the upload takes 64 bytes at most)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reply;
        handle(c.url, c.file, reply);
        const TJ10OutBean out = readReply(reply);
        EXPECT_EQ(out.HEAD.ErrCode, "-1");
        EXPECT_EQ(out.MSG.HEAD.URL, "");
        EXPECT_FALSE(out.HEAD.ErrDetail.empty());
        EXPECT_NE(out.HEAD.ErrDetail.find(c.detailContains), std::string::npos) << out.HEAD.ErrDetail;
    }
    core::mutableSettingsForTesting() = core::TSettings();
}

}  // namespace
}  // namespace vusk::backend
