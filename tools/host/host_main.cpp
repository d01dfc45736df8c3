// vusk-host: loads libvusk.so with dlopen exactly as a host program does,
// calls one export with host-sized buffers and prints what it wrote.
//
//   vusk-host [--lib PATH] [--raw] [--buffer BYTES] [--setting FIELD=VALUE]... [EXPORT ARGS...]
//
// A request argument is UTF-8 text (sent as GBK) or @FILE (raw bytes).
// --setting writes a key of "vusk.ini" in the emulated root, named by its
// TSettings field, before the call (as an administrator edits the file).
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/ini_file.h"

namespace {

// The buffer is pre-filled with this byte so that what the export wrote shows.
constexpr char kFill = static_cast<char>(0xCC);

void usage() {
    std::cerr << "usage: vusk-host [--lib PATH] [--raw] [--buffer BYTES] [--setting FIELD=VALUE]... [EXPORT ARGS...]\n"
                 "  invoke | qorvan_invoke | node_invoke | nodeaddon_invoke REQUEST\n"
                 "  ReadIdentity HID FLAG\n"
                 "  ReadIdentityA HID FLAG PRESET\n"
                 "  NationECCode_invoke INPUT\n"
                 "REQUEST, HID and INPUT are UTF-8 text (sent as GBK) or @FILE (raw bytes).\n"
                 "--setting writes FIELD (a TSettings field such as LogMode) into vusk.ini of the\n"
                 "emulated Windows root, VALUE as UTF-8 (written as GBK), before the call.\n";
}

std::string defaultLibraryPath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = exe.parent_path();
    for (const auto& candidate : {folder / "libvusk.so", folder / "../../src/library/libvusk.so"})
        if (std::filesystem::exists(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec).string();
    return "libvusk.so";  // the loader's usual search
}

bool textArgument(const std::string& arg, std::string& out) {
    if (arg.size() > 1 && arg[0] == '@') {
        std::ifstream in(arg.substr(1), std::ios::binary);
        if (!in) {
            std::cerr << "vusk-host: cannot read " << arg.substr(1) << "\n";
            return false;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out = bytes.str();
    } else {
        out = vusk::platform::utf8ToGbk(arg);
    }
    return true;
}

bool intArgument(const std::string& arg, int& out) {
    char* end = nullptr;
    const long value = std::strtol(arg.c_str(), &end, 10);
    if (arg.empty() || *end != '\0') {
        std::cerr << "vusk-host: not an integer: " << arg << "\n";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// What the export wrote: up to the first zero byte, or for the Base64 exports
// (which write no zero byte) up to the first untouched byte.
std::string written(const std::vector<char>& buffer, bool terminated) {
    std::size_t end = 0;
    while (end < buffer.size() && buffer[end] != '\0' && (terminated || buffer[end] != kFill)) ++end;
    return std::string(buffer.data(), end);
}

// "LogMode=2": the key of the field LogMode takes "2".
bool writeSetting(const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    const std::optional<vusk::core::SettingLocation> where =
        vusk::core::settingLocation(std::string_view(assignment).substr(0, equals));
    if (equals == std::string::npos || !where) {
        std::cerr << "vusk-host: no setting " << assignment.substr(0, equals) << "\n";
        return false;
    }
    try {
        vusk::platform::IniFile(vusk::core::settingsFilePath())
            .writeString(where->section, where->key, vusk::platform::utf8ToGbk(assignment.substr(equals + 1)));
    } catch (const std::exception& e) {
        std::cerr << "vusk-host: " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string libraryPath;
    bool raw = false;
    std::size_t bufferSize = 65536;
    bool settingsWritten = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const std::string option = argv[i];
        if (option == "--raw") {
            raw = true;
        } else if (option == "--lib" && i + 1 < argc) {
            libraryPath = argv[++i];
        } else if (option == "--setting" && i + 1 < argc) {
            if (!writeSetting(argv[++i])) return 2;
            settingsWritten = true;
        } else if (option == "--buffer" && i + 1 < argc) {
            bufferSize = std::strtoul(argv[++i], nullptr, 10);
            if (bufferSize < 4) bufferSize = 4;
        } else {
            usage();
            return 2;
        }
    }
    if (i >= argc) {
        if (settingsWritten) return 0;
        usage();
        return 2;
    }
    const std::string name = argv[i++];
    const std::vector<std::string> args(argv + i, argv + argc);
    if (libraryPath.empty()) libraryPath = defaultLibraryPath();

    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::cerr << "vusk-host: " << dlerror() << "\n";
        return 2;
    }
    void* entry = dlsym(library, name.c_str());
    if (!entry) {
        std::cerr << "vusk-host: the library exports no " << name << "\n";
        dlclose(library);
        return 2;
    }

    // Like a host's buffer the export is told nothing of its size; a guard
    // area behind it shows a reply that did not fit instead of corrupting memory.
    constexpr std::size_t kGuard = 1 << 20;
    std::vector<char> buffer(bufferSize + kGuard, kFill);
    char* bufferPointer = buffer.data();
    bool terminated = true;
    std::string text;
    int flag = 0, preset = 0;
    if ((name == "invoke" || name == "qorvan_invoke" || name == "node_invoke" || name == "nodeaddon_invoke" ||
         name == "NationECCode_invoke") && args.size() == 1 && textArgument(args[0], text)) {
        const char* request = text.c_str();
        if (name == "invoke") {
            reinterpret_cast<void (*)(const char* const*, char* const*)>(entry)(&request, &bufferPointer);
        } else if (name == "qorvan_invoke" || name == "NationECCode_invoke") {
            reinterpret_cast<void (*)(const char*, char*)>(entry)(request, bufferPointer);
        } else {
            reinterpret_cast<void (*)(const char*, char* const*)>(entry)(request, &bufferPointer);
            terminated = false;
        }
    } else if (name == "ReadIdentity" && args.size() == 2 && textArgument(args[0], text) &&
               intArgument(args[1], flag)) {
        reinterpret_cast<void (*)(const char*, int, char*)>(entry)(text.c_str(), flag, bufferPointer);
    } else if (name == "ReadIdentityA" && args.size() == 3 && textArgument(args[0], text) &&
               intArgument(args[1], flag) && intArgument(args[2], preset)) {
        reinterpret_cast<void (*)(const char*, int, int, char*)>(entry)(text.c_str(), flag, preset, bufferPointer);
    } else {
        usage();
        dlclose(library);
        return 2;
    }

    const bool overran = std::any_of(buffer.begin() + static_cast<std::ptrdiff_t>(bufferSize), buffer.end(),
                                     [](char c) { return c != kFill; });
    if (overran)
        std::cerr << "vusk-host: the reply did not fit the " << bufferSize << "-byte buffer; a host would have "
                  << "had its memory overwritten\n";
    buffer.resize(bufferSize);
    const std::string reply = written(buffer, terminated);
    if (raw) std::fwrite(reply.data(), 1, reply.size(), stdout);
    else std::cout << (terminated ? vusk::platform::gbkToUtf8(reply) : reply) << "\n";
    std::fflush(stdout);
    dlclose(library);
    return 0;
}
