/*
 * Binds a table of function pointers to a shared library by entry name and calls through it, with
 * a scripted double as the library. A name such as Vendor.dll is looked for as libVendor.so in the
 * system folder under the test root. answer() scripts what the double returns, the table makes the
 * calls, and calls() reads back what arrived, so an answer has to be set before the call it
 * serves.
 */
#include "platform/binding_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "doubles/double_script.h"
#include "support/temp_root.h"

namespace vusk::platform {
namespace {
namespace fs = std::filesystem;
using sim::LibraryDouble;
using test::TempRoot;

using ReadCard = int(VUSK_STDCALL*)(int port, char* answer);
using Trans = const char*(VUSK_STDCALL*)(const char* address, const char* request, char* answer);
using OpenDevice = int(VUSK_STDCALL*)(int port, int baud);
using QueryName = const char*(VUSK_STDCALL*)(int handle);
using SavePhoto = int(VUSK_STDCALL*)(int handle, const char* path);

// The entries make themselves known to the table under their names as they are constructed, so
// bind needs no separate list. The base class is built before these members, which is why *this
// can be passed to them.
class VendorTable : public BindingTable {
public:
    Entry<ReadCard> readCard{*this, "readCard"};
    Entry<Trans> trans{*this, "trans"};
    Entry<OpenDevice> openDevice{*this, "openDevice"};
    Entry<QueryName> queryName{*this, "queryName"};
    Entry<SavePhoto> savePhoto{*this, "savePhoto"};
};

// The same library seen by a newer API with two entries it lacks.
class NewerVendorTable : public VendorTable {
public:
    // These two add to the five inherited entries, which gives the 7 names counted below.
    Entry<ReadCard> verifyPin{*this, "verifyPin"};
    Entry<ReadCard> changePin{*this, "changePin"};
};

class BindingTableTest : public ::testing::Test {
protected:
    TempRoot root_;
    // Declared after root_ because its initializer needs the folder; members are built in
    // declaration order and destroyed in reverse.
    LibraryDouble vendor_ = LibraryDouble::install(VUSK_VENDOR_DOUBLE, root_.native("c/windows/system32/libVendor.so"));
};

TEST_F(BindingTableTest, BindsOnceFromTheSystemFolderAndReportsEveryMissingEntry) {
    VendorTable table;
    EXPECT_FALSE(table.readCard);
    // An unbound entry throws instead of calling through a null pointer.
    EXPECT_THROW(table.readCard(8, nullptr), Error);  // nothing bound yet
    const BindReport& report = table.bind("Vendor.dll");
    EXPECT_TRUE(report.complete()) << report.describe();
    EXPECT_EQ(report.library, vendor_.file().string());
    EXPECT_TRUE(table.readCard);
    // A bound table refuses a second bind; unbind has to come first.
    EXPECT_THROW(table.bind("Vendor.dll"), Error);

    // Missing entries do not make the load fail: the library counts as loaded, readCard is bound,
    // and the two that were not found stay false and are reported by name.
    NewerVendorTable newer;
    const BindReport& partial = newer.bind("Vendor.dll");
    EXPECT_TRUE(partial.loaded);
    EXPECT_EQ(partial.missing, (std::vector<std::string>{"verifyPin", "changePin"}));
    EXPECT_NE(partial.loaderError.find("undefined symbol: changePin"), std::string::npos) << partial.loaderError;
    EXPECT_NE(partial.describe().find("missing verifyPin, changePin"), std::string::npos) << partial.describe();
    EXPECT_TRUE(newer.readCard);
    EXPECT_FALSE(newer.verifyPin);
    EXPECT_EQ(newer.entryNames().size(), 7u);
}

TEST_F(BindingTableTest, ALibraryThatDoesNotLoadKeepsTheLoadersText) {
    // This file exists but is no library, so the complaint is about its content and not about
    // finding it.
    test::writeFile(root_.native("c/windows/system32/libBroken.so"), "not a shared library");
    const std::pair<const char*, const char*> cases[] = {
        {"Broken.dll", "libBroken.so"},           // the loader's own complaint about the file
        {"NoSuchVendor.dll", "libNoSuchVendor.so: cannot open shared object file"},
        {"d:\\none\\Vendor.dll", "libVendor.so: No such file or directory"},  // a folder given: only there
    };
    for (const auto& [name, expected] : cases) {
        VendorTable table;
        const BindReport& report = table.bind(name);
        EXPECT_FALSE(report.loaded) << name;
        EXPECT_NE(report.loaderError.find(expected), std::string::npos) << report.loaderError;
        EXPECT_FALSE(table.readCard) << name;
    }
}

TEST_F(BindingTableTest, TheDoubleAnswersPerEntryAndPerCallAndRecordsEveryArgument) {
    const std::string gbkAnswer = "{\"code\":0,\"name\":\"\xD5\xC5\xC8\xFD\"}";
    const std::string photo = root_.native("c/windows/system32/IDphoto.jpg").string();
    // An answer with a call number serves that call alone, and the one without a number serves the
    // others. readCard therefore gives -13 first and 0 next, and trans gives its null result on
    // the second call.
    vendor_.answer({.entry = "readCard", .call = 1, .code = -13, .out = "no card"});
    vendor_.answer({.entry = "readCard", .code = 0, .out = "card|1"});
    vendor_.answer({.entry = "trans", .call = 2, .text = std::nullopt});
    vendor_.answer({.entry = "trans", .text = "0", .out = gbkAnswer});
    vendor_.answer({.entry = "openDevice", .code = 3});
    vendor_.answer({.entry = "queryName", .text = "\xD5\xC5\xC8\xFD"});
    // The 7 bytes are the two escaped ones, the blank and four letters.
    vendor_.answer({.entry = "savePhoto", .file = std::string("\xFF\xD8 jpeg", 7)});
    VendorTable table;
    table.bind("Vendor.dll");

    char buffer[64];
    // Filled with x so that the string checks below prove the double ended its answer with a NUL.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(table.readCard(8, buffer), -13);
    EXPECT_STREQ(buffer, "no card");
    EXPECT_EQ(table.readCard(1, buffer), 0);
    EXPECT_STREQ(buffer, "card|1");
    EXPECT_STREQ(table.trans("http://voucher", "{\"a\":1}", buffer), "0");
    EXPECT_EQ(buffer, gbkAnswer);
    EXPECT_EQ(table.trans("http://voucher", nullptr, buffer), nullptr);  // call 2: a null result
    EXPECT_EQ(table.openDevice(100, 100), 3);
    EXPECT_STREQ(table.queryName(3), "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(table.savePhoto(3, photo.c_str()), 0);
    EXPECT_EQ(test::readFile(photo), std::string("\xFF\xD8 jpeg", 7));

    const auto calls = vendor_.calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].entry, "readCard");
    EXPECT_EQ(calls[0].integer(0), 8);
    // call counts per entry, so the second readCard has 2. sinceLoad further down counts across
    // the entries, which makes savePhoto the 7th.
    EXPECT_EQ(calls[1].call, 2);
    EXPECT_EQ(calls[2].text(1), "{\"a\":1}");
    // A null pointer argument is recorded as no value, not as an empty text.
    EXPECT_EQ(calls[3].text(1), std::nullopt);
    EXPECT_EQ(calls[4].integer(1), 100);
    EXPECT_EQ(calls[6].text(1), photo);
    EXPECT_EQ(calls[6].sinceLoad, 7);
    EXPECT_EQ(vendor_.calls("trans").size(), 2u);
}

TEST_F(BindingTableTest, AnAnswerFilledToTheBufferEndHasNoNul) {
    vendor_.answer({.entry = "readCard", .code = 0, .out = std::string(8, 'A'), .nul = false});
    VendorTable table;
    table.bind("Vendor.dll");
    char buffer[9];
    // The answer takes 8 of the 9 bytes, and the x left in the last one proves that no NUL was
    // added. The comparison passes the size because the buffer is not a terminated string.
    std::memset(buffer, 'x', sizeof buffer);
    table.readCard(8, buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "AAAAAAAAx");
}

TEST_F(BindingTableTest, CallsSinceLoadingRestartOnlyWhenTheLibraryIsLoadedAnew) {
    VendorTable table;
    table.bind("Vendor.dll");
    table.openDevice(1, 1);
    table.openDevice(1, 1);
    {
        VendorTable other;  // a second holder keeps the library loaded
        other.bind("Vendor.dll");
        // other still holds the library, so this does not unload it and the next call goes on with
        // 3. The end of the block drops the last hold, and the bind after it starts again at 1.
        // The number per entry runs on to 4, whatever is loaded or unloaded.
        table.unbind();
        other.openDevice(1, 1);
    }
    table.bind("Vendor.dll");  // loaded anew
    table.openDevice(1, 1);
    std::vector<int> sinceLoad, numbers;
    for (const auto& call : vendor_.calls("openDevice")) {
        sinceLoad.push_back(call.sinceLoad);
        numbers.push_back(call.call);
    }
    EXPECT_EQ(sinceLoad, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BindingTableTest, FileVersionComesFromTheDoublesScript) {
    // The version text comes from the double's entry vusk_file_version; without a script it is
    // null and the result holds no value. Both requests are recorded, hence the count of 2.
    EXPECT_EQ(fileVersion(vendor_.file().string()), std::nullopt);  // no answer: a null text
    vendor_.answer({.entry = "vusk_file_version", .text = "1.0.0.1"});
    EXPECT_EQ(fileVersion(vendor_.file().string()), "1.0.0.1");
    EXPECT_EQ(vendor_.calls("vusk_file_version").size(), 2u);
}

// The result depends on the port, so it differs from the double's unscripted 0: port 4 gives 40.
// VUSK_STDCALL keeps the function's type equal to ReadCard, which override checks.
int VUSK_STDCALL fakeReadCard(int port, char* answer) {
    std::strcpy(answer, "fake");
    return port * 10;
}

TEST_F(BindingTableTest, ATestReplacesOneEntryByNameAndResetsAllAtOnce) {
    VendorTable table;
    table.override("readCard", &fakeReadCard);  // before binding: survives it
    // A lambda without captures converts to a plain function pointer. Its signature differs from
    // ReadCard, so the table refuses it rather than call through the wrong type.
    int (*otherType)(int) = [](int) { return 0; };
    EXPECT_THROW(table.override("readCard", otherType), Error);
    EXPECT_THROW(table.override("noSuchEntry", &fakeReadCard), Error);
    table.bind("Vendor.dll");
    char buffer[16] = {};
    EXPECT_EQ(table.readCard(4, buffer), 40);
    EXPECT_STREQ(buffer, "fake");
    // The replacement took the call, so nothing reached the library although it was bound.
    EXPECT_TRUE(vendor_.calls().empty());

    table.resetOverrides();
    EXPECT_EQ(table.readCard(4, buffer), 0);  // the double's own (unscripted) answer
    ASSERT_EQ(vendor_.calls("readCard").size(), 1u);

    table.override("readCard", &fakeReadCard);
    // nullptr carries no function type to deduce, so the template argument has to be named.
    table.override<ReadCard>("readCard", nullptr);  // a null replacement restores the bound entry
    EXPECT_EQ(table.readCard(4, buffer), 0);
    EXPECT_EQ(vendor_.calls("readCard").size(), 2u);
}

}  // namespace
}  // namespace vusk::platform
