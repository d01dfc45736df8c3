// One J4 call through `invoke` (settings reload included), with the
// transaction log off and in mode "0", against LoadSettings alone and against
// one read and parse of the settings file, the floor of LoadSettings.
// Targets, compared within one run: LoadSettings at most 2 times the read and
// parse, J4 with the log off at most 1.3 times LoadSettings. The resolver's
// answer for the workstation's own name is given through VUSK_HOST_ADDRESSES,
// as in the tests, so the library's own work is measured; the "Resolving" run
// asks the machine's resolver (here /etc/hosts for localhost), which costs
// about as much as the whole settings load and is outside the library.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/settings.h"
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
    const auto logMode = vusk::core::settingLocation(&vusk::core::TSettings::LogMode);
    vusk::platform::IniFile(vusk::core::settingsFilePath()).writeString(logMode.section, logMode.key, mode);
}

const std::string kRequest =
    "{functionname:'bizbuss',params:{hid:'H001',biztype:'J4',ip:'10.0.0.1',indata:'<?xml version=\"1.0\" "
    "encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP></HEAD></DATA>'}}";

enum class Resolver { Given, Machine };

void invokeJ4(benchmark::State& state, const char* mode, Resolver resolver = Resolver::Given) {
    setLogMode(mode);
    if (resolver == Resolver::Given) setenv("VUSK_HOST_ADDRESSES", "127.0.0.1", 1);
    else unsetenv("VUSK_HOST_ADDRESSES");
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
    unsetenv("VUSK_HOST_ADDRESSES");
}

void BM_ReadAndParseSettingsFile(benchmark::State& state) {
    setLogMode("-1");
    const std::string path = vusk::core::settingsFilePath();
    for (auto _ : state) {
        vusk::platform::IniSnapshot file(path);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_ReadAndParseSettingsFile);

void BM_LoadSettings(benchmark::State& state) {
    setLogMode("-1");
    for (auto _ : state) vusk::core::LoadSettings();
}
BENCHMARK(BM_LoadSettings);

void BM_InvokeJ4LogOff(benchmark::State& state) { invokeJ4(state, "-1"); }
BENCHMARK(BM_InvokeJ4LogOff);

void BM_InvokeJ4LogOffResolving(benchmark::State& state) { invokeJ4(state, "-1", Resolver::Machine); }
BENCHMARK(BM_InvokeJ4LogOffResolving);

void BM_InvokeJ4LogMode0(benchmark::State& state) { invokeJ4(state, "0"); }
BENCHMARK(BM_InvokeJ4LogMode0);

}  // namespace

BENCHMARK_MAIN();
