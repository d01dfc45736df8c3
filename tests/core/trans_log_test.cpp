#include "core/trans_log.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <cerrno>
#include <filesystem>
#include <regex>

#include "core/card_trace.h"
#include "support/clock_fixture.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"
#include "support/temp_root.h"

namespace vusk::core {
namespace {

namespace fs = std::filesystem;
using platform::utf8ToGbk;

// Every file under a folder, as paths relative to it.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

class TransLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSettings& s = mutableSettingsForTesting();
        s = TSettings();
        s.LogFolder = "c:\\logs";
    }
    fs::path logs() const { return root_.native("c/logs"); }

    test::TempRoot root_;
    test::FixedClock clock_{test::localTimePoint(2024, 3, 7, 9, 5, 3, 40)};
};

TEST_F(TransLogTest, ModeMinusOneWritesNothing) {
    mutableSettingsForTesting().LogMode = "-1";
    SaveTransLog("090503040", "0", "H001", "10.0.0.1", "J1", "<x/>", platform::nowDateTime());
    EXPECT_FALSE(fs::exists(logs()));
}

TEST_F(TransLogTest, RecordLinesOfARequestAndAReply) {
    const platform::TDateTime now = platform::nowDateTime();
    const platform::TDateTime start = now - (125.9 / 86400.0);  // 2 min 5.9 s earlier
    const std::string request = formatTransLogRecord("090503040", "0", "J1", "<a>\r\nb</a>", start, now);
    EXPECT_EQ(request, utf8ToGbk("\r\n\r\n医疗机构交易申请\r\n"
                                 "通讯时间:      09:05:03\r\n"
                                 "交易码:        J1\r\n"
                                 "交易序号:      090503040\r\n"
                                 "交易发起:    \r\n"
                                 "<a>\r\nb</a>"));
    const std::string reply = formatTransLogRecord("090503040", "1", "J1", "<r/>", start, now);
    EXPECT_EQ(reply, utf8ToGbk("\r\n\r\n医疗机构交易返回\r\n"
                               "通讯时间:      09:05:03\r\n"
                               "交易码:        J1\r\n"
                               "交易序号:      090503040\r\n"
                               "交易返回:    \r\n"
                               "运行时间:      125\r\n"
                               "<r/>"));
}

TEST_F(TransLogTest, FileLayoutByMode) {
    struct Case {
        const char* mode;
        std::vector<std::string> files;
        const char* emptyFolder;  // made although no file goes there, or nullptr
    };
    const Case cases[] = {
        {"0", {"H001/10.0.0.1/20240307/J1-090503040.txt"}, nullptr},
        {"1", {"H001/10.0.0.1/20240307.txt"}, nullptr},
        {"2", {"H001/20240307.txt"}, nullptr},
        {"9", {"H001J1-20240307.txt"}, "H001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fs::remove_all(logs());
        mutableSettingsForTesting().LogMode = c.mode;
        SaveTransLog("090503040", "0", "H001|73915284|6", "10.0.0.1", "J1", "<req/>", platform::nowDateTime());
        SaveTransLog("090503040", "1", "H001|73915284|6", "10.0.0.1", "J1", "<rep/>", platform::nowDateTime());
        EXPECT_EQ(filesUnder(logs()), c.files);
        if (c.emptyFolder) {
            EXPECT_TRUE(fs::is_directory(logs() / c.emptyFolder));
        }
        const std::string content = test::readFile(logs() / c.files.front());
        // The reply is appended after the request, one blank line apart.
        EXPECT_NE(content.find("<req/>\r\n\r\n" + utf8ToGbk("医疗机构交易返回")), std::string::npos);
        EXPECT_EQ(content.substr(content.size() - 6), "<rep/>");
    }
}

TEST_F(TransLogTest, NamesFromTheRequestCannotLeaveTheLogRoot) {
    mutableSettingsForTesting().LogMode = "0";
    SaveTransLog("..\\..", "0", "..\\..\\evil/x", "../c:\x01", "J1/..\\a:b", "<req/>", platform::nowDateTime());
    const std::vector<std::string> files = filesUnder(root_.path());
    const std::vector<std::string> expected = {
        "c/logs/____evil_x/__c__/20240307/J1___a_b-___.txt",
        "locks/saveLog.lock",
    };
    EXPECT_EQ(files, expected);
}

TEST(SafeLogNameComponent, LeavesNoPieceThatCouldActAsASeparatorOrAFolderName) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"H4401", "H4401"},
        {utf8ToGbk("医院"), utf8ToGbk("医院")},
        {"H1\x81", "H1_"},           // a lead byte at the end would pair with the separator after it
        {"H1\x81\x20x", "H1_ x"},     // a lead byte before a byte that is no trail byte
        {"\x81\x5c", "_"},           // a character whose trail byte is "\"
        {"a\x81\x5c" "b", "_"},
        {"\x81\x2f", "__"},          // 0x2F is no trail byte: the lead byte and "/" go one by one
        {".", "_"},
        {"..", "_"},
        {"...", "_."},
        {"", "_"},
        {"a\\b/c:d", "a_b_c_d"},
        {std::string("a\0b", 3), "a_b"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeLogNameComponent(c.in), c.out) << c.in;
}

TEST_F(TransLogTest, FolderThatCannotBeMadeRaisesTheError) {
    mutableSettingsForTesting().LogMode = "2";
    test::writeFile(logs(), "a file where the folder should be");
    try {
        SaveTransLog("1", "0", "H001", "10.0.0.1", "J1", "<req/>", platform::nowDateTime());
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("c:\\logs\\H001"), std::string::npos) << e.what();
    }
}

