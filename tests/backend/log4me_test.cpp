/*
 * Checks the host's day-file log through its public calls: startup reads log4me.ini in the host
 * folder, LogError and LogInfo append lines, shutdown closes the session. The fixture redirects
 * the host folder to a temporary directory and replaces the clock, so file names, time stamps and
 * reloads follow from the numbers in each test. A test writes the ini before Log4meStartup, logs,
 * moves the clock where needed and compares the bytes of the day file.
 */
#include "backend/log4me.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/clock_fixture.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// A host folder of its own and a clock the test moves by hand.
class Log4meTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = root_.path() / "host";
        fs::create_directories(host_);
        // The folder is handed over with its trailing slash, as in the other test that sets it.
        setLog4meHostFolderForTesting(host_.string() + "/");
        setNow(test::localTimePoint(2023, 8, 16, 10, 20, 30, 456));
    }
    void TearDown() override {
        // Shutdown can still write a stop line, so it comes while the test folder and the test
        // clock are in place. The clock is reset last because its function points into this
        // fixture.
        Log4meShutdown();
        setLog4meHostFolderForTesting("");
        platform::setClockForTesting({});
    }
    void setNow(Clock::time_point t) {
        now_ = t;
        // The function reads now_ at every call, which is why advance() only has to change the
        // member.
        platform::setClockForTesting([this] { return now_; });
    }
    void advance(std::chrono::milliseconds by) { now_ += by; }
    void writeIni(const std::string& text) { test::writeFile(host_ / "log4me.ini", text); }
    fs::path dayFile(const std::string& day, const std::string& folder = "logs") const {
        return host_ / folder / (day + ".log");
    }

    test::TempRoot root_;
    fs::path host_;
    Clock::time_point now_;
};

TEST_F(Log4meTest, WithoutIniNothingIsCreated) {
    Log4meStartup();
    LogError("e");
    LogInfo("i");
    Log4meShutdown();
    // Counts the entries of the host folder: neither a log folder nor a file may appear.
    EXPECT_EQ(std::distance(fs::directory_iterator(host_), fs::directory_iterator()), 0);
}

TEST_F(Log4meTest, SectionOnlyWritesStartAndStopLinesUnderLogs) {
    writeIni("[log4me]\r\n");
    Log4meStartup();
    advance(std::chrono::milliseconds(10));
    // The blank after the second escape also ends it; a letter b there would be read as another
    // hex digit.
    LogError("\xd6\xd0 body");  // bytes as they are (GBK)
    Log4meShutdown();

    const fs::path file = dayFile("2023-08-16");
    // With no path and no level in the ini, the folder is logs and both kinds of line are written.
    // "info " is padded to the width of "error". The clock moved by 10 ms once, so 30.456 becomes
    // 30.466 for the last two lines.
    EXPECT_EQ(test::readFile(file),
              "----" + file.string() + "----\r\n"
              "10:20:30.456 info :log4me:application starting....\r\n"
              "10:20:30.466 error:\xd6\xd0 body\r\n"
              "10:20:30.466 info :log4me:application stoping....\r\n");

    // A second load appends to the existing day file without a second header.
    Log4meStartup();
    const std::string text = test::readFile(file);
    EXPECT_EQ(text.find("----"), 0u);
    // The header takes 4 + path + 4 + 2 characters, so the search starts just behind it and would
    // find a second header.
    EXPECT_EQ(text.find("----", 10 + file.string().size()), std::string::npos);
    EXPECT_TRUE(text.ends_with("starting....\r\n"));
}

