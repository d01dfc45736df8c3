// The identity answer of a J21 reply whose EXT1 holds 1 KB of GBK text:
// XmlReplyToJson and the Token insertion, against pugixml parsing the same
// text and a minimal JSON writer over its tree. Same run, same input.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

#include "core/xml_reply_json.h"
#include "identification/read_card_token.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"

namespace {

const std::string& j21Reply() {
    static const std::string text = [] {
        vusk::messages::TJ1OutBean reply;
        reply.HEAD = vusk::messages::TDataHead{"01.01", "J21", "20240307", "H4401060001", "0", ""};
        auto& card = reply.MSG.HEAD;
        card.DKLX = std::string("5");
        card.SBKID = std::string("440100D156000005A1B2C3D4");
        card.SBKH = std::string("A00012345");
        card.FKRQ = vusk::platform::encodeDate(2020, 1, 1);
        card.SFZH = std::string("44010619800215004X");
        card.RYXM = VUSK_GBK("张三丰");
        card.RYXB = std::string("1");
        card.CSRQ = vusk::platform::encodeDate(1980, 2, 15);
        card.TCDQDM = std::string("440100");
        std::string ext1 = "{\"data\":{\"idNo\":\"44010619800215004X\",\"userName\":\"";
        while (ext1.size() < 1024) ext1 += VUSK_GBK("医保电子凭证综合服务终端");
        card.EXT1 = ext1 + "\"}}";
        return vusk::messages::BeanToXml(reply);
    }();
    return text;
}

// The smallest writer that gives the same shape: text-only elements as
// strings, others as objects, quote and backslash escaped, indented.
void appendQuoted(std::string& out, const char* text) {
    out.push_back('"');
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || *p == '\\') out.push_back('\\');
        out.push_back(*p);
    }
    out.push_back('"');
}

void writeElement(std::string& out, const pugi::xml_node& element, int level) {
    const pugi::xml_node first = element.first_child();
    if (first && first.type() == pugi::node_pcdata && !first.next_sibling()) {
        appendQuoted(out, first.value());
        return;
    }
    out.push_back('{');
    bool any = false;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        out += any ? ",\n" : "\n";
        any = true;
        out.append(static_cast<std::size_t>(level + 1) * 2, ' ');
        appendQuoted(out, child.name());
        out += ": ";
        writeElement(out, child, level + 1);
    }
    if (any) {
        out.push_back('\n');
        out.append(static_cast<std::size_t>(level) * 2, ' ');
    }
    out.push_back('}');
}

void BM_XmlReplyToJsonWithToken(benchmark::State& state) {
    const std::string& reply = j21Reply();
    for (auto _ : state) {
        std::string json = vusk::core::XmlReplyToJson(reply);
        benchmark::DoNotOptimize(vusk::identification::insertTokenIntoJsonReply(json, "TK0123456789abcdef"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_XmlReplyToJsonWithToken);

void BM_PugixmlMinimalJson(benchmark::State& state) {
    const std::string& reply = j21Reply();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(reply.data(), reply.size(), pugi::parse_default, pugi::encoding_latin1);
        std::string json = "{\"result\":";
        writeElement(json, doc.document_element(), 0);
        json += "}";
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_PugixmlMinimalJson);

}  // namespace

BENCHMARK_MAIN();
