// BeanToXml and XmlToBean of an I1 answer with 200 detail records of GBK
// text, against pugixml parsing and saving the same text.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

#include "messages/message_xml.h"
#include "platform/encoding.h"

namespace {

using vusk::messages::TI1OutBean;

TI1OutBean makeAnswer() {
    TI1OutBean bean;
    // Built, not assigned: g++ 12 at -O3 warns falsely (-Wrestrict) on assigning literals.
    bean.HEAD = vusk::messages::TDataHead{"01.01", "I1", "20230816", "", "0", ""};
    bean.MSG.HEAD.YLJGDM = std::string("H33010200001");
    bean.MSG.HEAD.RYXM = VUSK_GBK("张三丰");
    bean.MSG.HEAD.CSRQ = std::string("19800102");
    const std::string text = VUSK_GBK("城镇职工基本医疗保险");
    for (int i = 0; i < 200; ++i) {
        auto& d = bean.MSG.DETAIL.add();
        for (std::string* field : {&d.JBJGDM, &d.XZDM, &d.CBRQ, &d.CBZT, &d.DWDM, &d.DWMC, &d.KHYH, &d.YHZH,
                                   &d.GRZHYE, &d.DYLB, &d.YBSF, &d.JYXK, &d.WXYY, &d.JSJGDM, &d.YLLB, &d.JBMC,
                                   &d.YBXX})
        {
            *field = text;
            field->append(std::to_string(i));
        }
    }
    return bean;
}

const TI1OutBean& answer() {
    static const TI1OutBean bean = makeAnswer();
    return bean;
}

const std::string& answerText() {
    static const std::string text = vusk::messages::BeanToXml(answer());
    return text;
}

void BM_BeanToXml(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vusk::messages::BeanToXml(answer()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answerText().size()));
}

void BM_XmlToBean(benchmark::State& state) {
    for (auto _ : state) {
        TI1OutBean bean;
        vusk::messages::XmlToBean(answerText(), bean);
        benchmark::DoNotOptimize(bean);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answerText().size()));
}

void BM_PugixmlParse(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        auto result = doc.load_buffer(answerText().data(), answerText().size());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answerText().size()));
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

void BM_PugixmlSave(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_buffer(answerText().data(), answerText().size());
    size_t bytes = 0;
    for (auto _ : state) {
        StringWriter writer;
        doc.save(writer, "", pugi::format_raw);
        bytes += writer.out.size();
        benchmark::DoNotOptimize(writer.out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

BENCHMARK(BM_BeanToXml);
BENCHMARK(BM_XmlToBean);
BENCHMARK(BM_PugixmlParse);
BENCHMARK(BM_PugixmlSave);

}  // namespace

BENCHMARK_MAIN();
