// (a) one sbiz round trip through CallBackEnd against the in-process
//     simulator, with the service description kept and fetched at every
//     call, beside a bare libcurl POST of the same envelope to the same
//     endpoint (a fresh connection each time, as the library opens one);
// (b) DecodeSbizResult of a 1 MB reply beside zlib's uncompress of the raw
//     stream into a buffer of the right size.
// The transaction log stays off (mode "-1").
#include <curl/curl.h>
#include <zlib.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "backend/call_back_end.h"
#include "backend/client_info.h"
#include "backend/sbiz_decode.h"
#include "backend/sbiz_remote_facede.h"
#include "core/seed_and_bussid.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "simulator.h"
#include "support/temp_root.h"
#include "wire_text.h"

namespace {

using namespace vusk;

const char kHid[] = "12345678|73915284|6";
const char kIp[] = "10.0.0.7";

std::string i1Request() {
    return platform::utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>01.01</VER><APP>I1</APP>"
        "<WorkDate>20230816</WorkDate><ErrCode>-1</ErrCode></HEAD><MSG><HEAD><YLJGDM>12345678</YLJGDM>"
        "<DKLX>1</DKLX><SBKH>A00000001</SBKH><SFZH>110101199001011234</SFZH><RYXM>张三</RYXM>"
        "<JYRQ>20230816</JYRQ><MZZYBZ>1</MZZYBZ></HEAD></MSG></DATA>");
}

// A simulator and settings shared by the round-trip cases.
struct BackEndPeer {
    BackEndPeer() {
        core::mutableSettingsForTesting() = core::TSettings();  // log mode "-1"
        core::drawSeedAndBussid();
        sim.start();
    }
    test::TempRoot root;
    sim::Simulator sim;
};

BackEndPeer& peer() {
    static BackEndPeer instance;
    return instance;
}

void roundTrip(benchmark::State& state, bool keepDescription) {
    BackEndPeer& p = peer();
    backend::setServiceDescriptionCaching(keepDescription);
    const std::string request = i1Request();
    std::string reply;
    for (auto _ : state) {
        backend::CallBackEnd(p.sim.wsdlUrl(), kHid, "I1", kIp, request, reply);
        benchmark::DoNotOptimize(reply);
    }
    backend::setServiceDescriptionCaching(true);
    if (reply.find("<ErrCode>0</ErrCode>") == std::string::npos) state.SkipWithError("the call failed");
}

void BM_CallBackEnd_DescriptionKept(benchmark::State& state) { roundTrip(state, true); }
void BM_CallBackEnd_DescriptionEveryCall(benchmark::State& state) { roundTrip(state, false); }

size_t collect(char* data, size_t size, size_t count, void* sink) {
    static_cast<std::string*>(sink)->append(data, size * count);
    return size * count;
}

void BM_BareCurlPost(benchmark::State& state) {
    BackEndPeer& p = peer();
    const std::string endpoint = p.sim.baseUrl() + "/RemoteFacedeBean/RemoteFacedeBeanService";
    const std::string envelope = backend::buildSbizEnvelope(
        core::settings().ServiceNamespace,
        backend::sbiz{kHid, "I1", kIp, i1Request(), backend::MakeClientInfo()});
    std::string answer;
    for (auto _ : state) {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, "Content-Type: text/xml; charset=\"utf-8\"");
        headers = curl_slist_append(headers, "SOAPAction: \"\"");
        headers = curl_slist_append(headers, "Expect:");
        answer.clear();
        curl_easy_setopt(curl.get(), CURLOPT_URL, endpoint.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, envelope.data());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(envelope.size()));
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
        CURLcode rc = curl_easy_perform(curl.get());
        curl_slist_free_all(headers);
        if (rc != CURLE_OK) {
            state.SkipWithError(curl_easy_strerror(rc));
            break;
        }
        benchmark::DoNotOptimize(answer);
    }
    if (answer.find("<return>") == std::string::npos) state.SkipWithError("no return element");
}

// About 1 MB of GBK reply: an I1 answer with many treatment records.
const std::string& megabyteReply() {
    static const std::string reply = [] {
        std::string xml = platform::utf8ToGbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP>"
                                              "<ErrCode>0</ErrCode></HEAD><MSG><HEAD><RYXM>张三</RYXM></HEAD>");
        unsigned x = 2023;
        for (int i = 0; xml.size() < 1024 * 1024; ++i) {
            x = x * 1103515245u + 12345u;
            xml += platform::utf8ToGbk("<DETAIL><JBJGDM>3301" + std::to_string(x % 100) + "</JBJGDM><XZDM>" +
                                       std::to_string(310 + i % 5) + "</XZDM><CBRQ>2010" +
                                       std::to_string(1000 + x % 1231) + "</CBRQ><DWMC>示例单位" +
                                       std::to_string(x % 9973) + "</DWMC><GRZHYE>" + std::to_string(x % 100000) +
                                       ".00</GRZHYE><YLLB>11^普通门诊</YLLB></DETAIL>");
        }
        return xml + "</MSG></DATA>";
    }();
    return reply;
}

const std::string& megabyteStream() {
    static const std::string stream = sim::zlibCompress(megabyteReply());
    return stream;
}

void BM_DecodeSbizResult_1MB(benchmark::State& state) {
    const std::string base64 = sim::base64Encode(megabyteStream());
    for (auto _ : state) {
        std::string reply = backend::DecodeSbizResult(base64);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabyteReply().size()));
}

void BM_ZlibUncompress_1MB(benchmark::State& state) {
    const std::string& stream = megabyteStream();
    std::string out(megabyteReply().size(), '\0');
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                       static_cast<uLong>(stream.size())) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabyteReply().size()));
}

BENCHMARK(BM_CallBackEnd_DescriptionKept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CallBackEnd_DescriptionEveryCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCurlPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSbizResult_1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibUncompress_1MB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
