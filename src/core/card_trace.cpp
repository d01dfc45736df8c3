#include "core/card_trace.h"

#include <cstdio>
#include <memory>

#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/winpath.h"

namespace vusk::core {
namespace {

constexpr char kTraceFolder[] = "d:\\ReadCard";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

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
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(platform::toNativePath(file).c_str(), "ab"));
        if (!out) return;
        std::fwrite(line.data(), 1, line.size(), out.get());
        std::fflush(out.get());
    } catch (...) {
        // The trace is a diagnostic aid: it never disturbs the card read.
    }
}

void TraceCard(std::string_view text) noexcept { WriteCardTrace(text); }

}  // namespace vusk::core
