#pragma once
// Shared by the invoice tests: templates in the emulated system folder, the
// variables and memo texts of a filled report, sample invoice data.
#include <filesystem>
#include <string>

#include "json/reader.h"
#include "json/value.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/number_format.h"
#include "report/report.h"
#include "support/temp_root.h"

namespace vusk::invoice::test {

inline std::string gbk(const std::string& utf8) { return platform::utf8ToGbk(utf8); }
inline std::string utf8(const std::string& gbkText) { return platform::gbkToUtf8(gbkText); }

// A JSON value from UTF-8 text, read as the library reads the GBK answer.
inline json::Value jsonOf(const std::string& utf8Json) { return json::parse(gbk(utf8Json)).value(); }

// Copies a shipped template (or writes `xml`) into the system folder.
inline void installTemplate(const vusk::test::TempRoot& root, const std::string& file, const std::string& xml = "") {
    const std::filesystem::path target = root.native("c/windows/system32/" + file);
    if (xml.empty()) {
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(VUSK_TEMPLATE_DIR) / file, target,
                                   std::filesystem::copy_options::overwrite_existing);
    } else {
        vusk::test::writeFile(target, xml);
    }
}

// A variable as UTF-8 text: a text as it is, a number in the general form, a
// date as yyyy-mm-dd; "(unset)" when the report has no such variable.
inline std::string variable(const report::Report& report, const std::string& name) {
    const report::Variable* v = report.findVariable(name);
    if (v == nullptr) return "(unset)";
    if (const auto* text = std::get_if<std::string>(&v->value)) return utf8(*text);
    if (const auto* number = std::get_if<double>(&v->value)) return platform::formatGeneral(*number);
    return platform::formatDateTime("yyyy-mm-dd", std::get<report::ReportDate>(v->value).value);
}

// A memo's whole text as UTF-8; "(no memo)" for a missing view or a line.
inline std::string memoText(report::Report& report, const std::string& name) {
    report::View* view = report.findObject(name);
    if (view == nullptr || view->memo() == nullptr) return "(no memo)";
    return utf8(view->memo()->text());
}

// result_data of an outpatient settlement.
inline std::string outpatientData() {
    return R"({"aae601":"0","ake010":"2018-06-05 10:20:30","akc191":"12345","akc190":"JS20180605000123",
      "akb021":"市第一人民医院","aae072":"123456789","aae011":"收费员甲","aac003":"张三",
      "akc264":236.5,"akc087":"300","ake306":80,"ake307":156.5,"ake300":12.5,
      "fygclist":[{"gclb":"11^西药","gcze":120},{"gclb":"21^检查费","gcze":"60.5"},{"gclb":"25^化验费","gcze":30},
                  {"gclb":"西药","gcze":10},{"gclb":"31^治疗费","gcze":8},{"gclb":"92^挂号费","gcze":8}]})";
}

// result_data of an inpatient settlement of the insurance type "310".
inline std::string inpatientData() {
    return R"({"aae601":"1","akb021":"市第一人民医院","aab034":"440100","ake010":"2018-06-05 10:20:30",
      "aae140":"310^城镇职工基本医疗保险","aka130":"21^普通住院","aae135":"YB440100123","aac003":"李四","aac004":"2",
      "bkc190":"","akc191":"Z123","bkc192":"2018-06-01 08:00:00","bkc194":"2018-06-05 10:00:00","bke001":"4",
      "akf002":"内科","akc264":"1530.5","ake309":"800","ake308":"20","ake305":"150.5","ake306":"100",
      "ake307":"1200.5","ake300":"610","yjze":"1000","aae011":"收费员乙","akc190":"JS20180605000456",
      "fygclist":[{"gclb":"34^床位费","gcze":100},{"gclb":"35^急救床费","gcze":20.5},{"gclb":"11^西药","gcze":800},
                  {"gclb":"11^西药费","gcze":10},{"gclb":"25^化验费","gcze":300},{"gclb":"24^手术费","gcze":300}],
      "kc62list":[{"bka157":"23103^基本统筹","aae019":500},{"bka157":"23203^大额","aae019":80},
                  {"bka157":"23303^公务员","aae019":30},{"bka157":"12101^医院","aae019":12.3},
                  {"bka157":"99999^其他基金","aae019":4}]})";
}

}  // namespace vusk::invoice::test
