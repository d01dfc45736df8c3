// Filling the inpatient invoice against reading its answer: the shipped
// template loaded, filled from an answer of 200 fee lines and 40 fund lines,
// and prepared for paper; the baseline is json::parse of that same answer.
// Target: the fill at most 3 times the parse. Run a Release build:
//   bench_invoice --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "invoice/inpatient_invoice.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "report/report.h"
#include "support/temp_root.h"

namespace {

using namespace vusk;

constexpr int kFeeLines = 200;
constexpr int kFundLines = 40;

// The GBK answer of an inpatient settlement of the type "310".
std::string inpatientAnswer() {
    static const char* const kFees[] = {"11^西药", "12^中成药", "21^检查费", "25^化验费", "31^治疗费",
                                        "33^护理费", "34^床位费", "94^材料费", "91^其他费用", "11^西药费"};
    static const char* const kFunds[] = {"23103^基本统筹", "23203^大额补助", "23303^公务员补助", "12101^医院",
                                         "99999^其他基金", "51101^民政"};
    std::string fees, funds;
    for (int i = 0; i < kFeeLines; ++i) {
        if (i > 0) fees += ',';
        fees += std::string(R"({"gclb":")") + kFees[i % 10] + R"(","gcze":)" + std::to_string(10 + i) + ".25}";
    }
    for (int i = 0; i < kFundLines; ++i) {
        if (i > 0) funds += ',';
        funds += std::string(R"({"bka157":")") + kFunds[i % 6] + R"(","aae019":")" + std::to_string(i) + ".5\"}";
    }
    return platform::utf8ToGbk(
        R"({"result_code":"100","result_data":{"aae601":"1","akb021":"市第一人民医院","aab034":"440100",
        "ake010":"2018-06-05 10:20:30","aae140":"310^城镇职工基本医疗保险","aka130":"21^普通住院",
        "aae135":"YB440100123","aac003":"李四","aac004":"2","bkc190":"","akc191":"Z123",
        "bkc192":"2018-06-01 08:00:00","bkc194":"2018-06-05 10:00:00","bke001":"4","akf002":"内科",
        "akc264":"30000.5","ake309":"800","ake308":"20","ake305":"150.5","ake306":"100","ake307":"1200.5",
        "ake300":"610","yjze":"1000","aae011":"收费员乙","akc190":"JS20180605000456","fygclist":[)" +
        fees + R"(],"kc62list":[)" + funds + "]}}");
}

// The emulated system folder with the shipped inpatient template.
struct InvoiceWorld {
    test::TempRoot root;
    std::string answer = inpatientAnswer();
    InvoiceWorld() {
        const std::filesystem::path target = root.native("c/windows/system32/zrzyfp.rmf");
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(VUSK_TEMPLATE_DIR "/zrzyfp.rmf", target);
    }
};

InvoiceWorld& world() {
    static InvoiceWorld instance;
    return instance;
}

void BM_ParseAnswer(benchmark::State& state) {
    const std::string& answer = world().answer;
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(answer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_ParseAnswer)->Unit(benchmark::kMicrosecond);

void BM_LoadFillPrepareInpatient(benchmark::State& state) {
    const json::Value answer = json::parse(world().answer).value();
    const json::Value& data = *answer.find("result_data");
    for (auto _ : state) {
        report::Report report;
        std::string error;
        if (!invoice::FillInpatientInvoice(report, data, error)) state.SkipWithError("filling failed");
        benchmark::DoNotOptimize(report.prepare());
    }
}
BENCHMARK(BM_LoadFillPrepareInpatient)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
