/*
 * Checks what the program reports about its own executable, file sizes, and the host's name and
 * addresses. Environment variables steer the name and address results; they belong to the whole
 * process and so outlast the test that sets them.
 */
#include "platform/host_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/temp_root.h"

namespace vusk::platform {
namespace {

// Sets VUSK_HOSTNAME for one test.
class HostNameOverride {
public:
    explicit HostNameOverride(const char* name) { setenv("VUSK_HOSTNAME", name, 1); }
    // Sets a fixed name whatever the variable held before.
    ~HostNameOverride() { setenv("VUSK_HOSTNAME", "localhost", 1); }
};

TEST(HostInfo, ExecutablePathAndSize) {
    std::string exe = hostExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(std::filesystem::path(exe).filename(), "platform_host_info_test");
    // The folder must end with its separator, as the name is joined on directly.
    EXPECT_EQ(hostExecutableFolder() + "platform_host_info_test", exe);
    EXPECT_EQ(nativeFileSize(exe), static_cast<std::int64_t>(std::filesystem::file_size(exe)));

    test::TempRoot root;
    test::writeFile(root.native("five"), "12345");
    EXPECT_EQ(nativeFileSize(root.native("five").string()), 5);
    EXPECT_EQ(nativeFileSize(root.native("missing").string()), -1);
    EXPECT_EQ(nativeFileSize(root.path().string()), -1);  // a folder
}

TEST(HostInfo, AddressesOfTheHostName) {
    {
        HostNameOverride name("localhost");
        EXPECT_EQ(hostName(), "localhost");
        EXPECT_EQ(localIPv4Addresses(), std::vector<std::string>{"127.0.0.1"});  // once, not once per socket type
    }
    // Set but empty means no addresses, which differs from unset, where the host name is looked
    // up.
    setenv("VUSK_HOST_ADDRESSES", "", 1);
    EXPECT_TRUE(localIPv4Addresses().empty());
    // The list is split at commas and keeps its order.
    setenv("VUSK_HOST_ADDRESSES", "10.0.0.1,10.0.0.2", 1);
    EXPECT_EQ(localIPv4Addresses(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    // Removed so that later tests in this process get the lookup again.
    unsetenv("VUSK_HOST_ADDRESSES");
    EXPECT_FALSE(hostName().empty());
}

}  // namespace
}  // namespace vusk::platform
