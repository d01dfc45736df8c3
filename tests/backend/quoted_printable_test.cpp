#include "backend/quoted_printable.h"

#include <gtest/gtest.h>

namespace vusk::backend {
namespace {

TEST(QuotedPrintable, EncodesByTheRulesOfTheStandard) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"name.txt", "name.txt"},
        {"\xE4\xB8\xAD.png", "=E4=B8=AD.png"},  // UTF-8 bytes
        {"a=b", "a=3Db"},
        {"two words", "two words"},
        {"trailing ", "trailing=20"},
        {"tab\t\r\nnext", "tab=09\r\nnext"},  // a blank before a line break is encoded
        {"lone\rcr\nlf", "lone=0Dcr=0Alf"},
        {std::string("nul\0", 4), "nul=00"},
        {std::string(80, 'x'), std::string(75, 'x') + "=\r\n" + std::string(5, 'x')},
        {std::string(74, 'x') + "\xFF", std::string(74, 'x') + "=\r\n=FF"},  // an escape is never split
    };
    for (const auto& c : cases) EXPECT_EQ(encodeQuotedPrintable(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vusk::backend
