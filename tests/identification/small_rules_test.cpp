// The QR entry's rules and the reply date reader.
#include <gtest/gtest.h>

#include "identification/code_entry.h"
#include "identification/str_to_date.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {
namespace {

TEST(CodeEntry, KeysAndScanOutcomes) {
    EXPECT_EQ(codeEntryKeyAction(13), CodeEntryKey::Confirm);
    EXPECT_EQ(codeEntryKeyAction(27), CodeEntryKey::Cancel);
    EXPECT_EQ(codeEntryKeyAction('a'), CodeEntryKey::Type);
    EXPECT_EQ(codeEntryKeyAction(10), CodeEntryKey::Type);

    struct Case {
        std::optional<std::string> entered;
        std::optional<std::string> code;
        std::string reason;
    };
    const std::string abandoned = VUSK_GBK("放弃电子社保卡扫码");
    const Case cases[] = {
        {std::nullopt, std::nullopt, abandoned},
        {"", std::nullopt, abandoned},
        {" \t\r\n ", std::nullopt, abandoned},
        {" 123 ", " 123 ", ""},  // kept as entered
        {std::string(1023, 'q'), std::string(1023, 'q'), ""},
        {std::string(1024, 'q'), std::nullopt, VUSK_GBK("电子社保卡扫码内容过长")},
    };
    for (const Case& c : cases) {
        const ScanOutcome outcome = judgeScan(c.entered);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.reason, c.reason);
    }
}

TEST(StrToDateYMD, ReadsEightDigitsOrThrows) {
    EXPECT_EQ(StrToDateYMD("20230101"), platform::encodeDate(2023, 1, 1));
    EXPECT_EQ(StrToDateYMD("20240229xyz"), platform::encodeDate(2024, 2, 29));
    EXPECT_EQ(StrToDateYMD("2023011"), platform::encodeDate(2023, 1, 1));  // day "1"
    for (const char* text : {"", "   ", "2023-01-01", "20230230", "20230001", "2023", "202301", "abcd0101",
                             "20231301", "2023 101"})
        EXPECT_THROW(StrToDateYMD(text), Error) << text;
}

}  // namespace
}  // namespace vusk::identification
