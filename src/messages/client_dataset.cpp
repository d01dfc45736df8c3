#include "messages/client_dataset.h"

#include <charconv>
#include <cmath>

#include "messages/xml_values.h"
#include "platform/error.h"
#include "platform/gbk_text.h"

namespace vusk::messages {
namespace {

const char* fieldTypeName(ClientDataSet::FieldType type) {
    switch (type) {
        case ClientDataSet::FieldType::String: return "string";
        case ClientDataSet::FieldType::Integer: return "i4";
        case ClientDataSet::FieldType::Float: return "r8";
        case ClientDataSet::FieldType::Date: return "date";
        case ClientDataSet::FieldType::DateTime: return "dateTime";
    }
    return "string";
}

// An attribute value: markup and quotes as entities, tab and line breaks as
// character references, other control bytes dropped (XML has no form for
// them), a GBK lead byte without its trail byte as "?".
void appendAttributeValue(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = platform::gbk::charLength(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        if (length == 2) {
            out.append(text, i, 2);
        } else if (platform::gbk::isLeadByte(c)) {
            out.push_back('?');
        } else if (!appendMarkupEntity(out, static_cast<char>(c))) {
            switch (c) {
                case '\t': out += "&#009;"; break;
                case '\n': out += "&#010;"; break;
                case '\r': out += "&#013;"; break;
                default:
                    if (c >= 0x20) out.push_back(static_cast<char>(c));
            }
        }
        i += length;
    }
}

std::string formatFloat(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void ClientDataSet::clearFields() {
    fields_.clear();
    rows_.clear();
}

void ClientDataSet::addField(std::string name, FieldType type, std::size_t size) {
    fields_.push_back({std::move(name), type, type == FieldType::String ? size : 0});
}

void ClientDataSet::appendRow() { rows_.emplace_back(fields_.size()); }

std::size_t ClientDataSet::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (platform::gbk::iequals(fields_[i].name, name)) return i;
    throw Error("Field '" + std::string(name) + "' not found");
}

std::optional<std::string>& ClientDataSet::currentCell(std::string_view name, FieldType expected) {
    const std::size_t index = fieldIndex(name);
    if (rows_.empty()) throw Error("Dataset has no row");
    const FieldType type = fields_[index].type;
    const bool dateLike = expected == FieldType::DateTime && (type == FieldType::Date || type == FieldType::DateTime);
    if (type != expected && !dateLike) throw Error("Field '" + fields_[index].name + "' is of another type");
    return rows_.back()[index];
}

void ClientDataSet::setText(std::string_view field, std::string_view value) {
    const std::size_t size = fields_[fieldIndex(field)].size;
    currentCell(field, FieldType::String) = platform::gbk::leftChars(value, size);
}

void ClientDataSet::setInteger(std::string_view field, std::int32_t value) {
    currentCell(field, FieldType::Integer) = std::to_string(value);
}

void ClientDataSet::setFloat(std::string_view field, double value) {
    currentCell(field, FieldType::Float) = formatFloat(value);
}

void ClientDataSet::setDateTime(std::string_view field, platform::TDateTime value) {
    std::optional<std::string>& target = currentCell(field, FieldType::DateTime);
    const bool dateOnly = fields_[fieldIndex(field)].type == FieldType::Date;
    std::string text = platform::formatDateTime("yyyymmdd", value);
    if (!dateOnly) text += "T" + platform::formatDateTime("hh:nn:sszzz", value);
    target = std::move(text);
}

std::string ClientDataSet::xmlDataPacket() const {
    std::string out = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const Field& field : fields_) {
        out += "<FIELD attrname=\"";
        appendAttributeValue(out, field.name);
        out += "\" fieldtype=\"";
        out += fieldTypeName(field.type);
        out += '"';
        if (field.type == FieldType::String) out += " WIDTH=\"" + std::to_string(field.size) + "\"";
        out += "/>";
    }
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const Row& row : rows_) {
        out += "<ROW";
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (!row[i]) continue;
            out += ' ';
            out += fields_[i].name;
            out += "=\"";
            appendAttributeValue(out, *row[i]);
            out += '"';
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

}  // namespace vusk::messages
