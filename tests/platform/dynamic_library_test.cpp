/*
 * Checks how a Windows library name becomes a Linux one, where the library is then looked for, and
 * how its version is found. Real fixture libraries are copied into a temporary root that stands in
 * for the Windows drives, so loading and symbol lookup go through the system loader.
 */
#include "platform/dynamic_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_root.h"

namespace vusk::platform {
namespace {
namespace fs = std::filesystem;
using test::TempRoot;

TEST(DynamicLibrary, LinuxNames) {
    // The folder is dropped, .dll in either case becomes .so, and lib is put in front unless the
    // name already has it. A name that is already in Linux form stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"SSCardDriver.dll", "libSSCardDriver.so"},
        {"dcrf32.DLL", "libdcrf32.so"},
        {"libSmCrypto-x86.dll", "libSmCrypto-x86.so"},
        {"C:\\windows\\system32\\NationECCode.dll", "libNationECCode.so"},
        {"libz.so", "libz.so"},
        {"plain", "libplain.so"},
    };
    for (const auto& [dll, so] : cases) EXPECT_EQ(linuxLibraryName(dll), so) << dll;
}

TEST(DynamicLibrary, LoadsFromTheSystemFolderWithoutRegardToCase) {
    TempRoot root;
    // The file is in capitals while the request below maps to libTestDriver.so, so an exact name
    // lookup would miss it.
    fs::path placed = root.native("c/windows/system32/LIBTESTDRIVER.SO");
    fs::create_directories(placed.parent_path());
    fs::copy_file(VUSK_VERSIONED_LIBRARY, placed);
    auto library = DynamicLibrary::load("TestDriver.dll");
    ASSERT_TRUE(library);
    // The path reported is the spelling on disk, not the one asked for.
    EXPECT_EQ(library->nativePath(), placed.string());
    auto add = library->entry<int (*)(int, int)>("fixture_add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(library->symbol("no_such_entry"), nullptr);

    EXPECT_FALSE(DynamicLibrary::load("NoSuchDriver.dll"));
    EXPECT_FALSE(DynamicLibrary::load(""));
    EXPECT_FALSE(DynamicLibrary::load("d:\\elsewhere\\TestDriver.dll"));  // a folder given: only there
}

TEST(DynamicLibrary, FallsBackToTheLoaderSearch) {
    TempRoot root;
    // Not in the (empty) system folder: found through the run path.
    auto library = DynamicLibrary::load("vusk_fixture_plain.dll");
    ASSERT_TRUE(library);
    EXPECT_EQ(fs::path(library->nativePath()).filename(), "libvusk_fixture_plain.so");
    EXPECT_NE(library->symbol("fixture_add"), nullptr);
}

TEST(DynamicLibrary, FileVersion) {
    TempRoot root;
    fs::path plain = root.native("libplain.so");
    // Works on a copy, so the .version files written below lie in the temporary root and not
    // beside the built library.
    fs::copy_file(VUSK_PLAIN_LIBRARY, plain);
    EXPECT_EQ(fileVersion(VUSK_VERSIONED_LIBRARY), "1.0.0.1");
    EXPECT_EQ(fileVersion(plain.string()), std::nullopt);
    // A text file beside the library supplies the version when the library has none itself;
    // surrounding blanks and line ends are dropped.
    test::writeFile(root.native("libplain.so.version"), " 2.3.0.17 \r\n");
    EXPECT_EQ(fileVersion(plain.string()), "2.3.0.17");
    // Two numbers instead of four are no version. The answer changes with the file, so the earlier
    // result was not kept.
    test::writeFile(root.native("libplain.so.version"), "2.3");
    EXPECT_EQ(fileVersion(plain.string()), std::nullopt);
    EXPECT_EQ(fileVersion(root.native("missing.so").string()), std::nullopt);
}

}  // namespace
}  // namespace vusk::platform
