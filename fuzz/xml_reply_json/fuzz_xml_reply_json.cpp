// The identity answer of a reply text from outside: the JSON form never
// throws, is either the text unchanged or JSON that reads back, and keeps
// reading back as the same value after the escapes are decoded and the token
// is inserted (the token being what follows the input's last line break).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/xml_reply_json.h"
#include "identification/read_card_token.h"
#include "json/reader.h"
#include "json/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vusk;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lastBreak = input.rfind('\n');
    const std::string_view token = lastBreak == std::string_view::npos ? std::string_view() : input.substr(lastBreak + 1);
    const std::string json = core::XmlReplyToJson(input);
    const auto value = json::parse(json);
    if (!value) {
        if (json != input) std::abort();
        return 0;
    }
    const std::string written = json::writeCompact(*value);
    const auto decoded = json::parse(core::DecodeUnicodeEscapes(json));
    if (!decoded || json::writeCompact(*decoded) != written) std::abort();
    const auto withToken = json::parse(identification::insertTokenIntoJsonReply(json, token));
    if (!withToken) std::abort();
    return 0;
}