TEST_F(TransLogTest, FullDiskRaisesTheWriteErrorAndAddsNothing) {
    mutableSettingsForTesting().LogMode = "2";
    SaveTransLog("1", "0", "H001", "10.0.0.1", "J1", "<first/>", platform::nowDateTime());
    const std::string before = test::readFile(logs() / "H001" / "20240307.txt");
    platform::failNthFileOperation(1, ENOSPC);
    try {
        SaveTransLog("1", "1", "H001", "10.0.0.1", "J1", "<second/>", platform::nowDateTime());
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Write error on \"c:\\logs\\H001\\20240307.txt\". No space left on device");
    }
    EXPECT_EQ(test::readFile(logs() / "H001" / "20240307.txt"), before);
}

// A disk that fills up in the middle of a record: a small tmpfs in a mount
// namespace of the child's own where the machine allows it, else a file-size
// limit, which cuts a write short the same way.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder);
        if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0) {
            tmpfs_ = true;
            return;
        }
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        rlimit limit{64 * 1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Room again for the records after the failure.
    void makeRoom() {
        if (tmpfs_) {
            fs::remove(folder_ / "ballast");
        } else {
            rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    // On tmpfs, a file that takes the space the log may not have.
    void fillWithBallast(std::size_t bytes) {
        if (tmpfs_) test::writeFile(folder_ / "ballast", std::string(bytes, 'b'));
    }
    bool tmpfs() const { return tmpfs_; }

private:
    fs::path folder_;
    bool tmpfs_ = false;
};

TEST_F(TransLogTest, ADiskThatFillsUpInsideARecordLeavesNoTornRecord) {
    const fs::path disk = root_.path() / "small-disk";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SmallDisk small(disk);
        small.fillWithBallast(32 * 1024);
        mutableSettingsForTesting().LogMode = "2";
        mutableSettingsForTesting().LogFolder = disk.string();
        const fs::path file = disk / "H001" / "20240307.txt";
        std::string expected;
        int code = 0;
        for (int i = 0;; ++i) {
            const std::string text(3000, static_cast<char>('A' + i % 20));
            const std::string record = formatTransLogRecord("1", "0", "J1", text, 0, platform::nowDateTime());
            try {
                SaveTransLog("1", "0", "H001", "10.0.0.1", "J1", text, platform::nowDateTime());
                expected += record;
            } catch (const Error&) {
                if (test::readFile(file) != expected) code = 2;  // torn record left behind
                break;
            }
            if (i == 100) {
                code = 3;  // the disk never filled
                break;
            }
        }
        small.makeRoom();
        const std::string last(100, 'z');
        SaveTransLog("1", "0", "H001", "10.0.0.1", "J1", last, platform::nowDateTime());
        expected += formatTransLogRecord("1", "0", "J1", last, 0, platform::nowDateTime());
        if (code == 0 && test::readFile(file) != expected) code = 4;  // a later record is out of place
        std::fprintf(stderr, "small disk: %s\n", small.tmpfs() ? "tmpfs" : "file-size limit");
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: torn record, 3: disk never full, 4: later record out of place";
}

TEST_F(TransLogTest, TwoProcessesWritingAtOnceLeaveWholeRecords) {
    mutableSettingsForTesting().LogMode = "2";
    constexpr int kRecords = 4;
    constexpr std::size_t kTextSize = 256 * 1024;  // many write calls per record
    auto writeRecords = [&](char fill) {
        for (int i = 0; i < kRecords; ++i)
            SaveTransLog("1", "0", "H001", "10.0.0.1", "J1", std::string(kTextSize, fill), platform::nowDateTime());
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            writeRecords('B');
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    writeRecords('A');
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string content = test::readFile(logs() / "H001" / "20240307.txt");
    // Each record's text must stand in one piece: count the unbroken runs.
    int runsA = 0, runsB = 0;
    for (std::size_t i = 0; i < content.size();) {
        const char c = content[i];
        std::size_t j = i;
        while (j < content.size() && content[j] == c) ++j;
        if (c == 'A' || c == 'B') {
            EXPECT_EQ(j - i, kTextSize) << "broken record at " << i;
            (c == 'A' ? runsA : runsB)++;
        }
        i = j;
    }
    EXPECT_EQ(runsA, kRecords);
    EXPECT_EQ(runsB, kRecords);
}

TEST_F(TransLogTest, CardTraceWritesOnlyWhenSwitchedOnAndSwallowsFailures) {
    mutableSettingsForTesting().TraceSwitch = false;
    fs::create_directories(root_.native("d"));
    WriteCardTrace("off");
    EXPECT_FALSE(fs::exists(root_.native("d/ReadCard")));

    mutableSettingsForTesting().TraceSwitch = true;
    TraceCard("first");
    WriteCardTrace(utf8ToGbk("读卡\t成功"));
    EXPECT_EQ(test::readFile(root_.native("d/ReadCard/202403vusk.txt")),
              "20240307 9:05:03\tfirst\r\n20240307 9:05:03\t" + utf8ToGbk("读卡\t成功") + "\r\n");

    // A trace folder that cannot be made: nothing is written and nothing is reported.
    fs::remove_all(root_.native("d"));
    test::writeFile(root_.native("d/ReadCard"), "not a folder");
    EXPECT_NO_THROW(WriteCardTrace("lost"));
    EXPECT_EQ(test::readFile(root_.native("d/ReadCard")), "not a folder");
}

}  // namespace
}  // namespace vusk::core
