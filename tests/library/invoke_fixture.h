#pragma once
// libvusk.so as a host holds it: loaded once with dlopen and kept, and a
// bizbuss request sent through `invoke` into a host-sized reply buffer.
#include <dlfcn.h>

#include <string>

namespace vusk::test {

using Invoke = void (*)(const char* const*, char* const*);

inline Invoke loadInvoke() {
    // Kept loaded for the process, as hosts do.
    static void* handle = dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<Invoke>(dlsym(handle, "invoke")) : nullptr;
}

// The reply up to its NUL. `indata` is GBK and holds no single quote.
inline std::string invokeBizbuss(Invoke invoke, const std::string& biztype, const std::string& indata) {
    const std::string request = "{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'" + biztype +
                                "',ip:'127.0.0.1',indata:'" + indata + "'}}";
    std::string buffer(65536, '\xCC');
    const char* in = request.c_str();
    char* out = buffer.data();
    invoke(&in, &out);
    return buffer.substr(0, buffer.find('\0'));
}

}  // namespace vusk::test
