#include "messages/message_xml.h"

#include <array>
#include <charconv>
#include <climits>
#include <type_traits>

#include "messages/xml_document.h"
#include "messages/xml_values.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::messages {
namespace {

constexpr std::int32_t kAbsentInteger = INT32_MIN;  // read for an absent element, never written

template <class T>
struct IsDetailList : std::false_type {};
template <class D>
struct IsDetailList<DetailList<D>> : std::true_type {};

template <class Record>
constexpr auto fieldNames() {
    return std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.name...}; },
                      Record::fieldTable());
}

template <class Record>
constexpr bool hasDetails() {
    bool found = false;
    forEachField<Record>([&](const auto& f) { found = found || f.kind == FieldKind::Details; });
    return found;
}

// ---- Writing -----------------------------------------------------------

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    template <class Record>
    void writeFields(const Record& record) {
        forEachField<Record>([&](const auto& field) { writeField(field, record); });
    }

private:
    void open(std::string_view name) {
        out_ += '<';
        out_ += name;
        out_ += '>';
    }
    void close(std::string_view name) {
        out_ += "</";
        out_ += name;
        out_ += '>';
    }

    template <class Field, class Record>
    void writeField(const Field& field, const Record& record) {
        using Member = typename Field::MemberType;
        const Member& value = record.*(field.member);
        if constexpr (std::is_same_v<Member, std::string>) {
            if (value.empty()) return;
            open(field.name);
            appendEscaped(out_, value);
            close(field.name);
        } else if constexpr (std::is_same_v<Member, std::int32_t>) {
            if (value == kAbsentInteger) return;
            open(field.name);
            char buf[16];
            auto result = std::to_chars(buf, buf + sizeof buf, value);
            out_.append(buf, result.ptr);
            close(field.name);
        } else if constexpr (std::is_same_v<Member, double>) {
            if (value == 0) return;
            open(field.name);
            if (field.kind == FieldKind::Float) appendFloat(out_, value);
            else appendDate(out_, value);
            close(field.name);
        } else if constexpr (IsDetailList<Member>::value) {
            // An empty record still gets its element, so the count survives a round trip.
            for (const auto& detail : value) {
                open(field.name);
                writeFields(detail);
                close(field.name);
            }
        } else {
            const std::size_t mark = out_.size();
            open(field.name);
            const std::size_t inner = out_.size();
            writeFields(value);
            if (out_.size() == inner) out_.resize(mark);  // nothing inside: no element at all
            else close(field.name);
        }
    }

    std::string& out_;
};

// ---- Reading -----------------------------------------------------------

// Case-insensitive match of an element name against an (ASCII) field name.
bool matchesFieldName(std::string_view element, std::string_view field) {
    if (element.size() != field.size()) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char a = element[i], b = field[i];
        if (a == b) continue;
        const char lower = static_cast<char>(b | 0x20);
        if (lower < 'a' || lower > 'z' || static_cast<char>(a | 0x20) != lower) return false;
    }
    return true;
}

void useMessageDateSettings() {
    auto& settings = platform::processDateSettings();
    settings.dateSeparator = '-';
    settings.shortDateFormat = "yyyy-mm-dd";
}

class Reader {
public:
    explicit Reader(const XmlDocument& doc) : doc_(doc) {}

    // Fills `record` from the children of `element`. Every field reads as
    // absent when the element has no children.
    template <class Record>
    void readRecord(std::int32_t element, Record& record) {
        constexpr auto names = fieldNames<Record>();
        std::array<std::int32_t, names.size()> slots;
        slots.fill(XmlDocument::kNone);

        std::int32_t first = doc_.node(element).firstChild;
        std::int32_t detailStart = XmlDocument::kNone;
        std::int32_t lookupEnd = XmlDocument::kNone;
        if constexpr (hasDetails<Record>()) {
            // The detail list runs from the first DETAIL element to the end of
            // the body, provided that element is written exactly <DETAIL>;
            // nothing after its start is read as a body field.
            for (std::int32_t c = first; c != XmlDocument::kNone; c = doc_.node(c).nextSibling) {
                const XmlNode& node = doc_.node(c);
                if (node.selfClosing || !matchesFieldName(doc_.name(node), "DETAIL")) continue;
                if (node.plainStartTag && doc_.name(node) == "DETAIL") detailStart = lookupEnd = c;
                break;
            }
        }

        std::size_t hint = 0;
        for (std::int32_t c = first; c != lookupEnd; c = doc_.node(c).nextSibling) {
            const std::string_view name = doc_.name(doc_.node(c));
            for (std::size_t k = 0; k < names.size(); ++k) {
                const std::size_t i = (hint + k) % names.size();
                if (!matchesFieldName(name, names[i])) continue;
                if (slots[i] == XmlDocument::kNone) slots[i] = c;  // the first match wins
                hint = i + 1;
                break;
            }
        }

        std::size_t index = 0;
        forEachField<Record>([&](const auto& field) { readField(field, slots[index++], detailStart, record); });
    }

private:
    // A leaf whose end tag never came (the text broke off inside it) is not read.
    bool readable(std::int32_t element) const {
        return element != XmlDocument::kNone && doc_.node(element).closed;
    }

