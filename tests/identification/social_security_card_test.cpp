// The social-security card reader's steps over the in-process fake driver:
// the bounds on what goes back into the driver and on the test-mode file.
#include "identification/social_security_card.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/winpath.h"
#include "support/temp_root.h"
#include "support/vendor_fakes.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::identification {
namespace {

TEST(ReadCardHsmStep2, InputWithNulOrOver1023BytesFailsWithoutReachingTheDriver) {
    struct Case {
        const char* name;
        std::string input;
        bool passedOn;
    };
    const Case cases[] = {
        {"1023 bytes", std::string(1021, 'n') + "|" + "|", true},
        {"1024 bytes", std::string(1022, 'n') + "|" + "|", false},
        {"NUL inside", std::string("N\0|W|", 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeCardDriver driver;
        driver.answer("iReadCardBas_HSM_Step2", {{0, "step two"}});
        TCardOut card;
        card.Code = 1;
        card.SBKID = c.input;
        const int result = ReadCardHsmStep2(driver, card);
        EXPECT_EQ(driver.calls().size(), c.passedOn ? 1u : 0u);
        if (c.passedOn) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(driver.calls()[0].argument, c.input);
            EXPECT_EQ(card.SBKID, "step two");
            EXPECT_EQ(card.Code, 1);
        } else {
            EXPECT_NE(result, 0);
            EXPECT_EQ(card.Code, -1);
            EXPECT_EQ(card.ErrMsg, VUSK_GBK("读卡第二步的鉴权数据无效(含NUL或超过1023字节)"));
        }
    }
}

TEST(LoadTestCardAnswer, AFileOver64KiBIsRefused) {
    test::TempRoot root;
    const auto file = platform::toNativePath(kTestCardAnswerFile);
    std::string text;

    test::writeFile(file, std::string(64 * 1024 - 2, 'a') + "\r\n");
    EXPECT_EQ(LoadTestCardAnswer(text), 1);
    EXPECT_EQ(text, std::string(64 * 1024 - 2, 'a'));

    test::writeFile(file, std::string(64 * 1024 + 1, 'a'));
    EXPECT_EQ(LoadTestCardAnswer(text), 255);
    EXPECT_EQ(text, std::string(kTestCardAnswerFile) + VUSK_GBK("文件超过64KB"));
}

TEST(ReadSocialCardQrFallback, LooksTheCodeUpAsScannedInTheDriversAnswerBuffer) {
    struct Case {
        int driverResult;
        int result;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {  // only 12 and 1 count as read
        SCOPED_TRACE(c.driverResult);
        test::FakeCardDriver driver;
        driver.answer("iReadQRInfoBas", {{c.driverResult, "answer"}});
        ui::ScriptedOperator op;
        op.setScript("scan: \" QR \"");
        std::string text;
        EXPECT_EQ(ReadSocialCardQrFallback(driver, op, text), c.result);
        EXPECT_EQ(text, "answer");
        ASSERT_EQ(driver.calls().size(), 1u);
        EXPECT_EQ(driver.calls()[0], (test::DriverCall{"iReadQRInfoBas", " QR ", kDriverAnswerBytes}));
    }
}

}  // namespace
}  // namespace vusk::identification
