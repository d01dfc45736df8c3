#pragma once
// libvusk.so as a host holds it: loaded once with dlopen and kept, and a
// bizbuss request sent through `invoke` into a host-sized reply buffer; and
// the transaction log the calls wrote.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/encoding.h"
#include "platform/winpath.h"
#include "support/temp_root.h"

namespace vusk::test {

using Invoke = void (*)(const char* const*, char* const*);

inline Invoke loadInvoke() {
    // Kept loaded for the process, as hosts do.
    static void* handle = dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<Invoke>(dlsym(handle, "invoke")) : nullptr;
}

// The reply up to its NUL. `indata` and `hid` are GBK and hold no single quote.
inline std::string invokeBizbuss(Invoke invoke, const std::string& biztype, const std::string& indata,
                                 const std::string& hid = "H4401060001") {
    const std::string request = "{functionname:'bizbuss',params:{hid:'" + hid + "',biztype:'" + biztype +
                                "',ip:'127.0.0.1',indata:'" + indata + "'}}";
    std::string buffer(65536, '\xCC');
    const char* in = request.c_str();
    char* out = buffer.data();
    invoke(&in, &out);
    return buffer.substr(0, buffer.find('\0'));
}

// Every transaction-log file under the Windows folder `folder`, as UTF-8.
inline std::string transactionLogText(const std::string& folder) {
    std::string all;
    const std::filesystem::path native = platform::toNativePath(folder);
    if (!std::filesystem::exists(native)) return all;
    for (const auto& f : std::filesystem::directory_iterator(native)) all += readFile(f.path());
    return platform::gbkToUtf8(all);
}

}  // namespace vusk::test
