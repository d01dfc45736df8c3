#include "backend/sm_crypto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_root.h"

namespace vusk::backend {
namespace {

TEST(SmCrypto, LoadsTheLibraryFromTheSystemFolderAndFindsItsEntries) {
    test::TempRoot root;
    const auto target = root.native("c/windows/system32/libSmCrypto-x86.so");
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(VUSK_SM_CRYPTO_DOUBLE, target);
    LoadSmCrypto();
    EXPECT_EQ(smCryptoEntryCount(), 4);
    UnloadSmCrypto();
    EXPECT_EQ(smCryptoEntryCount(), 0);
}

TEST(SmCrypto, AbsentLibraryIsSilent) {
    test::TempRoot root;
    EXPECT_NO_FATAL_FAILURE(LoadSmCrypto());
    EXPECT_EQ(smCryptoEntryCount(), 0);
    UnloadSmCrypto();
    UnloadSmCrypto();  // twice is harmless
}

}  // namespace
}  // namespace vusk::backend
