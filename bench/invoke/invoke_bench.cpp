// One J4 call through `invoke` (settings reload included), with the
// transaction log off and in mode "0", against LoadSettings alone.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/ini_file.h"

namespace {

using Invoke = void (*)(const char* const*, char* const*);

// A private emulated Windows root for the whole run.
struct BenchRoot {
    std::filesystem::path path;
    BenchRoot() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vusk-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
        setenv("VUSK_WINROOT", path.c_str(), 1);
        setenv("VUSK_HOSTNAME", "localhost", 1);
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

Invoke invokeEntry() {
    static void* library = dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<Invoke>(dlsym(library, "invoke")) : nullptr;
}

void setLogMode(const char* mode) {
    benchRoot();
    vusk::core::LoadSettings();  // a complete settings file first
    vusk::platform::IniFile ini(vusk::core::settings().SettingsPath);
    ini.writeString(vusk::platform::utf8ToGbk("医保交易日志"),
                    vusk::platform::utf8ToGbk("医保交易保存模式(0 路径\\\\医院代码\\\\日期\\\\发起IP\\\\交易时间.txt , "
                                              "1 路径\\\\医院代码\\\\日期\\\\发起IP\\\\日期.txt , 2 "
                                              "路径\\\\医院代码\\\\日期.TXT )"),
                    mode);
}

const std::string kRequest =
    "{functionname:'bizbuss',params:{hid:'H001',biztype:'J4',ip:'10.0.0.1',indata:'<?xml version=\"1.0\" "
    "encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP></HEAD></DATA>'}}";

void invokeJ4(benchmark::State& state, const char* mode) {
    setLogMode(mode);
    Invoke invoke = invokeEntry();
    if (!invoke) {
        state.SkipWithError("libvusk.so not loaded");
        return;
    }
    std::string buffer(4096, '\0');
    const char* in = kRequest.c_str();
    char* out = buffer.data();
    for (auto _ : state) {
        invoke(&in, &out);
        benchmark::DoNotOptimize(buffer.data());
    }
    if (buffer.find("<IP>") == std::string::npos) state.SkipWithError("unexpected reply");
}

void BM_LoadSettings(benchmark::State& state) {
    setLogMode("-1");
    for (auto _ : state) vusk::core::LoadSettings();
}
BENCHMARK(BM_LoadSettings);

void BM_InvokeJ4LogOff(benchmark::State& state) { invokeJ4(state, "-1"); }
BENCHMARK(BM_InvokeJ4LogOff);

void BM_InvokeJ4LogMode0(benchmark::State& state) { invokeJ4(state, "0"); }
BENCHMARK(BM_InvokeJ4LogMode0);

}  // namespace

BENCHMARK_MAIN();
