#include <gtest/gtest.h>

#include "core/process_state.h"
#include "identification/device_readers.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/vendor_fakes.h"

namespace vusk::identification {
namespace {

const std::string kAnswer = "440100|44010619800215004X|C1|ID|N|R|3.00|20200101|20300101|T|D|";

TEST(ParseSocialCardQr, DriverResultsTwelveAndOneReadOthersFail) {
    struct Case {
        std::string coded;
        DriverAnswer lookup;
        std::string lastHid;
        std::int32_t code;
        std::string errMsg, dklx;
        bool asksDriver;
    };
    const std::string abandoned = VUSK_GBK("放弃电子社保卡扫码");
    const Case cases[] = {
        {"0^^QR1", {12, kAnswer}, "", 1, "", "4", true},
        {"0^^QR1", {1, kAnswer}, "", 1, "", "4", true},
        {"0^^QR1", {12, kAnswer}, "H1", 1, "", "1", true},  // the dialog's "1" stays while LastHid is set
        {"0^^QR1", {0, "refused"}, "", -1, "refused", "1", true},
        {"0^^QR1", {-3, "bad code"}, "", -1, "bad code", "1", true},
        {"-1^^" + abandoned, {12, kAnswer}, "", -1, abandoned + "[-1]", "1", false},
        {"7^^x", {12, kAnswer}, "", -7, "x[7]", "1", false},
        {"QR without carets", {12, kAnswer}, "", -1, VUSK_GBK("电子社保卡扫码错误[-1]"), "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coded + " " + std::to_string(c.lookup.result));
        core::LastHid() = c.lastHid;
        test::FakeCardDriver driver;
        driver.answer("iReadQRInfoBas", {c.lookup});
        TCardOut card;
        card.Code = -1;
        card.DKLX = "1";
        ParseSocialCardQr(driver, c.coded, card);
        EXPECT_EQ(card.Code, c.code);
        EXPECT_EQ(card.ErrMsg, c.errMsg);
        EXPECT_EQ(card.DKLX, c.dklx);
        if (c.asksDriver) {
            ASSERT_EQ(driver.calls().size(), 1u);
            EXPECT_EQ(driver.calls()[0], (test::DriverCall{"iReadQRInfoBas", "QR1", kQrLookupAnswerBytes}));
        } else {
            EXPECT_TRUE(driver.calls().empty());
        }
        EXPECT_EQ(card.SFZH, c.code == 1 ? "44010619800215004X" : "");
    }
    core::LastHid().clear();
}

TEST(ParseSocialCardQr, RaisesForABadCodeTextAndAShortAnswer) {
    test::FakeCardDriver driver;
    driver.answer("iReadQRInfoBas", {{12, "a|b|c"}});
    TCardOut card;
    EXPECT_THROW(ParseSocialCardQr(driver, "x^^QR", card), Error);
    EXPECT_THROW(ParseSocialCardQr(driver, "0^^QR", card), Error);
}

}  // namespace
}  // namespace vusk::identification
