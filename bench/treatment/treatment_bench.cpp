// The card-type insertion for a listed caller on a 1 MB I1 reply full of blank
// runs and line feeds, against reading the same text into a TI1OutBean: the
// insertion must cost at most half the read.
#include <benchmark/benchmark.h>

#include <string>

#include "core/settings.h"
#include "identification/treatment_query.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"

namespace {

using vusk::messages::TI1OutBean;

// Detail records whose values hold runs of one to seven blanks and line feeds,
// with line feeds and indentation between the elements, until 1 MB.
std::string makeReply() {
    const std::string name = VUSK_GBK("城镇职工 基本医疗保险");
    std::string text = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<DATA>\n  <HEAD><VER>01.01</VER><APP>I1</APP>"
                       "<ErrCode>0</ErrCode></HEAD>\n  <MSG><HEAD><YLJGDM>H33010200001</YLJGDM>"
                       "<RYXM>" + VUSK_GBK("张   三") + "</RYXM></HEAD>\n";
    for (int i = 0; text.size() < (1u << 20); ++i) {
        text += "    <DETAIL>\n";
        for (const char* field : {"XZDM", "DWMC", "YLLB", "JBMC", "YBXX"}) {
            text += "      <";
            text += field;
            text += ">" + name + std::string(1 + i % 7, ' ') + std::to_string(i) + " \n  " + name + "</";
            text += field;
            text += ">\n";
        }
        text += "    </DETAIL>\n";
    }
    return text + "  </MSG>\n</DATA>\n";
}

const std::string& reply() {
    static const std::string text = makeReply();
    return text;
}

void BM_AddCardTypeToReply(benchmark::State& state) {
    vusk::core::mutableSettingsForTesting().CardTypeCallers = "HIS1,HIS2";
    vusk::identification::TCardOut card;
    card.DKLX = "1";
    for (auto _ : state) benchmark::DoNotOptimize(vusk::identification::AddCardTypeToReply("HIS2", reply(), card));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}

void BM_XmlToBeanI1(benchmark::State& state) {
    for (auto _ : state) {
        TI1OutBean bean;
        vusk::messages::XmlToBean(reply(), bean);
        benchmark::DoNotOptimize(bean);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}

}  // namespace

BENCHMARK(BM_AddCardTypeToReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlToBeanI1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
