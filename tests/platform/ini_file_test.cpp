/*
 * Checks IniFile and IniSnapshot against real files below a TempRoot: how sections, keys and
 * values are matched and trimmed, which bytes a write keeps, when a failure throws and how writers
 * share a file. Most tests put bytes at a native path and then open the same file by its Windows
 * path, so the path mapping takes part as well. An IniFile goes to the file at each call. An
 * IniSnapshot answers from what it has read plus its own writes, and save() merges those writes
 * into the file as it then stands.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/encoding.h"
#include "platform/error.h"
#include "support/temp_root.h"

namespace vusk::platform {
namespace {
namespace fs = std::filesystem;
using test::TempRoot;

const char* const kSettings = "C:\\windows\\system32\\vusk.ini";

// Gives the raw bytes, so checks on line ends and key spelling do not depend on the reader under
// test.
std::string settingsText(const TempRoot& root) { return test::readFile(root.native("c/windows/system32/vusk.ini")); }

TEST(IniFile, MissingFileSectionOrKeyGivesDefault) {
    TempRoot root;
    // Made before the file exists and used again after it is written: the later reads find the new
    // content, so nothing is fixed at construction.
    IniFile ini(kSettings);
    EXPECT_EQ(ini.readString("a", "b", "dflt"), "dflt");
    EXPECT_FALSE(ini.sectionExists("a"));
    test::writeFile(root.native("c/windows/system32/vusk.ini"), "[a]\nb=1\n");
    EXPECT_EQ(ini.readString("x", "b", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("a", "c", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("a", "b", "dflt"), "1");
    EXPECT_TRUE(ini.sectionExists("A"));
}

TEST(IniFile, ReadsWithProfileRules) {
    TempRoot root;
    const std::string gbkSection = utf8ToGbk("医保交易日志");
    const std::string gbkKey =
        utf8ToGbk("医保交易保存模式(0 路径\\\\医院代码\\\\日期\\\\发起IP\\\\交易时间.txt , 2 路径\\\\日期.TXT )");
    // Both leading characters have trail bytes that are ASCII signs, 0x5C a backslash and 0x7C a
    // bar. A reader going byte by byte could take them for syntax.
    const std::string gbkValue = "\x95\x5C\x81\x7C" + utf8ToGbk("结算处");
    // The text mixes CR LF and LF ends. The first header has blanks inside its brackets and text
    // after them, yet still names the section Main.
    test::writeFile(root.native("c/windows/system32/vusk.ini"),
                    "; comment\r\n"
                    "orphan=before any section\r\n"
                    "  [ Main ]  trailing\r\n"
                    "  Plain =  value with blanks  \r\n"
                    "dq=\"  quoted  \"\r\n"
                    "sq='x'\r\n"
                    "mixed=\"x'\n"
                    "one=\"\n"
                    "empty=\n"
                    "noequals\n"
                    "[" + gbkSection + "]\n" +
                    gbkKey + "=" + gbkValue + "\n"
                    "[main]\n"
                    "plain=second section of the same name is not read\n");
    IniFile ini(kSettings);
    struct Case {
        std::string section, key, expected;
    };
    // One matching pair of quotes is removed and the blanks inside it stay. A mixed pair and a
    // single quote are kept as they are. The default "<d>" separates a key that is absent, or has
    // no "=", from one that is present with an empty value.
    const Case cases[] = {
        {"main", "PLAIN", "value with blanks"},
        {" MAIN ", " plain ", "value with blanks"},
        {"Main", "dq", "  quoted  "},
        {"Main", "sq", "x"},
        {"Main", "mixed", "\"x'"},
        {"Main", "one", "\""},
        {"Main", "empty", ""},
        {"Main", "noequals", "<d>"},
        {"Main", "orphan", "<d>"},
        {gbkSection, gbkKey, gbkValue},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.readString(c.section, c.key, "<d>"), c.expected) << c.key;
}

TEST(IniFile, ValueIsCutAt2047BytesOnACharacterBoundary) {
    TempRoot root;
    const std::string han = utf8ToGbk("张");
    // The han value is 2046 + 2 = 2048 bytes, one over the limit. A plain cut at 2047 would leave
    // a lone lead byte, so the whole character goes and 2046 bytes remain.
    test::writeFile(root.native("c/windows/system32/vusk.ini"),
                    "[s]\nascii=" + std::string(3000, 'a') + "\nhan=" + std::string(2046, 'a') + han + "\n");
    IniFile ini(kSettings);
    EXPECT_EQ(ini.readString("s", "ascii"), std::string(2047, 'a'));
    EXPECT_EQ(ini.readString("s", "han"), std::string(2046, 'a'));  // not half of the last character
}

TEST(IniFile, FirstWriteCreatesFileAndSystemFolder) {
    TempRoot root;
    IniFile ini(kSettings);
    ini.writeString(utf8ToGbk("读卡调试模式"), utf8ToGbk("读卡调试模式(true调试,false不调试)"), "false");
    ini.writeString("second", "k", "v");
    // By now [second] follows the first section, so this key has to be inserted at the end of its
    // own section and not at the end of the file.
    ini.writeString(utf8ToGbk("读卡调试模式"), "other", "1");
    EXPECT_EQ(settingsText(root), utf8ToGbk("[读卡调试模式]\r\n读卡调试模式(true调试,false不调试)=false\r\nother=1\r\n") +
                                      "[second]\r\nk=v\r\n");
    EXPECT_EQ(ini.readString(utf8ToGbk("读卡调试模式"), utf8ToGbk("读卡调试模式(true调试,false不调试)")), "false");
}

TEST(IniFile, WriteKeepsEveryOtherLine) {
    TempRoot root;
    test::writeFile(root.native("c/windows/system32/vusk.ini"),
                    "; head comment\n"
                    "[A]\n"
                    "  Key = old  \n"
                    "unknown=u\n"
                    "\n"
                    "[B]\n"
                    "x=1\n");
    IniFile ini(kSettings);
    ini.writeString("a", "KEY", "new");  // in place, the file's spelling of the key kept
    ini.writeString("a", "added", "2");  // after the last key, before the blank line
    // An empty value keeps the key as "x="; it does not delete it. The read below therefore gives
    // "" and not the default "d".
    ini.writeString("b", "x", "");
    // The input had LF ends, but a write gives each line CR LF. Blanks before the key and before
    // its "=" stay, while those around the old value go: "  Key = old  " becomes "  Key =new".
    EXPECT_EQ(settingsText(root),
              "; head comment\r\n"
              "[A]\r\n"
              "  Key =new\r\n"
              "unknown=u\r\n"
              "added=2\r\n"
              "\r\n"
              "[B]\r\n"
              "x=\r\n");
    EXPECT_EQ(ini.readString("A", "key"), "new");
    EXPECT_EQ(ini.readString("B", "x", "d"), "");
    // No temporary file is left behind.
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(root.native("c/windows/system32"))) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(IniFile, UnwritableFileThrows) {
    TempRoot root;
    // Outside the system folder a missing folder is not made, as on Windows.
    EXPECT_THROW(IniFile("d:\\missing\\x.ini").writeString("s", "k", "v"), Error);
    fs::create_directories(root.native("c/windows/system32/vusk.ini"));  // a folder in the way
    EXPECT_THROW(IniFile(kSettings).writeString("s", "k", "v"), Error);
    // Root is not bound by permission bits, so under that user the write would succeed and the
    // check would fail.
    if (geteuid() != 0) {
        fs::create_directories(root.native("c/ro"));
        test::writeFile(root.native("c/ro/x.ini"), "[s]\nk=old\n");
        // Only the folder loses its write bit; the file keeps its own. The throw thus shows that a
        // write needs to change the folder, not just the file's content.
        chmod(root.native("c/ro").c_str(), 0555);
        EXPECT_THROW(IniFile("c:\\ro\\x.ini").writeString("s", "k", "v"), Error);
        chmod(root.native("c/ro").c_str(), 0755);
        // The failed write has left the old value in place.
        EXPECT_EQ(IniFile("c:\\ro\\x.ini").readString("s", "k"), "old");
    }
}

TEST(IniFile, WritersInTwoProcessesLoseNoKey) {
    TempRoot root;
    constexpr int kKeys = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        // The child has to end by _exit on both paths. Returning would run the TempRoot destructor
        // and the rest of the test program a second time, in the child.
        if (children[c] == 0) {
            try {
                IniFile ini(kSettings);
                for (int i = 0; i < kKeys; ++i) ini.writeString("s", "k" + std::to_string(c) + "_" + std::to_string(i), "v");
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
    }
    // Both children are reaped before the file is read, so its content is final. A child ended by
    // a signal fails WIFEXITED, and one that caught an exception reports 1.
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    IniFile ini(kSettings);
    // The key names k0_0 to k1_39 are distinct, 2 x 40 in number. A writer that put back a stale
    // copy of the file would drop a key of the other, and it would show here as an empty value.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(ini.readString("s", "k" + std::to_string(c) + "_" + std::to_string(i)), "v") << c << " " << i;
}

TEST(IniSnapshot, ReadsOnceAndWritesItsGatheredWritesInOneReplacement) {
    TempRoot root;
    const auto file = root.native("c/windows/system32/vusk.ini");
    test::writeFile(file, "[a]\nk=1\n");
    IniSnapshot snapshot(kSettings);
    snapshot.writeString("a", "k", "2");
    snapshot.writeString("b", "n", "3");
    EXPECT_EQ(snapshot.readString("a", "k"), "2");  // the snapshot sees its own writes at once
    EXPECT_EQ(test::readFile(file), "[a]\nk=1\n");   // the file only at save()

    IniFile(kSettings).writeString("c", "other", "x");  // another writer between read and save
    EXPECT_EQ(snapshot.readString("c", "other", "<d>"), "<d>");
    snapshot.save();
    // [c] stands before [b], so save() read the file again and applied its two writes to that
    // text. Writing back the snapshot's own copy would have lost the other writer's section.
    EXPECT_EQ(test::readFile(file), "[a]\r\nk=2\r\n[c]\r\nother=x\r\n[b]\r\nn=3\r\n");
}

TEST(IniSnapshot, WritesThatChangeNoByteLeaveTheFileAlone) {
    TempRoot root;
    const auto file = root.native("c/windows/system32/vusk.ini");
    test::writeFile(file, "[a]\r\nk=\r\n");
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    IniSnapshot snapshot(kSettings);
    snapshot.writeString("a", "k", "");
    snapshot.save();
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // The same inode number means that the file was not replaced by a new one.
    EXPECT_EQ(after.st_ino, before.st_ino);

    test::writeFile(file, "[a]\nk=\n");  // LF ends: the write gives CR LF, a change
    IniSnapshot lfEnds(kSettings);
    lfEnds.writeString("a", "k", "");
    lfEnds.save();
    EXPECT_EQ(test::readFile(file), "[a]\r\nk=\r\n");
}

TEST(IniSnapshot, UnwritableFileThrowsAtSave) {
    TempRoot root;
    IniSnapshot snapshot("d:\\missing\\x.ini");
    snapshot.writeString("s", "k", "v");
    // The missing folder does not matter yet: until save() the write lives only in memory and can
    // be read back.
    EXPECT_EQ(snapshot.readString("s", "k"), "v");
    EXPECT_THROW(snapshot.save(), Error);
}

TEST(IniFile, NativeAbsolutePath) {
    TempRoot root;
    test::writeFile(root.native("host/log4me.ini"), "[log4me]\npath=logs\n");
    // A path that starts with "/" is taken as native and is not placed below a drive folder.
    EXPECT_EQ(IniFile(root.native("host/log4me.ini").string()).readString("log4me", "path"), "logs");
}

}  // namespace
}  // namespace vusk::platform
