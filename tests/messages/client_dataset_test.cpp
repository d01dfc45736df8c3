/*
 * Builds a ClientDataSet in memory and compares the XML packet it writes as one whole string, then
 * checks the calls it refuses. Fields are declared first, appendRow opens a row, and the setters
 * fill the row appended last, so the order of calls matters. Texts go in and come out as GBK
 * bytes.
 */
#include "messages/client_dataset.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::messages {
namespace {

using Type = ClientDataSet::FieldType;

TEST(ClientDataSet, WritesTheDataPacketOfItsRows) {
    ClientDataSet data;
    data.addField("NAME", Type::String, 3);
    data.addField("NOTE", Type::String, 100);
    data.addField("EMPTY", Type::String, 100);
    data.addField("UNSET", Type::String, 100);
    data.addField("N", Type::Integer);
    data.addField("F", Type::Float);
    data.addField("D", Type::Date);
    data.addField("T", Type::DateTime);
    data.appendRow();
    data.setText("NAME", platform::utf8ToGbk("珅瑋张三"));  // cut to three characters, not bytes
    // The markup characters and both quotes become entities, CR, LF and tab become three-digit
    // references, and the last two bytes together leave a single question mark.
    data.setText("note", "<a&b>\"'\r\n\t\x01" "\x81");      // field names match in any case
    // An empty text still writes its attribute, while UNSET, which is never assigned, gets none in
    // the row.
    data.setText("EMPTY", "");
    data.setInteger("N", -7);
    data.setFloat("F", 12.5);
    data.setDateTime("D", platform::encodeDateTime({2024, 3, 7, 13, 5, 9, 0}));
    // Zero is a real value here and writes the epoch day 18991230 with a zero time.
    data.setDateTime("T", 0);
    data.appendRow();
    data.setFloat("F", 0);
    // Milliseconds follow the seconds as three digits without a separator: 9 s and 42 ms give
    // 09042.
    data.setDateTime("T", platform::encodeDateTime({2024, 3, 7, 13, 5, 9, 42}));

    EXPECT_EQ(data.xmlDataPacket(),
              "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
              "<FIELD attrname=\"NAME\" fieldtype=\"string\" WIDTH=\"3\"/>"
              "<FIELD attrname=\"NOTE\" fieldtype=\"string\" WIDTH=\"100\"/>"
              "<FIELD attrname=\"EMPTY\" fieldtype=\"string\" WIDTH=\"100\"/>"
              "<FIELD attrname=\"UNSET\" fieldtype=\"string\" WIDTH=\"100\"/>"
              "<FIELD attrname=\"N\" fieldtype=\"i4\"/><FIELD attrname=\"F\" fieldtype=\"r8\"/>"
              "<FIELD attrname=\"D\" fieldtype=\"date\"/><FIELD attrname=\"T\" fieldtype=\"dateTime\"/>"
              "</FIELDS><PARAMS/></METADATA><ROWDATA>"
              "<ROW NAME=\"" + platform::utf8ToGbk("珅瑋张") + "\" NOTE=\"&lt;a&amp;b&gt;&quot;&apos;&#013;&#010;&#009;?\" "
              "EMPTY=\"\" N=\"-7\" F=\"12.5\" D=\"20240307\" T=\"18991230T00:00:00000\"/>"
              "<ROW F=\"0\" T=\"20240307T13:05:09042\"/>"
              "</ROWDATA></DATAPACKET>");
}

TEST(ClientDataSet, RefusesUnknownFieldsOtherTypesAndMissingRows) {
    ClientDataSet data;
    data.addField("N", Type::Integer);
    EXPECT_THROW(data.setInteger("N", 1), Error);  // no row yet
    data.appendRow();
    EXPECT_THROW(data.setInteger("M", 1), Error);
    EXPECT_THROW(data.setText("N", "1"), Error);
    EXPECT_THROW(data.setDateTime("N", 0), Error);
    // Clearing the fields also drops the row appended above.
    data.clearFields();
    EXPECT_EQ(data.fieldCount(), 0u);
    EXPECT_EQ(data.rowCount(), 0u);
}

}  // namespace
}  // namespace vusk::messages
