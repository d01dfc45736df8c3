// Parses the input and writes back whatever parsed with both writers. What a
// writer produces must read back, and compact and indented texts must carry
// the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/reader.h"
#include "json/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vusk::json;
    std::optional<Value> value = parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    (void)value->asText();
    const std::string compact = writeCompact(*value);
    const std::string indented = writeIndented(*value);
    std::optional<Value> fromCompact = parse(compact);
    std::optional<Value> fromIndented = parse(indented);
    if (!fromCompact || !fromIndented) std::abort();
    const std::string again = writeCompact(*fromCompact);
    if (again != writeCompact(*fromIndented)) std::abort();
    // Once written, a value reads back to itself.
    if (writeCompact(*parse(again)) != again) std::abort();
    return 0;
}
