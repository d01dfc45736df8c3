#include "core/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "core/client_authenticity.h"
#include "core/face_key_default.h"
#include "core/seed_and_bussid.h"
#include "core/versions.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/settings_file.h"
#include "support/temp_root.h"

namespace vusk::core {
namespace {

using platform::utf8ToGbk;

const char kIni[] = "C:\\windows\\system32\\vusk.ini";

using test::readSetting;
using test::writeSetting;

TEST(LoadSettings, NewFileReceivesEveryKeyWithItsDefaultSectionBySection) {
    test::TempRoot root;
    LoadSettings();
    const TSettings& s = settings();
    EXPECT_EQ(s.SettingsPath, kIni);
    EXPECT_FALSE(s.TraceSwitch);
    EXPECT_EQ(s.TradeAddress, "http://ybtrade.local:7001/RemoteFacedeBean/RemoteFacedeBeanService?WSDL");
    EXPECT_EQ(s.CardTradeAddress, "http://ybcard.local:7001/RemoteFacedeBean/RemoteFacedeBeanService?WSDL");
    EXPECT_EQ(s.AuthSystemAddress, "http://ybauth.local:8080/pelm_mis_outland/outland/biz");
    EXPECT_EQ(s.MonitorAddress, "http://ybmonitor.local:8088/his/realcheck/audit");
    EXPECT_EQ(s.LogFolder, "c:\\logs");
    EXPECT_EQ(s.LogMode, "-1");
    EXPECT_FALSE(s.TestMode);
    EXPECT_EQ(s.InstitutionKey, "73915284|6");
    EXPECT_EQ(s.VoucherOrgId, "");
    EXPECT_EQ(s.VoucherDeptName, utf8ToGbk("结算处"));
    EXPECT_EQ(s.VoucherOperatorName, utf8ToGbk("收费员"));
    EXPECT_EQ(s.TokenServiceAddress, "http://ybtoken-new.local/1.0.0/hsa-mbs-ReadCardAuthService-setReadType");
    EXPECT_TRUE(s.TreatmentDialogSwitch);
    EXPECT_EQ(s.ClaimPageAddress, "http://ybonestop.local:8102");
    EXPECT_EQ(s.FaceQueryAddress, "http://ybonestop.local:8487/queryFaceDetectionResult");
    EXPECT_EQ(s.HomeRegionCode, "440100");
    EXPECT_EQ(s.ServiceNamespace, "http://facade.frontendsettle.qorvan.com/");
    EXPECT_EQ(s.FacePublicKey, kDefaultFacePublicKeyBody);
    EXPECT_EQ(s.MonitorAuthToken, "ZKW");

    // What was written: the appended path stays in memory, the empty key is there.
    EXPECT_EQ(readSetting(&TSettings::TokenServiceAddress), "http://ybtoken-new.local");
    EXPECT_EQ(readSetting(&TSettings::VoucherOrgId), "");
    EXPECT_EQ(readSetting(&TSettings::TestMode), "1");
    EXPECT_EQ(readSetting(&TSettings::TreatmentDialogSwitch), "true");
    EXPECT_EQ(readSetting(&TSettings::LogMode), "-1");

    const std::string file = platform::gbkToUtf8(test::readFile(root.native("c/windows/system32/vusk.ini")));
    const char* sections[] = {"[读卡调试模式]", "[医保交易地址]", "[医保读卡]", "[鉴权系统地址]", "[医保监控]",
                              "[医保交易日志]", "[读卡测试串]", "[医疗机构信息]", "[医保电子凭证]", "[一站式结算]"};
    std::size_t last = 0;
    for (const char* section : sections) {
        const std::size_t at = file.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        EXPECT_GE(at, last) << section;
        EXPECT_EQ(file.find(section, at + 1), std::string::npos) << section << " appears twice";
        last = at;
    }
}

// Files written by the settings load as it stood when it read the file once
// per key: a new file, a partial one (comments, blank lines, LF ends, a key
// spelt in other letter case, quotes, a repeated section, a last line without
// its end) and one with blank, empty and "="-less keys. The load must leave
// the same bytes, and a second load must change nothing.
TEST(LoadSettings, DefaultsAreWrittenBackByteForByte) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "new.expected.ini"},
        {"partial.ini", "partial.expected.ini"},
        {"blanks.ini", "blanks.expected.ini"},
    };
    const std::filesystem::path fixtures = VUSK_SETTINGS_FIXTURES;
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(expected);
        test::TempRoot root;
        const auto file = root.native("c/windows/system32/vusk.ini");
        if (input) test::writeFile(file, test::readFile(fixtures / input));
        LoadSettings();
        EXPECT_EQ(test::readFile(file), test::readFile(fixtures / expected));
        LoadSettings();
        EXPECT_EQ(test::readFile(file), test::readFile(fixtures / expected));
    }
}

