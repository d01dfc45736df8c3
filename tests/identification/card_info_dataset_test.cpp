/*
 * Checks the data packet built from a card-read reply, byte for byte. DefineCardInfoDataSet lays
 * out the fields and must run before appendCardInfoRow adds a row from the reply and an optional
 * token. The expected text is assembled by packet, which wraps the field list and the output of
 * row, so the tests state only the parts that vary. A successful read and a reply with nearly
 * empty fields are both covered.
 */
#include "identification/card_info_dataset.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// The list holds 46 fields in the order they must be defined, since the packet is compared as
// text. CHAR1 is numeric (r8) while CHAR2 to CHAR6 are strings; making them uniform would change
// the packet.
const char kFields[] =
    "<FIELDS><FIELD attrname=\"SHBZH\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"ICKH\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"RYXM\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"RYXB\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"CSRQ\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"SFZH\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"GZDW\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"MXBBZ\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"MXBZL\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"YBSF\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"YBJB\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"BNZYCS\" fieldtype=\"i4\"/><FIELD attrname=\"BNJJZFLJ\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"BNGFDLJ\" fieldtype=\"r8\"/><FIELD attrname=\"BNZYLJ\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"GRZHYE\" fieldtype=\"r8\"/><FIELD attrname=\"SCMZSJ\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"SCCYSJ\" fieldtype=\"dateTime\"/><FIELD attrname=\"ZYBZ\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"PWD\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"RENPAG1\" fieldtype=\"string\" WIDTH=\"1024\"/>"
    "<FIELD attrname=\"RENPAG2\" fieldtype=\"string\" WIDTH=\"1024\"/><FIELD attrname=\"RENPAG3\" fieldtype=\"string\" WIDTH=\"1024\"/>"
    "<FIELD attrname=\"SSDQ\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"KFSMC\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"GRLB\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"MXBYXQ\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"ZHLJHR\" fieldtype=\"r8\"/><FIELD attrname=\"BCHRJE\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"BNHRJE\" fieldtype=\"r8\"/><FIELD attrname=\"BNZHZC\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"SCZCZT\" fieldtype=\"i4\"/><FIELD attrname=\"MXBZFLJ\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"MXBTCZF\" fieldtype=\"r8\"/><FIELD attrname=\"NUM1\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"NUM2\" fieldtype=\"r8\"/><FIELD attrname=\"NUM3\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"NUM4\" fieldtype=\"r8\"/><FIELD attrname=\"NUM5\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"NUM6\" fieldtype=\"r8\"/><FIELD attrname=\"CHAR1\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"CHAR2\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"CHAR3\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"CHAR4\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"CHAR5\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"CHAR6\" fieldtype=\"string\" WIDTH=\"100\"/></FIELDS>";

// The row's fixed part after RENPAG3; SSDQ and the card-type fields vary.
std::string row(const std::string& head, const std::string& token, const std::string& ssdq, const std::string& tail) {
    // A field set to an empty string still appears as an attribute, while a field that was never
    // set is left out: MXBZL, YBSF, YBJB, ZYBZ, RENPAG1, RENPAG2 and CHAR1 are declared above but
    // absent here. The day 18991230 is the zero value of a TDateTime. The token argument carries
    // its own trailing blank, so an empty one leaves no gap.
    return "<ROW " + head + " GZDW=\"\" MXBBZ=\"0\" BNZYCS=\"0\" BNJJZFLJ=\"0\" BNGFDLJ=\"0\" BNZYLJ=\"0\" GRZHYE=\"0\" "
           "SCMZSJ=\"18991230T00:00:00000\" SCCYSJ=\"18991230T00:00:00000\" PWD=\"\" " + token + "SSDQ=\"" + ssdq +
           "\" KFSMC=\"\" GRLB=\"\" MXBYXQ=\"18991230T00:00:00000\" ZHLJHR=\"0\" BCHRJE=\"0\" BNHRJE=\"0\" BNZHZC=\"0\" "
           "SCZCZT=\"0\" MXBZFLJ=\"0\" MXBTCZF=\"0\" NUM1=\"0\" NUM2=\"0\" NUM3=\"0\" NUM4=\"0\" NUM5=\"0\" NUM6=\"0\" " +
           tail + " CHAR4=\"\" CHAR5=\"\" CHAR6=\"\"/>";
}

std::string packet(const std::string& rowText) {
    // The two blanks between the XML declaration and DATAPACKET belong to the expected text.
    return std::string("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>") + kFields +
           "<PARAMS/></METADATA><ROWDATA>" + rowText + "</ROWDATA></DATAPACKET>";
}

TEST(CardInfoDataSet, OneRowPacketOfACardRead) {
    messages::TJ1OutBean reply;
    messages::TJ1OutHead& card = reply.MSG.HEAD;
    // The whole value goes to SHBZH and its first seven characters, 440100D, to SSDQ.
    card.SBKID = "440100D15600000500A1B2C3";
    card.SBKH = "A0001";
    // Both characters are special in XML, so the row must show them as entities while the GBK
    // bytes before them pass unchanged.
    card.RYXM = gbk("张三") + "&<";
    card.RYXB = "2";
    card.CSRQ = platform::encodeDate(1980, 2, 15);
    card.SFZH = "44010619800215004X";
    // The card type ends up in CHAR2, and TCDQDM below in CHAR3.
    card.DKLX = "1";
    card.TCDQDM = "440100";
    messages::ClientDataSet dataset;
    DefineCardInfoDataSet(dataset);
    EXPECT_EQ(dataset.fieldCount(), 46u);
    // The token fills RENPAG3; its quote has to be escaped because attribute values are delimited
    // by quotes.
    appendCardInfoRow(dataset, reply, std::string("tok\"1"));
    // Two values are converted on the way: the code 2 in RYXB becomes its GBK word, and the date
    // 15 February 1980 becomes 19800215.
    EXPECT_EQ(dataset.xmlDataPacket(),
              packet(row("SHBZH=\"440100D15600000500A1B2C3\" ICKH=\"A0001\" RYXM=\"" + gbk("张三") +
                             "&amp;&lt;\" RYXB=\"" + gbk("女") + "\" CSRQ=\"19800215\" SFZH=\"44010619800215004X\"",
                         "RENPAG3=\"tok&quot;1\" ", "440100D", "CHAR2=\"1\" CHAR3=\"440100\"")));
}

TEST(CardInfoDataSet, FailedReadGivesEmptyCardFieldsAndMale) {
    messages::ClientDataSet dataset;
    DefineCardInfoDataSet(dataset);
    messages::TJ1OutBean reply;
    reply.MSG.HEAD.SBKID = "4401";  // shorter than seven characters: the whole of it
    // Without a token the RENPAG3 attribute is missing altogether, not empty. An empty RYXB takes
    // the word for male, and the unset birth date prints as the zero day.
    appendCardInfoRow(dataset, reply, std::nullopt);
    EXPECT_EQ(dataset.xmlDataPacket(),
              packet(row("SHBZH=\"4401\" ICKH=\"\" RYXM=\"\" RYXB=\"" + gbk("男") + "\" CSRQ=\"18991230\" SFZH=\"\"", "",
                         "4401", "CHAR2=\"\" CHAR3=\"\"")));
    DefineCardInfoDataSet(dataset);  // defining again starts afresh
    // The row appended above is gone, and the field count shows that the definitions were replaced
    // rather than added a second time.
    EXPECT_EQ(dataset.rowCount(), 0u);
    EXPECT_EQ(dataset.fieldCount(), 46u);
}

}  // namespace
}  // namespace vusk::identification
