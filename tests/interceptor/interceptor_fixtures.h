#pragma once
// Message texts of the monitoring transactions, written as a host sends them,
// and the settings a store test needs.
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/winpath.h"

namespace vusk::interceptor::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Field values are GBK; names and markup ASCII.
inline std::string elements(const Fields& fields) {
    std::string xml;
    for (const auto& [name, value] : fields) xml += "<" + name + ">" + value + "</" + name + ">";
    return xml;
}

inline std::string messageXml(const std::string& app, const std::string& errCode, const Fields& head,
                              const std::vector<Fields>& details = {}) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>" + app +
                      "</APP><WorkDate>20240305</WorkDate>";
    if (!errCode.empty()) xml += "<ErrCode>" + errCode + "</ErrCode>";
    xml += "</HEAD><MSG><HEAD>" + elements(head) + "</HEAD>";
    for (const Fields& detail : details) xml += "<DETAIL>" + elements(detail) + "</DETAIL>";
    return xml + "</MSG></DATA>";
}

// Replaces the value of `name` in `fields` (or appends it).
inline Fields with(Fields fields, const std::string& name, const std::string& value) {
    for (auto& field : fields)
        if (field.first == name) {
            field.second = value;
            return fields;
        }
    fields.emplace_back(name, value);
    return fields;
}

inline Fields registrationFields() {
    return {
        {"YLJGDM", "H0001"},       {"YYLSH", "MZ0001"},       {"SHBZH", "SB123"},
        {"SBKH", "K7788"},         {"SFZH", "110101199003071234"}, {"RYXM", VUSK_GBK("张三")},
        {"CSRQ", "19900307"},      {"MZZYBZ", "0"},           {"PRV1", "p1"},
        {"PRV2", ""},              {"PRV3", "p3"},            {"XZDM", "310"},
        {"YLLB", "11"},            {"RYRQ", "20240305143000"}, {"RYZDBM", "C03"},
        {"RYZDMC", VUSK_GBK("感冒")}, {"KSDM", "12"},            {"YSDM", "D042"},
        {"CWHM", "B7"},            {"BZBM", "A01,B02"},       {"XBS", VUSK_GBK("无")},
        {"LXZYBZ", "0"},           {"ZYHM", "ZY9"},           {"CZYXM", VUSK_GBK("李四")},
        {"CZRQ", "20240306"},
    };
}

inline std::string d1Request(const Fields& fields = registrationFields()) { return messageXml("D1", "", fields); }
inline std::string d1Reply(const std::string& yblsh, const std::string& errCode = "0") {
    return messageXml("D1", errCode, {{"YBLSH", yblsh}});
}

inline Fields feeLine(const std::string& mxlsh) {
    return {
        {"MXLSH", mxlsh},   {"XMBJ", "1"},      {"YBXMDM", "X" + mxlsh}, {"BBH", "v2"},
        {"SFRQ", "20240305101500"}, {"FYDJ", "12.5"}, {"FYSL", "2"},    {"FYJE", "25.0"},
        {"YBZFXD", "z"},    {"CYFFBZ", "0"},    {"YSDM", "D042"},        {"KSDM", "12"},
        {"CFZXTS", "3"},    {"WCFBZ", "0"},     {"CGPCH", "C1"},         {"JZFBZ", "0"},
        {"CZYXM", VUSK_GBK("李四")}, {"CZRQ", "20240306"}, {"TFBZ", "0"}, {"OLDMXLSH", ""},
        {"PRV1", "a"},      {"PRV2", "b"},      {"PRV3", "c"},
    };
}

inline std::string e1Request(const std::string& yblsh, const std::vector<Fields>& lines) {
    return messageXml("E1", "", {{"YLJGDM", "H0001"}, {"YYLSH", "MZ0001"}, {"YBLSH", yblsh}}, lines);
}
inline std::string e1Reply(const std::string& errCode = "0") {
    return messageXml("E1", errCode, {{"YLJGDM", "H0001"}, {"YBLSH", "x"}});
}

inline std::string f1Request(const std::string& yblsh, const Fields& extra = {}) {
    Fields fields = {{"YLJGDM", "H0001"}, {"YYLSH", "MZ0001"}, {"YBLSH", yblsh}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    return messageXml("F1", "", fields);
}

// Monitoring on, every other setting as a fresh settings file gives it.
inline void switchMonitoringOn(bool on = true) {
    core::mutableSettingsForTesting() = core::TSettings();
    core::mutableSettingsForTesting().MonitorSwitch = on;
}

inline std::filesystem::path storeFile() { return platform::toNativePath("C:\\windows\\system32\\ybjkInterceptor.db"); }

}  // namespace vusk::interceptor::test