struct SwitchCase {
    bool TSettings::*field;
    const char* stored;  // nullptr: key missing
    bool expectedOn;
    const char* expectedInFile;
};

TEST(LoadSettings, SwitchRules) {
    const SwitchCase cases[] = {
        {&TSettings::TraceSwitch, "True", false, "True"},
        {&TSettings::TraceSwitch, "true", true, "true"},
        {&TSettings::TraceSwitch, nullptr, false, "false"},
        {&TSettings::TreatmentDialogSwitch, nullptr, true, "true"},
        {&TSettings::TreatmentDialogSwitch, "TRUE", true, "TRUE"},
        {&TSettings::TreatmentDialogSwitch, "yes", false, "yes"},
        {&TSettings::MonitorSwitch, " true ", true, "true"},
        {&TSettings::MonitorSwitch, "TRUE", false, "TRUE"},
        {&TSettings::TestMode, nullptr, false, "1"},
        {&TSettings::TestMode, "31948316", true, "31948316"},
        {&TSettings::TestMode, "3194831", false, "3194831"},
        {&TSettings::FaceCheckSwitch, "TRUE", true, "TRUE"},
        {&TSettings::FaceCheckSwitch, nullptr, false, "false"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(platform::gbkToUtf8(settingLocation(c.field).key) + " = " + (c.stored ? c.stored : "(missing)"));
        test::TempRoot root;
        if (c.stored) writeSetting(c.field, c.stored);
        LoadSettings();
        EXPECT_EQ(settings().*c.field, c.expectedOn);
        EXPECT_EQ(readSetting(c.field), c.expectedInFile);
    }
}

TEST(LoadSettings, ByteCountsTakeAWholeNumberOrTheirDefault) {
    test::TempRoot root;
    const struct {
        std::string value;
        std::size_t reply, upload;
    } cases[] = {
        {"", 0, 67108864},           {" 4096 ", 4096, 4096},     {"4k", 0, 67108864},
        {"-1", 0, 67108864},         {"1.5", 0, 67108864},       {"99999999999999999999999", 0, 67108864},
    };
    for (const auto& c : cases) {
        writeSetting(&TSettings::ReplyBufferBytes, c.value);
        writeSetting(&TSettings::UploadFileMaxBytes, c.value);
        LoadSettings();
        EXPECT_EQ(settings().ReplyBufferBytes, c.reply) << c.value;
        EXPECT_EQ(settings().UploadFileMaxBytes, c.upload) << c.value;
    }
    EXPECT_EQ(readSetting(&TSettings::ReplyBufferBytes), "99999999999999999999999") << "a value is not rewritten";
    writeSetting(&TSettings::ReplyBufferBytes, "");
    LoadSettings();
    EXPECT_EQ(readSetting(&TSettings::ReplyBufferBytes), "0");
}

TEST(LoadSettings, EveryCallReadsTheFileAfresh) {
    test::TempRoot root;
    writeSetting(&TSettings::TraceSwitch, "true");
    writeSetting(&TSettings::LogFolder, "d:\\translog");
    LoadSettings();
    EXPECT_TRUE(settings().TraceSwitch);
    EXPECT_EQ(settings().LogFolder, "d:\\translog");
    const std::string firstSeed = currentSeed();

    writeSetting(&TSettings::TraceSwitch, "false");
    writeSetting(&TSettings::LogFolder, "  ");
    LoadSettings();
    EXPECT_FALSE(settings().TraceSwitch);
    EXPECT_EQ(settings().LogFolder, "c:\\logs");
    // The token path is appended once per load, not once more at every load.
    EXPECT_EQ(settings().TokenServiceAddress, "http://ybtoken-new.local/1.0.0/hsa-mbs-ReadCardAuthService-setReadType");
    EXPECT_NE(currentSeed(), firstSeed);
}

TEST(LoadSettings, UnwritableFileKeepsTheDefaultsInMemory) {
    test::TempRoot root;
    // A folder where the file should be: neither readable as a file nor writable.
    std::filesystem::create_directories(root.native("c/windows/system32/vusk.ini"));
    TSettings& s = mutableSettingsForTesting();
    s.LogFolder = "stale";
    s.TraceSwitch = true;
    EXPECT_NO_THROW(LoadSettings());
    EXPECT_EQ(s.LogFolder, "c:\\logs");
    EXPECT_FALSE(s.TraceSwitch);
    EXPECT_TRUE(s.TreatmentDialogSwitch);
    EXPECT_EQ(s.HomeRegionCode, "440100");
}

std::vector<std::string> reportedSettingsProblems;
void recordSettingsProblem(std::string_view text) { reportedSettingsProblems.emplace_back(text); }

// A settings file that is no regular file, or too large, must not stall every
// call: it is neither read nor written, the defaults hold, and one report per
// process says why.
TEST(LoadSettings, OddSettingsFileIsLeftAloneWithTheDefaultsAndOneReport) {
    const std::string big = "[" + utf8ToGbk("医保交易日志") + "]\r\n" + std::string(1024 * 1024, ';') + "\r\n";
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "Not a regular file"},
        {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "Not a regular file"},
        {"over 1 MiB", [&](const std::filesystem::path& p) { test::writeFile(p, big); }, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempRoot root;
        const std::filesystem::path file = root.native("c/windows/system32/vusk.ini");
        std::filesystem::create_directories(file.parent_path());
        c.make(file);
        const auto before = std::filesystem::symlink_status(file).type();
        reportedSettingsProblems.clear();
        setSettingsFileReporter(&recordSettingsProblem);
        mutableSettingsForTesting().LogFolder = "stale";
        LoadSettings();
        LoadSettings();
        setSettingsFileReporter(nullptr);
        EXPECT_EQ(settings().LogFolder, "c:\\logs");
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(test::readFile(file), big);
        }
        ASSERT_EQ(reportedSettingsProblems.size(), 1u);
        EXPECT_NE(reportedSettingsProblems[0].find(kIni), std::string::npos) << reportedSettingsProblems[0];
        EXPECT_NE(reportedSettingsProblems[0].find(c.reason), std::string::npos) << reportedSettingsProblems[0];
    }
}

