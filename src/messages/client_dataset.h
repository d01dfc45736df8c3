#pragma once
// An in-memory client dataset of our own, as far as the library uses one:
// field definitions, rows whose fields are null until set, and the public
// XML data packet that hosts load into their own client datasets:
//
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA>
//   <FIELDS><FIELD attrname="SFZH" fieldtype="string" WIDTH="100"/>...</FIELDS>
//   <PARAMS/></METADATA><ROWDATA><ROW SFZH="..." .../></ROWDATA></DATAPACKET>
//
// (one line). Field types string (with WIDTH), i4, r8, date (yyyymmdd) and
// dateTime (yyyymmddThh:nn:sszzz). A null field has no attribute, an empty
// text is "". Rows are written as posted with the change log merged: no
// RowState and no CHANGE_LOG. Texts are GBK, cut to the field's size in
// characters when set, and escaped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

namespace vusk::messages {

class ClientDataSet {
public:
    enum class FieldType { String, Integer, Float, Date, DateTime };

    // Closes the dataset: no fields, no rows.
    void clearFields();
    // REQUIRES: no rows yet. `size` is the width of a String field in characters.
    void addField(std::string name, FieldType type, std::size_t size = 0);
    // A new row with every field null; it becomes the current row.
    void appendRow();

    // Set a field of the current row. Each throws vusk::Error when there is no
    // row, no field of that name, or the field is of another type (a Date or
    // DateTime field takes setDateTime).
    void setText(std::string_view field, std::string_view value);
    void setInteger(std::string_view field, std::int32_t value);
    void setFloat(std::string_view field, double value);
    void setDateTime(std::string_view field, platform::TDateTime value);

    std::size_t fieldCount() const { return fields_.size(); }
    std::size_t rowCount() const { return rows_.size(); }

    std::string xmlDataPacket() const;

private:
    struct Field {
        std::string name;
        FieldType type;
        std::size_t size;
    };
    using Row = std::vector<std::optional<std::string>>;

    std::size_t fieldIndex(std::string_view name) const;
    std::optional<std::string>& currentCell(std::string_view name, FieldType expected);

    std::vector<Field> fields_;
    std::vector<Row> rows_;
};

}  // namespace vusk::messages
