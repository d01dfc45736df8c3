#include "core/card_trace.h"

#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/file.h"
#include "platform/winpath.h"

namespace vusk::core {
namespace {

constexpr char kTraceFolder[] = "d:\\ReadCard";

}  // namespace

void WriteCardTrace(std::string_view text) noexcept {
    try {
        if (!settings().TraceSwitch) return;
        const platform::TDateTime now = platform::nowDateTime();
        std::string line = platform::formatDateTime("yyyymmdd", now);
        line += ' ';
        line += platform::formatDateTime(platform::processDateSettings().longTimeFormat, now);
        line += '\t';
        line.append(text);
        line += "\r\n";
        const std::string file =
            std::string(kTraceFolder) + "\\" + platform::formatDateTime("yyyymm", now) + "vusk.txt";
        if (!platform::directoryExists(kTraceFolder)) platform::makeDirectory(kTraceFolder);
        platform::appendFile(file, line);
    } catch (...) {
        // The trace is a diagnostic aid: it never disturbs the card read.
    }
}

void TraceCard(std::string_view text) noexcept { WriteCardTrace(text); }

}  // namespace vusk::core