// Upper and lower case level names both work. An empty level writes nothing, unlike a missing one,
// which lets both kinds through.
TEST_F(Log4meTest, LevelDecidesWhichLinesAreWritten) {
    struct Case {
        const char* level;
        bool errorLines;
        bool infoLines;
    } cases[] = {
        {"debug", true, true}, {"INFO", true, true}, {"ERROR", true, false},
        {"warn", false, false}, {"", false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // A folder per case keeps the lines of one level out of the next check.
        const std::string folder = "case" + std::to_string(n++);
        writeIni("[log4me]\r\npath=" + folder + "\r\nlevel=" + c.level + "\r\n");
        Log4meStartup();
        LogError("an error");
        LogInfo("an info");
        Log4meShutdown();
        const fs::path file = dayFile("2023-08-16", folder);
        // The file comes into being with its first line, so a level that lets nothing through
        // leaves no file.
        ASSERT_EQ(fs::exists(file), c.errorLines || c.infoLines);
        const std::string text = test::readFile(file);
        EXPECT_EQ(text.find("error:an error") != std::string::npos, c.errorLines);
        EXPECT_EQ(text.find("info :an info") != std::string::npos, c.infoLines);
        // The start line is an info line and follows the info level.
        EXPECT_EQ(text.find("starting") != std::string::npos, c.infoLines);
    }
}

TEST_F(Log4meTest, NestedPathWithBackslashes) {
    writeIni("[log4me]\r\npath=a\\b\r\n");
    Log4meStartup();
    // Startup alone is enough to create the folders, since the default level writes the start
    // line.
    EXPECT_TRUE(fs::exists(host_ / "a" / "b" / "2023-08-16.log"));
}

// The host folder is native (UTF-8), log4me.ini's path GBK: the folder is made
// under its UTF-8 name and the header, like every line, is GBK.
TEST_F(Log4meTest, ChineseHostFolderAndPathEachKeepTheirEncoding) {
    const fs::path host = root_.path() / "医院系统";
    fs::create_directories(host);
    setLog4meHostFolderForTesting(host.string() + "/");
    // The whole ini is converted, so the path value reaches the reader as GBK bytes. Level error
    // keeps start and stop lines out of the comparison below.
    test::writeFile(host / "log4me.ini", platform::utf8ToGbk("[log4me]\r\npath=日志\\错误\r\nlevel=error\r\n"));
    Log4meStartup();
    LogError(platform::utf8ToGbk("中文"));

    const fs::path file = host / "日志" / "错误" / "2023-08-16.log";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(test::readFile(file),
              platform::utf8ToGbk("----" + file.string() + "----\r\n10:20:30.456 error:中文\r\n"));
}

TEST_F(Log4meTest, MidnightSwitchesToANewDayFile) {
    writeIni("[log4me]\r\nlevel=error\r\n");
    setNow(test::localTimePoint(2023, 8, 16, 23, 59, 59, 900));
    Log4meStartup();
    LogError("before");
    // 23:59:59.900 plus 200 ms is 00:00:00.100 on the 17th; the next line must open that day's
    // file with a header of its own.
    advance(std::chrono::milliseconds(200));
    LogError("after");

    const fs::path first = dayFile("2023-08-16"), second = dayFile("2023-08-17");
    EXPECT_EQ(test::readFile(first), "----" + first.string() + "----\r\n23:59:59.900 error:before\r\n");
    EXPECT_EQ(test::readFile(second), "----" + second.string() + "----\r\n00:00:00.100 error:after\r\n");
}

TEST_F(Log4meTest, LevelChangeIsReadAfterMoreThanASecondAndThatLineStillGoesOut) {
    writeIni("[log4me]\r\nlevel=info\r\n");
    Log4meStartup();
    writeIni("[log4me]\r\nlevel=error\r\n");
    advance(std::chrono::milliseconds(900));
    LogInfo("one");  // within the second: no reload yet
    // Now 1100 ms after startup, past the one-second mark. The line that triggers the reload is
    // still judged by the old level; the new one holds from the line after it.
    advance(std::chrono::milliseconds(200));
    LogInfo("two");  // reloads, then writes this line anyway
    LogInfo("three");
    LogError("four");

    const std::string text = test::readFile(dayFile("2023-08-16"));
    EXPECT_NE(text.find("info :one"), std::string::npos);
    EXPECT_NE(text.find("info :two"), std::string::npos);
    EXPECT_EQ(text.find("three"), std::string::npos);
    EXPECT_NE(text.find("error:four"), std::string::npos);
}

TEST_F(Log4meTest, UnwritableFolderFailsTheLineButNotTheLoad) {
    // A regular file stands where the first folder of the path should be, so the folder cannot be
    // created. Startup and shutdown must swallow that failure, while a log call reports it as
    // Error.
    test::writeFile(host_ / "blocked", "a file where the folder should be");
    writeIni("[log4me]\r\npath=blocked\\logs\r\nlevel=debug\r\n");
    EXPECT_NO_THROW(Log4meStartup());
    EXPECT_THROW(LogError("x"), Error);
    EXPECT_NO_THROW(Log4meShutdown());
}

}  // namespace
}  // namespace vusk::backend
