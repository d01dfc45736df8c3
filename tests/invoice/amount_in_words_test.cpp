#include "invoice/amount_in_words.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/encoding.h"

namespace vusk::invoice {
namespace {

TEST(AmountInWords, ReadsAmountsAsTheInvoicesDo) {
    struct Case {
        double amount;
        const char* words;
    };
    const Case cases[] = {
        {0, "零元整"},
        {0.004, "零元整"},
        {0.009, "零元整"},          // below 0.01 before rounding
        {-0.009, "零元整"},
        {0.01, "零元零壹分"},
        {0.125, "零元壹角叁分"},     // a tie rounds away from zero
        {0.5, "零元伍角整"},
        {1, "壹元整"},
        {10.1, "壹拾元壹角整"},
        {10.05, "壹拾元零伍分"},
        {101, "壹佰零壹元整"},
        {909.09, "玖佰零玖元零玖分"},
        {1000.07, "壹仟元零柒分"},
        {30001, "叁万零壹元整"},
        {100010, "壹拾万零壹拾元整"},
        {1001000, "壹佰万壹仟元整"},
        {12345678.9, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元玖角整"},
        {99999999.99, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {-0.01, "负元零壹分"},      // the negative path keeps the raw folding
        {-1.125, "负壹元壹角叁分"},
        {-10.1, "负壹拾元零壹角整"},
        // From 10^8 on, the 亿 group is read as money is written.
        {99999999.995, "壹亿元整"},  // rounds up to 10^8
        {100000000, "壹亿元整"},
        {100000000.05, "壹亿元零伍分"},
        {100500000, "壹亿零伍拾万元整"},
        {100010000.5, "壹亿零壹万元伍角整"},
        {110000001, "壹亿壹仟万零壹元整"},
        {123456789.12, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        {10000000001, "壹佰亿零壹元整"},
        {1000000000000, "壹万亿元整"},
        {1e16, "壹亿亿元整"},
        {-100000000, "负壹亿元整"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(platform::gbkToUtf8(AmountInWords(c.amount)), c.words);
    }
}

TEST(AmountInWords, ValuesWithoutADecimalFormReadAsZero) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(platform::gbkToUtf8(AmountInWords(value)), "零元整");
    }
}

}  // namespace
}  // namespace vusk::invoice
