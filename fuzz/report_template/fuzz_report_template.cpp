// Report templates come from files anyone with access to the system folder
// can replace: the reader must refuse, never crash or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/error.h"
#include "report/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vusk::report::Report report;
    try {
        report.loadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vusk::Error&) {
        return 0;
    }
    report.setTextVariable("hjje", "[hjje]");
    report.setValueVariable("zhye", 1234.125);
    (void)report.prepare();
    return 0;
}
