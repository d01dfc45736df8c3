// The library's devices over the real shared-library doubles: the calling
// convention and arguments, bounded answers, missing libraries and entries,
// and which loads stay.
#include <gtest/gtest.h>

#include "doubles/double_script.h"
#include "identification/card_driver_library.h"
#include "identification/id_card_library.h"
#include "identification/voucher_library_loader.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/temp_root.h"

namespace vusk::identification {
namespace {

using sim::LibraryDouble;
using sim::library_double::ScriptedAnswer;

std::filesystem::path systemFolder(const test::TempRoot& root) { return root.native("c/windows/system32"); }

class CardDriverLibraryTest : public ::testing::Test {
protected:
    LibraryDouble install(const char* built = VUSK_CARD_DRIVER_DOUBLE) {
        return LibraryDouble::install(built, systemFolder(root) / "libSSCardDriver.so");
    }
    void TearDown() override { driver.unload(); }
    test::TempRoot root;
    CardDriverLibrary driver;
};

TEST_F(CardDriverLibraryTest, PassesArgumentsAndReadsTheAnswerUpToItsNul) {
    const LibraryDouble library = install();
    const std::string name = "\xAB\x7C";  // a name whose trail byte is "|"
    library.answer({.entry = "iReadCardBas", .code = -2202, .out = "440100|" + name});
    library.answer({.entry = "iReadCardBas_HSM_Step2", .code = 0, .out = "step two"});
    library.answer({.entry = "iReadQRInfoBas", .code = 12, .out = std::string(2047, 'q')});

    const DriverAnswer read = driver.iReadCardBas(8);
    EXPECT_EQ(read.result, -2202);
    EXPECT_EQ(read.text, "440100|" + name);
    EXPECT_EQ(driver.iReadCardBas_HSM_Step2("N|W|").text, "step two");
    EXPECT_EQ(driver.iReadQRInfoBas("QR", kQrLookupAnswerBytes).text, std::string(2047, 'q'));
    EXPECT_EQ(driver.iVerifyPIN(1).result, 0) << "no script line: code 0";

    const auto calls = library.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].integer(0), 8);
    EXPECT_EQ(calls[1].text(0), "N|W|");
    EXPECT_EQ(calls[2].text(0), "QR");
    EXPECT_EQ(calls[3].integer(0), 1);
    EXPECT_EQ(calls[3].sinceLoad, 4) << "loaded once for all calls";
}

TEST_F(CardDriverLibraryTest, AFullBufferWithoutNulIsRefusedNeverReadPast) {
    const LibraryDouble library = install();
    library.answer({.entry = "iReadCardBas", .code = 0, .out = std::string(kDriverAnswerBytes, 'x'), .nul = false});
    library.answer({.entry = "iReadQRInfoBas", .code = 12, .out = std::string(kQrLookupAnswerBytes, 'y'), .nul = false});
    const DriverAnswer read = driver.iReadCardBas(8);
    EXPECT_EQ(read.result, kDriverFault);
    EXPECT_EQ(read.text, VUSK_GBK("SSCardDriver.dll返回的信息超过1023字节"));
    EXPECT_EQ(driver.iReadQRInfoBas("QR", kQrLookupAnswerBytes).text,
              VUSK_GBK("SSCardDriver.dll返回的信息超过2047字节"));
    EXPECT_EQ(driver.iReadQRInfoBas(std::string("Q\0R", 3), kDriverAnswerBytes).result, kDriverFault);
    EXPECT_EQ(library.calls("iReadQRInfoBas").size(), 1u) << "a text with NUL is not passed on";
}

TEST_F(CardDriverLibraryTest, AMissingLibraryOrEntryFailsWithItsNameAndALaterLoadIsTried) {
    DriverAnswer read = driver.iReadCardBas(8);
    EXPECT_EQ(read.result, kDriverFault);
    EXPECT_EQ(read.text, VUSK_GBK("SSCardDriver.dll不存在"));

    const LibraryDouble library = install(VUSK_CARD_DRIVER_DOUBLE_WITHOUT_VERIFY_PIN);
    library.answer({.entry = "iReadCardBas", .code = 0, .out = "a|b"});
    EXPECT_EQ(driver.iReadCardBas(8).text, "a|b") << "found once it is there";
    read = driver.iVerifyPIN(1);
    EXPECT_EQ(read.result, kDriverFault);
    EXPECT_EQ(read.text, VUSK_GBK("函数iVerifyPIN不存在"));
}

