/*
 * Runs ReadIdCard against a fake device that returns preset codes and texts and records each call.
 * The fixture prepares a device that reads well; the table tests copy it per case and change a
 * code or a text, so no case sees the calls of another. The checks cover the filled card and the
 * order of calls, including which handles are closed after a failure.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "identification/device_readers.h"
#include "platform/encoding.h"
#include "platform/winpath.h"
#include "support/temp_root.h"
#include "support/vendor_fakes.h"

namespace vusk::identification {
namespace {

using test::FakeIdCardDevice;

class ReadIdCardTest : public ::testing::Test {
protected:
    ReadIdCardTest() {
        // ExpireDay is one text of 16 digits, the first and last day of validity at 8 digits each.
        device.texts = {{IdCardField::Name, VUSK_GBK("李四")},        {IdCardField::IdNumber, "440106199001010012"},
                        {IdCardField::Sex, VUSK_GBK("男")},           {IdCardField::Birth, "19900101"},
                        {IdCardField::Address, VUSK_GBK("广州市")},   {IdCardField::Department, VUSK_GBK("公安局")},
                        {IdCardField::ExpireDay, "2010010120300101"}, {IdCardField::Nation, VUSK_GBK("汉")}};
    }
    test::TempRoot root;
    FakeIdCardDevice device;
    TCardOut card;
};

TEST_F(ReadIdCardTest, ReadsTheCardAndWritesThePhotoIntoTheSystemFolder) {
    ReadIdCard(device, card);
    EXPECT_EQ(card.Code, 1);
    EXPECT_EQ(card.RYXM, VUSK_GBK("李四"));
    EXPECT_EQ(card.SFZH, "440106199001010012");
    EXPECT_EQ(card.RYXB, "1");
    EXPECT_EQ(card.CSRQ, "19900101");
    // FKRQ equals the birth date; the first day of validity, 20100101, appears in SBKID.
    EXPECT_EQ(card.FKRQ, "19900101");
    // SBKID joins address, department, both validity dates and nation, with a bar after the last
    // item too.
    EXPECT_EQ(card.SBKID, VUSK_GBK("广州市|公安局|20100101|20300101|汉|"));
    EXPECT_EQ(card.DKLX, "");
    EXPECT_EQ(device.photoPath, platform::toNativePath("C:\\windows\\system32\\IDphoto.jpg").string());
    // Two handles are in play: 7 from init serves find, start and exit, and 3 from start serves
    // the queries, the photo and end. The eight queries match the eight texts, and the photo must
    // come before end.
    const std::vector<std::string> expected = {"init 100,100", "find 7",  "start 7",  "query 3", "query 3",
                                               "query 3",      "query 3", "query 3",  "query 3", "query 3",
                                               "query 3",      "photo 3", "end 3",    "exit 7"};
    EXPECT_EQ(device.calls, expected);
}

TEST_F(ReadIdCardTest, EachFailingStepEndsTheReadAndClosesOnlyAnOpenedReader) {
    struct Case {
        const char* name;
        int init, find, start, photo;
        std::string errMsg;
        std::vector<std::string> tail;  // the calls after the last query
    };
    // What was opened decides what is closed: a failed init closes nothing, a failed find or start
    // needs exit but no end, and a failed photo needs both. Handle 0 still reads successfully but
    // gets no exit call.
    const Case cases[] = {
        {"no reader", -1, 0, 3, 0, VUSK_GBK("读卡器连接失败！"), {"init 100,100"}},
        {"no card", 7, -2, 3, 0, VUSK_GBK("无卡！"), {"find 7", "exit 7"}},
        {"card not started", 7, 0, -1, 0, VUSK_GBK("无卡！"), {"start 7", "exit 7"}},
        {"photo not written", 7, 0, 3, -5, VUSK_GBK("保存图片失败！"), {"photo 3", "end 3", "exit 7"}},
        {"handle 0 is not closed", 0, 0, 3, 0, "", {"photo 3", "end 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeIdCardDevice d = device;
        d.init = c.init, d.find = c.find, d.start = c.start, d.photo = c.photo;
        TCardOut out;
        // Code starts at -1, so a failed read may set it or leave it, but a success has to change
        // it to 1.
        out.Code = -1;
        ReadIdCard(d, out);
        EXPECT_EQ(out.Code, c.errMsg.empty() ? 1 : -1);
        EXPECT_EQ(out.ErrMsg, c.errMsg);
        // Without this check the iterator below could point before the start of the calls.
        ASSERT_GE(d.calls.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(d.calls.end() - static_cast<long>(c.tail.size()), d.calls.end()), c.tail);
        if (c.photo < 0) {
            EXPECT_EQ(out.RYXM, VUSK_GBK("李四")) << "what was read stays";
        }
    }
}

TEST_F(ReadIdCardTest, SexOtherThanMaleIsFemaleAndAShortValidityGivesWhatExists) {
    struct Case {
        std::string sex, validity, sbkidMiddle;
        const char* ryxb;
    };
    // The validity is cut after 8 characters wherever it ends: "20100101203" gives "20100101|203"
    // and "2010" gives "2010|". The bar stays even for an empty text, so later items keep their
    // position.
    const Case cases[] = {
        {VUSK_GBK("女"), "2010010120300101", "20100101|20300101", "2"},
        {"", "20100101203", "20100101|203", "2"},
        {"M", "2010", "2010|", "2"},
        {VUSK_GBK("男"), "", "|", "1"},
    };
    for (const Case& c : cases) {
        FakeIdCardDevice d = device;
        d.texts[IdCardField::Sex] = c.sex;
        d.texts[IdCardField::ExpireDay] = c.validity;
        TCardOut out;
        ReadIdCard(d, out);
        EXPECT_EQ(out.RYXB, c.ryxb) << c.validity;
        EXPECT_EQ(out.SBKID, VUSK_GBK("广州市|公安局|") + c.sbkidMiddle + VUSK_GBK("|汉|"));
    }
}

}  // namespace
}  // namespace vusk::identification
