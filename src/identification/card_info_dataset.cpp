/*
 * Defines the columns of the card dataset from one table and fills a row from a J1 reply. The
 * definition has to come first, because the row is written by field name. A column used by the row
 * code must therefore stand in the table under the same name and with a fitting type. Columns
 * without a source in the reply get empty text or zero, or are left untouched.
 */
#include "identification/card_info_dataset.h"

#include <cstddef>

#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

using Type = messages::ClientDataSet::FieldType;

struct FieldDef {
    const char* name;
    Type type;
    std::size_t size;
};

// Fields are added in this order, so moving an entry moves its column. Only String entries carry a
// size; the other types give 0.
constexpr FieldDef kFields[] = {
    {"SHBZH", Type::String, 100},    {"ICKH", Type::String, 100},     {"RYXM", Type::String, 100},
    {"RYXB", Type::String, 100},     {"CSRQ", Type::Date, 0},         {"SFZH", Type::String, 100},
    {"GZDW", Type::String, 100},     {"MXBBZ", Type::String, 100},    {"MXBZL", Type::String, 100},
    {"YBSF", Type::String, 100},     {"YBJB", Type::String, 100},     {"BNZYCS", Type::Integer, 0},
    {"BNJJZFLJ", Type::Float, 0},    {"BNGFDLJ", Type::Float, 0},     {"BNZYLJ", Type::Float, 0},
    {"GRZHYE", Type::Float, 0},      {"SCMZSJ", Type::DateTime, 0},   {"SCCYSJ", Type::DateTime, 0},
    {"ZYBZ", Type::String, 100},     {"PWD", Type::String, 100},      {"RENPAG1", Type::String, 1024},
    {"RENPAG2", Type::String, 1024}, {"RENPAG3", Type::String, 1024}, {"SSDQ", Type::String, 100},
    {"KFSMC", Type::String, 100},    {"GRLB", Type::String, 100},     {"MXBYXQ", Type::DateTime, 0},
    {"ZHLJHR", Type::Float, 0},      {"BCHRJE", Type::Float, 0},      {"BNHRJE", Type::Float, 0},
    {"BNZHZC", Type::Float, 0},      {"SCZCZT", Type::Integer, 0},    {"MXBZFLJ", Type::Float, 0},
    {"MXBTCZF", Type::Float, 0},     {"NUM1", Type::Float, 0},        {"NUM2", Type::Float, 0},
    {"NUM3", Type::Float, 0},        {"NUM4", Type::Float, 0},        {"NUM5", Type::Float, 0},
    {"NUM6", Type::Float, 0},        {"CHAR1", Type::Float, 0},       {"CHAR2", Type::String, 100},
    {"CHAR3", Type::String, 100},    {"CHAR4", Type::String, 100},    {"CHAR5", Type::String, 100},
    {"CHAR6", Type::String, 100},
};
// Stops the build when an entry is added or lost by accident; change the number together with the
// table.
static_assert(std::size(kFields) == 46);

}  // namespace

void DefineCardInfoDataSet(messages::ClientDataSet& dataset) {
    dataset.clearFields();
    for (const FieldDef& field : kFields) dataset.addField(field.name, field.type, field.size);
}

// Adds a row at each call and removes none, so a dataset meant to hold one row needs
// DefineCardInfoDataSet before each fill. Some columns, MXBZL and YBSF among them, are not written
// here.
void appendCardInfoRow(messages::ClientDataSet& dataset, const messages::TJ1OutBean& reply,
                       const std::optional<std::string>& token) {
    const messages::TJ1OutHead& card = reply.MSG.HEAD;
    dataset.appendRow();
    // The names differ on the two sides: SHBZH takes the reply's SBKID and ICKH its SBKH, while
    // SFZH below keeps its own name.
    dataset.setText("SHBZH", card.SBKID);
    dataset.setText("ICKH", card.SBKH);
    dataset.setText("RYXM", card.RYXM);
    // Only "2" gives the female text; any other code, an empty one included, gives the male one.
    dataset.setText("RYXB", card.RYXB == "2" ? VUSK_GBK("女") : VUSK_GBK("男"));
    dataset.setDateTime("CSRQ", card.CSRQ);
    dataset.setText("SFZH", card.SFZH);
    dataset.setText("GZDW", "");
    dataset.setText("MXBBZ", "0");
    dataset.setText("PWD", "");
    // An empty token is still written; only a missing one skips the field.
    if (token) dataset.setText("RENPAG3", *token);
    // The first seven characters of SBKID, counted by the GBK helper rather than by bytes.
    dataset.setText("SSDQ", platform::gbk::leftChars(card.SBKID, 7));
    dataset.setText("KFSMC", "");
    dataset.setText("GRLB", "");
    for (const char* name : {"BNZYCS", "SCZCZT"}) dataset.setInteger(name, 0);
    for (const char* name : {"BNJJZFLJ", "BNGFDLJ", "BNZYLJ", "GRZHYE", "ZHLJHR", "BCHRJE", "BNHRJE", "BNZHZC",
                             "MXBZFLJ", "MXBTCZF", "NUM1", "NUM2", "NUM3", "NUM4", "NUM5", "NUM6"})
        dataset.setFloat(name, 0);
    for (const char* name : {"SCMZSJ", "SCCYSJ", "MXBYXQ"}) dataset.setDateTime(name, 0);
    dataset.setText("CHAR2", card.DKLX);
    dataset.setText("CHAR3", card.TCDQDM);
    for (const char* name : {"CHAR4", "CHAR5", "CHAR6"}) dataset.setText(name, "");
}

}  // namespace vusk::identification