TEST(LoadSettings, ASettingsFileThatIsALinkIsWrittenThroughToItsTarget) {
    test::TempRoot root;
    const std::filesystem::path folder = root.native("c/windows/system32");
    std::filesystem::create_directories(folder / "shared");
    test::writeFile(folder / "shared" / "vusk.ini", "[x]\r\nkept=1\r\n");
    std::filesystem::create_symlink("shared/vusk.ini", folder / "vusk.ini");
    LoadSettings();
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "vusk.ini"));
    const std::string target = test::readFile(folder / "shared" / "vusk.ini");
    EXPECT_EQ(target.rfind("[x]\r\nkept=1\r\n", 0), 0u);
    EXPECT_NE(target.find(utf8ToGbk("医保交易保存路径")), std::string::npos);
}

TEST(LoadSettings, CompleteFileIsNotRewritten) {
    test::TempRoot root;
    LoadSettings();
    struct stat before {};
    ASSERT_EQ(stat(root.native("c/windows/system32/vusk.ini").c_str(), &before), 0);
    LoadSettings();  // the empty voucher organisation key is written back empty: no change
    struct stat after {};
    ASSERT_EQ(stat(root.native("c/windows/system32/vusk.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(SettingLocation, NamesTheSectionAndKeyOfAField) {
    EXPECT_EQ(settingLocation(&TSettings::LogMode).section, utf8ToGbk("医保交易日志"));
    EXPECT_EQ(settingLocation(&TSettings::LogMode).key,
              utf8ToGbk("医保交易保存模式(0 路径\\\\医院代码\\\\日期\\\\发起IP\\\\交易时间.txt , "
                        "1 路径\\\\医院代码\\\\日期\\\\发起IP\\\\日期.txt , 2 路径\\\\医院代码\\\\日期.TXT )"));
    EXPECT_EQ(settingLocation(&TSettings::MonitorSwitch).key, utf8ToGbk("是否启用医保监控"));
    EXPECT_THROW(settingLocation(&TSettings::SettingsPath), Error);
}

TEST(MakeSeedAndBussid, SeedHasEightOrNineDigitsAndBussidFollowsTheRule) {
    test::TempRoot root;
    const std::string today = platform::formatDateTime("yyyymmdd", platform::nowDateTime());
    for (int i = 0; i < 50; ++i) {
        std::string seed, bussid;
        MakeSeedAndBussid(seed, bussid);
        ASSERT_TRUE(seed.size() == 8 || seed.size() == 9) << seed;
        EXPECT_NE(seed.front(), '0');
        EXPECT_LE(std::stoll(seed), 109999998);
        EXPECT_GE(std::stoll(seed), 10000000);
        EXPECT_EQ(bussid, computeBussid(seed, ComponentVersion, today));
    }
}

}  // namespace
}  // namespace vusk::core