TEST(IdCardLibraryTest, QueriesCopyTheReadersTextAndTheReaderWritesThePhoto) {
    test::TempRoot root;
    IdCardLibrary reader;
    EXPECT_EQ(reader.dc_init(100, 100), -1) << "no library: no reader";
    const LibraryDouble library = LibraryDouble::install(VUSK_DCRF32_DOUBLE, systemFolder(root) / "libdcrf32.so");
    library.answer({.entry = "dc_init", .code = 5});
    library.answer({.entry = "dc_i_d_query_name", .text = VUSK_GBK("李四")});
    library.answer({.entry = "dc_i_d_query_address", .text = std::string(300, 'a')});
    library.answer({.entry = "dc_i_d_query_photo_file", .code = 0, .file = "JPEG"});
    EXPECT_EQ(reader.dc_init(100, 100), 5);
    EXPECT_EQ(reader.query(IdCardField::Name, 3), VUSK_GBK("李四"));
    EXPECT_EQ(reader.query(IdCardField::Address, 3), std::string(kIdCardTextBytes, 'a'));
    EXPECT_EQ(reader.query(IdCardField::Nation, 3), "") << "a null text";
    const std::filesystem::path photo = root.path() / "photo.jpg";
    EXPECT_EQ(reader.dc_i_d_query_photo_file(3, photo.string()), 0);
    EXPECT_EQ(test::readFile(photo), "JPEG");
    const auto calls = library.calls();
    EXPECT_EQ(calls[0].integer(0), 100);
    EXPECT_EQ(calls[0].integer(1), 100);
    EXPECT_EQ(calls.back().text(1), photo.string());
    reader.unload();
}

class VoucherLibraryTest : public ::testing::Test {
protected:
    test::TempRoot root;
    VoucherLibraryLoader loader;
};

TEST_F(VoucherLibraryTest, EachLoadBindsAfreshAndAKeptLoadStays) {
    EXPECT_EQ(loader.load(), nullptr);
    const LibraryDouble library =
        LibraryDouble::install(VUSK_VOUCHER_DOUBLE_1001, systemFolder(root) / "libNationECCode.so");
    library.answer({.entry = "NationEcTrans", .text = "0", .out = "{\"code\":0}"});
    for (int round = 1; round <= 2; ++round) {
        std::unique_ptr<LoadedVoucherLibrary> loaded = loader.load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->fileVersion(), "1.0.0.1");
        EXPECT_TRUE(loaded->hasNationEcTrans());
        std::string answer;
        EXPECT_EQ(loaded->NationEcTrans("http://v", "{}", answer), "0");
        EXPECT_EQ(answer, "{\"code\":0}");
        if (round == 1) loader.keepLoaded(std::move(loaded));
    }
    const auto calls = library.calls("NationEcTrans");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].sinceLoad, 2) << "the kept load kept the library in memory";
    EXPECT_EQ(calls[1].text(0), "http://v");
    EXPECT_EQ(loader.keptLoads(), 1u);
}

TEST_F(VoucherLibraryTest, FailedCallsThrowWithTheirReason) {
    const LibraryDouble library =
        LibraryDouble::install(VUSK_VOUCHER_DOUBLE_NO_VERSION, systemFolder(root) / "libNationECCode.so");
    std::unique_ptr<LoadedVoucherLibrary> loaded = loader.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->fileVersion(), "");
    std::string answer;
    library.answer({.entry = "NationEcTrans", .call = 1, .text = std::nullopt, .out = "{\"code\":0}"});
    library.answer({.entry = "NationEcTrans", .call = 2, .text = "0", .out = std::string(1024, 'z'), .nul = false});
    // A null result code is no failure of the call: an empty code, the answer kept.
    EXPECT_EQ(loaded->NationEcTrans("a", "r", answer), "");
    EXPECT_EQ(answer, "{\"code\":0}");
    EXPECT_THROW(loaded->NationEcTrans("a", "r", answer), Error) << "a full buffer without NUL";
    EXPECT_THROW(loaded->NationEcTrans("a", std::string("r\0x", 3), answer), Error);
    EXPECT_EQ(library.calls().size(), 2u);

    loaded.reset();  // unloaded before its file is replaced
    const LibraryDouble noEntry =
        LibraryDouble::install(VUSK_VOUCHER_DOUBLE_NO_ENTRY, systemFolder(root) / "libNationECCode.so");
    std::unique_ptr<LoadedVoucherLibrary> without = loader.load();
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->hasNationEcTrans());
}

}  // namespace
}  // namespace vusk::identification
