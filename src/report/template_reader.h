#pragma once
// The reader of report template files (README.md gives the format). It
// refuses anything outside the format rather than guessing, so a damaged or
// foreign file never prints half a form.
#include <cstddef>
#include <string>
#include <string_view>

#include "report/report_model.h"

namespace vusk::report {

// The ranges of the format's numbers (the sizes of a template are in
// platform/size_limits.h).
inline constexpr double kMaxMillimetres = 2000;
inline constexpr double kMaxOffset = 50;
inline constexpr double kMinFontSize = 1, kMaxFontSize = 200;
inline constexpr int kMaxCopies = 99;

// The template in `bytes` (UTF-8 XML). Throws vusk::Error naming the line and
// the reason when the text is refused.
ReportTemplate parseTemplate(std::string_view bytes);

// The template file at `windowsPath`. Throws vusk::Error when the file cannot
// be read, is larger than limits::kReportTemplateBytes or is refused.
ReportTemplate readTemplateFile(std::string_view windowsPath);

// Whether two names are the same name: ASCII letters without regard to case,
// double-byte characters exactly.
bool sameName(std::string_view a, std::string_view b);
// The key under which a name is indexed (ASCII letters folded).
std::string nameKey(std::string_view name);

}  // namespace vusk::report
