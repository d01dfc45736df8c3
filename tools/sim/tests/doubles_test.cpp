// The vendor doubles as the demo drives them: a script written by hand in
// the text form (raw GBK bytes between the quotes), the double loaded from
// an emulated system folder by another party than its driver.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "doubles/double_script.h"
#include "platform/calling_convention.h"
#include "platform/encoding.h"
#include "support/temp_root.h"

namespace vusk::sim {
namespace {

using ReadCard = int(VUSK_STDCALL*)(int cardType, char* answer);

TEST(VendorDoubles, AHandWrittenScriptAnswersTheCardDriverAndItsCallIsRecorded) {
    test::TempRoot root;
    const auto driver =
        LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE, root.native("c/windows/system32/libSSCardDriver.so"));
    const std::string card = platform::utf8ToGbk("440100|44010619800215004X|C1234567|ID99|张三|RESET|3.00|");
    test::writeFile(driver.file().string() + ".script",
                    "# a plain read\r\niReadCardBas 2 code=-13 out=\"second\"\niReadCardBas * code=0 out=\"" + card +
                        "\"\n");

    const std::unique_ptr<void, int (*)(void*)> library(dlopen(driver.file().c_str(), RTLD_NOW | RTLD_LOCAL), dlclose);
    ASSERT_TRUE(library) << dlerror();
    const auto readCard = reinterpret_cast<ReadCard>(dlsym(library.get(), "iReadCardBas"));
    ASSERT_TRUE(readCard);
    char answer[1024] = {};
    EXPECT_EQ(readCard(3, answer), 0);
    EXPECT_EQ(std::string(answer), card);
    EXPECT_EQ(readCard(3, answer), -13);
    EXPECT_EQ(std::string(answer), "second");
    EXPECT_EQ(readCard(3, answer), 0);  // "*" answers every call without a line of its own

    const auto calls = driver.calls("iReadCardBas");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].call, 2);
    EXPECT_EQ(calls[2].sinceLoad, 3);
    EXPECT_EQ(calls[0].integer(0), 3);
    EXPECT_EQ(test::readFile(driver.file().string() + ".calls").substr(0, 19), "iReadCardBas 1 1 3\n");
}

}  // namespace
}  // namespace vusk::sim
