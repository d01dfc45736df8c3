#pragma once
// The road of the treatment query through libvusk.so, loaded as a host loads
// it, against the simulator on loopback, with an operator script file and an
// operator log, as an unattended run has them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "doubles/double_script.h"
#include "platform/encoding.h"
#include "platform/ini_file.h"
#include "platform/winpath.h"
#include "simulator.h"
#include "support/temp_root.h"
#include "support/working_folder.h"

namespace vusk::test {

using platform::gbkToUtf8;
using platform::utf8ToGbk;

using Invoke = void (*)(const char* const*, char* const*);

inline Invoke loadInvoke() {
    // Kept loaded for the process, as hosts do.
    static void* handle = dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<Invoke>(dlsym(handle, "invoke")) : nullptr;
}

inline constexpr char kLogModeKey[] =
    "医保交易保存模式(0 路径\\\\医院代码\\\\日期\\\\发起IP\\\\交易时间.txt , "
    "1 路径\\\\医院代码\\\\日期\\\\发起IP\\\\日期.txt , 2 路径\\\\医院代码\\\\日期.TXT )";
inline constexpr char kDecl[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
inline constexpr char kTypedCredential[] = "credential: 6 \"440106900101123\" \"陈東瑋\"\n";

inline size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class TreatmentEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        invoke_ = loadInvoke();
        ASSERT_TRUE(invoke_) << dlerror();
        setenv("VUSK_HOSTNAME", "localhost", 1);
        setenv("VUSK_OPERATOR_LOG", root_.native("operator.log").c_str(), 1);
        sim_.start();
        setting("医保读卡", "交易地址", sim_.wsdlUrl());
        setting("医保交易日志", "医保交易保存路径", "c:\\logs");
        setting("医保交易日志", kLogModeKey, "2");
        setting("一站式结算", "商保报案", sim_.baseUrl() + "/claim");
    }
    void TearDown() override {
        unsetenv("VUSK_OPERATOR_SCRIPT");
        unsetenv("VUSK_OPERATOR_LOG");
    }

    void setting(const char* section, const char* key, const std::string& value) {
        platform::IniFile ini(platform::systemFolder() + "\\vusk.ini");
        ini.writeString(utf8ToGbk(section), utf8ToGbk(key), utf8ToGbk(value));
    }
    // Each script gets a file of its own: the library reads a script file once.
    void script(const std::string& utf8) {
        const auto path = root_.native("script" + std::to_string(++scripts_) + ".txt");
        writeFile(path, utf8);
        setenv("VUSK_OPERATOR_SCRIPT", path.c_str(), 1);
    }

    // The reply as UTF-8. `hid` and `indata` are UTF-8 JSON string contents,
    // except that the quotation marks of `indata` are escaped here.
    std::string call(const std::string& biztype, const std::string& xml, const std::string& hid = "H4401060001|k") {
        std::string indata;
        for (char c : xml) indata += c == '"' ? std::string("\\\"") : std::string(1, c);
        const std::string request = utf8ToGbk("{\"functionname\":\"bizbuss\",\"params\":{\"hid\":\"" + hid +
                                              "\",\"biztype\":\"" + biztype + "\",\"ip\":\"127.0.0.1\",\"indata\":\"" +
                                              indata + "\"}}");
        std::string buffer(1 << 20, '\xCC');
        const char* in = request.c_str();
        char* out = buffer.data();
        invoke_(&in, &out);
        return gbkToUtf8(buffer.substr(0, buffer.find('\0')));
    }

    std::string logText() {
        std::string all;
        // Every institution's folder: a keyless hid is logged under the configured code.
        std::filesystem::path folder = platform::toNativePath("c:\\logs");
        if (!std::filesystem::exists(folder)) return all;
        for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
            if (f.is_regular_file()) all += readFile(f.path());
        return gbkToUtf8(all);
    }

    static std::string j2(const std::string& extra, const std::string& mzzybz = "1") {
        return std::string(kDecl) + "<DATA><HEAD><VER>1.0</VER><APP>J2</APP><WorkDate>20240105</WorkDate></HEAD>"
                                    "<MSG><HEAD><YLJGDM>H4401060001</YLJGDM><JYRQ>20240105093000</JYRQ>"
                                    "<MZZYBZ>" + mzzybz + "</MZZYBZ>" + extra + "</HEAD></MSG></DATA>";
    }
    static std::string j11(const std::string& v1, const std::string& extra = "") {
        return std::string(kDecl) + "<DATA><HEAD><APP>J11</APP></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM>"
                                    "<BIZ>BIZ001</BIZ><V1>" + v1 + "</V1>" + extra + "</HEAD></MSG></DATA>";
    }

    TempRoot root_;
    WorkingFolder folder_{root_.path()};  // the credential dialog's list.file
    sim::Simulator sim_;
    Invoke invoke_ = nullptr;
    int scripts_ = 0;
};

}  // namespace vusk::test
