// J8 through the invoke road (settings load, envelope, dispatcher, card read,
// reply) with the card driver's read entry answered in process, against the
// same road for a business type no route serves. The driver stays loaded and
// the read adds no file of its own: J8 costs at most twice the unrouted call.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "doubles/double_script.h"
#include "identification/card_driver_library.h"
#include "library/invoke_core.h"
#include "library/services.h"
#include "platform/encoding.h"
#include "support/settings_file.h"

namespace {

// A private emulated Windows root for the whole run, with the card-driver
// double in its system folder and a scripted operator that answers nothing
// (the wait splash takes no answer).
struct BenchRoot {
    std::filesystem::path path;
    BenchRoot() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vusk-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
        setenv("VUSK_WINROOT", path.c_str(), 1);
        setenv("VUSK_HOSTNAME", "localhost", 1);
        const std::filesystem::path script = path / "operator.txt";
        std::filesystem::create_directories(path);
        FILE* empty = std::fopen(script.c_str(), "w");
        if (empty) std::fclose(empty);
        setenv("VUSK_OPERATOR_SCRIPT", script.c_str(), 1);
        vusk::sim::LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE, path / "c/windows/system32/libSSCardDriver.so");
        vusk::core::LoadSettings();  // a complete settings file: trace and transaction log off
    }
    ~BenchRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const BenchRoot& benchRoot() {
    static const BenchRoot root;
    return root;
}

const std::string kCard =
    vusk::platform::utf8ToGbk("440100|44010619800215004X|C1234567|ID99|张三|RESET|3.00|20200101|20300101|T1|D1|");

int VUSK_STDCALL readCard(int, char* answer) {
    std::memcpy(answer, kCard.c_str(), kCard.size() + 1);
    return 0;
}

std::string request(const char* biztype) {
    return std::string("{functionname:'bizbuss',params:{hid:'H001',biztype:'") + biztype +
           "',ip:'10.0.0.1',indata:'<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J8</APP>"
           "<WorkDate>20240630</WorkDate></HEAD><MSG><HEAD><PWD>1</PWD></HEAD></MSG></DATA>'}}";
}

void BM_InvokeUnrouted(benchmark::State& state) {
    benchRoot();
    const std::string text = request("ZZ");
    for (auto _ : state) benchmark::DoNotOptimize(vusk::library::invokeRequest(text).reply);
}
BENCHMARK(BM_InvokeUnrouted);

void BM_InvokeJ8(benchmark::State& state) {
    benchRoot();
    auto& driver = dynamic_cast<vusk::identification::CardDriverLibrary&>(vusk::library::processServices().cardDriver);
    driver.table().override("iReadCardBas", &readCard);
    const std::string text = request("J8");
    std::string reply;
    for (auto _ : state) {
        reply = vusk::library::invokeRequest(text).reply;
        benchmark::DoNotOptimize(reply.data());
    }
    driver.table().resetOverrides();
    if (reply.find("<ErrCode>0</ErrCode>") == std::string::npos) state.SkipWithError("the read failed");
}
BENCHMARK(BM_InvokeJ8);

}  // namespace

BENCHMARK_MAIN();
