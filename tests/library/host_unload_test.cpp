// vusk-host as a host program runs the library: loads it, makes one call and
// frees it before it ends, as the demo does. After a J8 has bound the card
// driver of the system folder, the process must still end cleanly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "doubles/double_script.h"
#include "platform/encoding.h"
#include "support/temp_root.h"

namespace vusk::test {
namespace {

TEST(HostUnload, AJ8ThenFreeingTheLibraryEndsTheHostCleanly) {
    TempRoot root;
    const auto driver =
        sim::LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE, root.native("c/windows/system32/libSSCardDriver.so"));
    driver.answer({.entry = "iReadCardBas",
                   .out = platform::utf8ToGbk("440100|44010619800215004X|C1|ID9|张三|R|3.00|20200101|20300101|T|D|")});
    writeFile(root.native("operator.txt"), "");
    writeFile(root.native("request.txt"),
              "{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'J8',ip:'127.0.0.1',indata:'<?xml "
              "version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J8</APP></HEAD><MSG><HEAD><PWD>1"
              "</PWD></HEAD></MSG></DATA>'}}");
    const std::string command = "VUSK_OPERATOR_SCRIPT='" + root.native("operator.txt").string() + "' '" +
                                VUSK_HOST_TOOL + "' --lib '" + VUSK_LIBRARY_PATH + "' invoke @'" +
                                root.native("request.txt").string() + "' >'" + root.native("reply.txt").string() +
                                "' 2>&1";

    const int status = std::system(command.c_str());
    const std::string reply = readFile(root.native("reply.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << reply;
    EXPECT_EQ(WEXITSTATUS(status), 0) << reply;
    EXPECT_NE(reply.find("<ErrCode>0</ErrCode></HEAD><MSG><HEAD><SBKID>ID9|3.00|440100|R|</SBKID>"), std::string::npos)
        << reply;
    EXPECT_EQ(driver.calls("iReadCardBas").size(), 1u);
}

}  // namespace
}  // namespace vusk::test
