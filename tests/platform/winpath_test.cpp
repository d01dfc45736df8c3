/*
 * Covers the translation of Windows paths in GBK to native UTF-8 paths, and the file and folder
 * functions that take such Windows paths. Below a TempRoot each drive is a folder named by its
 * lower-case letter. Names are matched level by level without regard to case, and where nothing
 * matches the spelling given is kept.
 */
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/encoding.h"
#include "support/temp_root.h"

namespace vusk::platform {
namespace {
namespace fs = std::filesystem;
using test::TempRoot;

TEST(WinPath, MapsDrivesAndSeparators) {
    TempRoot root;
    struct Case {
        const char* windows;
        std::string native;
    };
    // "." and ".." are resolved in the text, and ".." stops at the drive: "c:\..\..\x" is c/x. A
    // single leading backslash means drive C, while a leading "/" marks a native path in which
    // only the separators change. A separator at the end is dropped.
    const Case cases[] = {
        {"c:\\x", (root.path() / "c/x").string()},
        {"C:\\windows\\system32\\vusk.ini", (root.path() / "c/windows/system32/vusk.ini").string()},
        {"D:\\ReadCard\\", (root.path() / "d/ReadCard").string()},
        {"d:/a/./b/../c", (root.path() / "d/a/c").string()},
        {"c:\\..\\..\\x", (root.path() / "c/x").string()},
        {"\\logs\\a.txt", (root.path() / "c/logs/a.txt").string()},
        {"/usr\\lib/x.so", "/usr/lib/x.so"},
    };
    for (const Case& c : cases) EXPECT_EQ(toNativePath(c.windows).string(), c.native) << c.windows;
    EXPECT_EQ(systemFolder(), "C:\\windows\\system32");
}

TEST(WinPath, RelativePathHangsFromCurrentFolder) {
    TempRoot root;
    // Without a drive or a leading separator the path depends on the current folder of the process
    // and not on the TempRoot.
    EXPECT_EQ(toNativePath("list.file"), fs::current_path() / "list.file");
    EXPECT_EQ(toNativePath("a\\b.txt"), fs::current_path() / "a" / "b.txt");
}

TEST(WinPath, MatchesExistingNamesWithoutRegardToCase) {
    TempRoot root;
    test::writeFile(root.native("c/Windows/System32/VUSK.INI"), "x");
    EXPECT_EQ(toNativePath("C:\\WINDOWS\\system32\\vusk.ini"), root.native("c/Windows/System32/VUSK.INI"));
    // A missing level keeps the spelling given, below an existing one too.
    EXPECT_EQ(toNativePath("c:\\windows\\New\\File.TXT"), root.native("c/Windows/New/File.TXT"));
    EXPECT_TRUE(fileExists("c:\\windows\\system32\\Vusk.Ini"));
    EXPECT_FALSE(fileExists("c:\\windows\\system32"));  // a folder is no file
    EXPECT_TRUE(directoryExists("C:\\WINDOWS\\SYSTEM32"));
    // The file holds the single byte "x". A missing file gives -1, which sets it apart from an
    // empty one.
    EXPECT_EQ(fileSize("c:\\windows\\system32\\vusk.ini"), 1);
    EXPECT_EQ(fileSize("c:\\windows\\system32\\none.ini"), -1);
}

TEST(WinPath, GbkNamesBecomeUtf8AndKeepTrailBackslashes) {
    TempRoot root;
    // 0x95 0x5C is one GBK character whose trail byte is a backslash.
    std::string name = "\x95\x5C" + utf8ToGbk("医院");
    std::string utf8 = gbkToUtf8(name);
    ASSERT_EQ(utf8.find('\\'), std::string::npos);
    // Splitting the raw GBK bytes at 0x5C would cut the first character in two and add a folder
    // level. In UTF-8 no byte of a multi-byte character is below 0x80, so the converted name holds
    // no backslash.
    EXPECT_EQ(toNativePath("c:\\logs\\" + name + "\\a.txt"), root.native("c/logs/" + utf8 + "/a.txt"));
}

TEST(WinPath, SplitsBeforeTheLastComponentStepOverTrailBackslashes) {
    const std::string trail = "\x95\x5C";  // one GBK character, trail byte "\\"
    struct Case {
        std::string path, folder, name;
        bool hasFolder;
    };
    // hasFolder tells two cases with an empty folder apart: "\a.dll" has a separator, a bare file
    // name has none. A path that ends in a separator gives an empty name.
    const Case cases[] = {
        {"d:\\x\\a.dll", "d:\\x", "a.dll", true},
        {"C:/scan/" + trail + ".pdf", "C:/scan", trail + ".pdf", true},
        {"d:\\" + trail + "\\" + trail, "d:\\" + trail, trail, true},
        {trail + ".dll", "", trail + ".dll", false},
        {"\\a.dll", "", "a.dll", true},
        {"d:\\x\\", "d:\\x", "", true},
    };
    for (const Case& c : cases) {
        const LastComponent split = splitLastComponent(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
        EXPECT_EQ(split.hasFolder, c.hasFolder) << c.path;
    }
}

TEST(WinPath, MakesFolders) {
    TempRoot root;
    // makeDirectory makes one level only and needs the parent; makeDirectories makes the whole
    // chain.
    EXPECT_FALSE(makeDirectory("c:\\a\\b"));  // parent missing
    EXPECT_TRUE(makeDirectories("c:\\a\\b\\c"));
    EXPECT_TRUE(fs::is_directory(root.native("c/a/b/c")));
    // A\B is matched to the existing a/b, so no second tree in upper case appears beside it.
    EXPECT_TRUE(makeDirectory("C:\\A\\B\\d"));  // found through the existing a/b
    EXPECT_TRUE(fs::is_directory(root.native("c/a/b/d")));
    EXPECT_TRUE(makeDirectory("c:\\a\\b\\d"));  // exists already
    // A drive's folder is made on demand: the drive is always present.
    EXPECT_TRUE(makeDirectory("d:\\ReadCard"));
    EXPECT_TRUE(fs::is_directory(root.native("d/ReadCard")));
    // A file in the way is a failure.
    test::writeFile(root.native("c/file"), "x");
    // The first level exists as a plain file, so neither function can put a folder below it.
    EXPECT_FALSE(makeDirectories("c:\\file\\sub"));
    EXPECT_FALSE(makeDirectory("c:\\file\\sub"));
}

}  // namespace
}  // namespace vusk::platform
