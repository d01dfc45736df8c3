#include "backend/sm_crypto.h"

#include <gtest/gtest.h>

#include "doubles/double_script.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

const char kInstalled[] = "c/windows/system32/libSmCrypto-x86.so";

TEST(SmCrypto, LoadsTheLibraryFromTheSystemFolderAndLooksUpItsEntriesWithoutCallingThem) {
    test::TempRoot root;
    const auto library = sim::LibraryDouble::install(VUSK_SM_CRYPTO_DOUBLE, root.native(kInstalled));
    LoadSmCrypto();
    EXPECT_EQ(smCryptoEntryCount(), 4);
    EXPECT_TRUE(smCryptoReport().complete()) << smCryptoReport().describe();
    EXPECT_EQ(smCryptoReport().library, root.native(kInstalled).string());
    UnloadSmCrypto();
    EXPECT_EQ(smCryptoEntryCount(), 0);
    EXPECT_TRUE(library.calls().empty());
}

TEST(SmCrypto, MissingEntriesAreReportedWithTheLoadersText) {
    test::TempRoot root;
    sim::LibraryDouble::install(VUSK_SM_CRYPTO_PARTIAL_DOUBLE, root.native(kInstalled));
    LoadSmCrypto();
    EXPECT_EQ(smCryptoEntryCount(), 2);
    const platform::BindReport report = smCryptoReport();
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.missing, (std::vector<std::string>{"sm4CbcDecryptToText", "sm4CbcEncryptFromText"}));
    EXPECT_NE(report.loaderError.find("sm4CbcEncryptFromText"), std::string::npos) << report.loaderError;
    UnloadSmCrypto();
}

TEST(SmCrypto, AbsentLibraryIsSilent) {
    test::TempRoot root;
    EXPECT_NO_FATAL_FAILURE(LoadSmCrypto());
    EXPECT_EQ(smCryptoEntryCount(), 0);
    EXPECT_FALSE(smCryptoReport().loaded);
    EXPECT_NE(smCryptoReport().loaderError.find("libSmCrypto-x86.so"), std::string::npos)
        << smCryptoReport().loaderError;
    UnloadSmCrypto();
    UnloadSmCrypto();  // twice is harmless
}

}  // namespace
}  // namespace vusk::backend
