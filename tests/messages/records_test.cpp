/*
 * Checks the message records before any XML is involved: their initial values, the DETAIL list
 * that holds records by value, and the field tables that forEachField walks. A table carries the
 * name, kind and order of the fields together. The tests pin many entries by index, so a field
 * inserted into a record shifts the entries after it and has to be followed up here.
 */
#include "messages/records.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/error.h"
#include "support/temp_root.h"

namespace vusk::messages {
namespace {

class RecordsTest : public ::testing::Test {
    test::TempRoot root_;
};

// Collects name and kind in the order forEachField visits the fields, so that a whole table can be
// compared with a literal list. No Record object is needed, just its type.
template <class Record>
std::vector<std::pair<std::string, FieldKind>> layout() {
    std::vector<std::pair<std::string, FieldKind>> out;
    forEachField<Record>([&](const auto& f) { out.emplace_back(std::string(f.name), f.kind); });
    return out;
}

TEST_F(RecordsTest, NewBeanHoldsEmptyRecordsAndNoDetails) {
    TI1OutBean bean;
    EXPECT_TRUE(bean.HEAD.VER.empty() && bean.HEAD.APP.empty() && bean.HEAD.ErrDetail.empty());
    EXPECT_TRUE(bean.MSG.HEAD.YLJGDM.empty() && bean.MSG.HEAD.YHKH.empty());
    EXPECT_EQ(bean.MSG.DETAIL.count(), 0u);

    // A new integer is 0, not the INT_MIN that reading stores for an absent one.
    TF1InBean f1;
    EXPECT_EQ(f1.MSG.HEAD.ZYTS, 0);
    EXPECT_EQ(f1.MSG.HEAD.JSRQ, 0.0);
    TE1InBean e1;
    const TE1InDetail& line = e1.MSG.DETAIL.add();
    EXPECT_EQ(line.FYJE, 0.0);
    EXPECT_EQ(line.SFRQ, 0.0);
    EXPECT_TRUE(line.MXLSH.empty());
}

TEST_F(RecordsTest, DetailListAddRemoveClear) {
    TE1InDetails list;
    // add returns a reference to the new record, which is filled once it is already in the list.
    for (const char* id : {"1", "2", "3"}) list.add().MXLSH = id;
    ASSERT_EQ(list.count(), 3u);

    // Removing index 0 moves the rest down, so the record with 2 becomes the first.
    list.remove(0);
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.at(0).MXLSH, "2");
    EXPECT_EQ(list[1].MXLSH, "3");

    list.clear();
    EXPECT_EQ(list.count(), 0u);
    list.add().MXLSH = "4";
    EXPECT_EQ(list.at(0).MXLSH, "4");
}

TEST_F(RecordsTest, DetailListRejectsBadIndex) {
    TI1OutDetails list;
    EXPECT_THROW(list.at(0), Error);
    list.add();
    EXPECT_THROW(list.at(1), Error);
    EXPECT_THROW(list.remove(1), Error);
    // The refused calls left the list as it was.
    EXPECT_EQ(list.count(), 1u);
}

TEST_F(RecordsTest, DetailReferencesSurviveGrowthAndCopiesAreDeep) {
    TI1OutDetails list;
    // This reference is used after 100 more records were added; storage that moved its records on
    // growth would leave it dangling. With the first record that makes 101, the count expected of
    // the copy.
    TI1OutDetail& first = list.add();
    for (int i = 0; i < 100; ++i) list.add();
    first.XZDM = "310";
    EXPECT_EQ(list.at(0).XZDM, "310");

    TI1OutDetails copy = list;
    copy.at(0).XZDM = "390";
    EXPECT_EQ(list.at(0).XZDM, "310");
    EXPECT_EQ(copy.count(), 101u);
}

// Order and kinds of the records whose fields are not all text.
TEST_F(RecordsTest, FieldTablesFollowDeclarationOrderAndKinds) {
    using K = FieldKind;
    EXPECT_EQ(layout<TDataHead>(), (std::vector<std::pair<std::string, K>>{
                                       {"VER", K::Text}, {"APP", K::Text}, {"WorkDate", K::Text},
                                       {"Reserve", K::Text}, {"ErrCode", K::Text}, {"ErrDetail", K::Text}}));
    auto j1 = layout<TJ1OutHead>();
    ASSERT_EQ(j1.size(), 10u);
    // FKRQ and CSRQ both hold dates but differ in kind, so the table has to keep DateTime and Date
    // apart.
    EXPECT_EQ(j1[3], std::make_pair(std::string("FKRQ"), K::DateTime));
    EXPECT_EQ(j1[7], std::make_pair(std::string("CSRQ"), K::Date));
    auto d1 = layout<TD1InHead>();
    ASSERT_EQ(d1.size(), 25u);
    EXPECT_EQ(d1[6], std::make_pair(std::string("CSRQ"), K::Date));
    EXPECT_EQ(d1[13], std::make_pair(std::string("RYRQ"), K::DateTime));
    EXPECT_EQ(d1[16], std::make_pair(std::string("KSDM"), K::Integer));
    EXPECT_EQ(d1[24], std::make_pair(std::string("CZRQ"), K::DateTime));
    auto e1 = layout<TE1InDetail>();
    ASSERT_EQ(e1.size(), 23u);
    EXPECT_EQ(e1[4].second, K::DateTime);
    EXPECT_EQ(e1[5], std::make_pair(std::string("FYDJ"), K::Float));
    EXPECT_EQ(e1[7], std::make_pair(std::string("FYJE"), K::Float));
    EXPECT_EQ(e1[17], std::make_pair(std::string("CZRQ"), K::DateTime));
    auto f1 = layout<TF1InHead>();
    ASSERT_EQ(f1.size(), 19u);
    EXPECT_EQ(f1[5].second, K::DateTime);
    EXPECT_EQ(f1[6], std::make_pair(std::string("ZYTS"), K::Integer));
    auto j2 = layout<TJ2OutDetail>();
    EXPECT_EQ(j2[2].second, K::Date);
    EXPECT_EQ(j2[8], std::make_pair(std::string("GRZHYE"), K::Float));
    // Checking field by field lets a failure name the one that stopped being text.
    for (const auto& [name, kind] : layout<TI1OutDetail>()) EXPECT_EQ(kind, K::Text) << name;
    // On the outer levels the entries are nested records and lists, so the same walk can go from
    // the bean down to its values.
    EXPECT_EQ(layout<TI1OutMsg>(), (std::vector<std::pair<std::string, K>>{{"HEAD", K::Record}, {"DETAIL", K::Details}}));
    EXPECT_EQ(layout<TJ4OutBean>(), (std::vector<std::pair<std::string, K>>{{"HEAD", K::Record}, {"MSG", K::Record}}));
}

}  // namespace
}  // namespace vusk::messages