    const std::string& contentOf(std::int32_t element) {
        doc_.assignContent(doc_.node(element), scratch_);
        return scratch_;
    }

    template <class Field, class Record>
    void readField(const Field& field, std::int32_t element, std::int32_t detailStart, Record& record) {
        using Member = typename Field::MemberType;
        Member& value = record.*(field.member);
        if constexpr (std::is_same_v<Member, std::string>) {
            if (readable(element)) doc_.assignContent(doc_.node(element), value);
            else value.clear();
        } else if constexpr (std::is_same_v<Member, std::int32_t>) {
            if (!readable(element)) {
                value = kAbsentInteger;
                return;
            }
            const std::string& content = contentOf(element);
            if (!parseInt32(content, value)) throw Error("Invalid integer value (" + content + ").");
        } else if constexpr (std::is_same_v<Member, double>) {
            if (!readable(element)) {
                value = 0;
                return;
            }
            if (field.kind == FieldKind::Float) {
                value = parseFloatOrZero(contentOf(element));
                return;
            }
            useMessageDateSettings();
            if (!parseDateText(contentOf(element), value))
                throw Error("Error in datetime property " + std::string(field.name));
        } else if constexpr (IsDetailList<Member>::value) {
            value.clear();
            for (std::int32_t c = detailStart; c != XmlDocument::kNone; c = doc_.node(c).nextSibling) {
                const XmlNode& node = doc_.node(c);
                if (!node.selfClosing && matchesFieldName(doc_.name(node), field.name)) readRecord(c, value.add());
            }
        } else {
            if (element != XmlDocument::kNone) readRecord(element, value);  // absent: keeps its values
        }
    }

    const XmlDocument& doc_;
    std::string scratch_;
};

}  // namespace

template <class Bean>
std::string BeanToXml(const Bean& bean) {
    std::string out;
    out.reserve(1024);
    out += "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA>";
    Writer(out).writeFields(bean);
    out += "</DATA>";
    return out;
}

template <class Bean>
XmlStopPoint readMessageXml(std::string_view xml, Bean& bean) {
    XmlDocument doc(xml);
    if (doc.root() != XmlDocument::kNone) Reader(doc).readRecord(doc.root(), bean);
    return doc.stop();
}

template <class Bean>
void XmlToBean(std::string_view xml, Bean& bean) {
    XmlDocument doc(xml);
    // A limit of ours is no fault of the text: reading on with what fitted
    // would pass a part of the message off as the whole.
    if (doc.stop().reason == XmlStop::TooManyNodes) throw Error(VUSK_GBK("报文超出读取上限:") + describeStop(doc.stop()));
    if (doc.root() == XmlDocument::kNone) return;
    Reader(doc).readRecord(doc.root(), bean);
}

std::string describeStop(const XmlStopPoint& stop) {
    return std::string(xmlStopName(stop.reason)) + " at byte " + std::to_string(stop.offset);
}

bool hasMessageFrame(std::string_view text) { return XmlDocument(text).root() != XmlDocument::kNone; }

#define VUSK_DEFINE_MESSAGE_XML(Bean)                 \
    template std::string BeanToXml(const Bean&); \
    template void XmlToBean(std::string_view, Bean&); \
    template XmlStopPoint readMessageXml(std::string_view, Bean&);
VUSK_MESSAGE_BEANS(VUSK_DEFINE_MESSAGE_XML)
#undef VUSK_DEFINE_MESSAGE_XML

}  // namespace vusk::messages
