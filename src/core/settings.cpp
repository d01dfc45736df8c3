#include "core/settings.h"

#include <algorithm>
#include <charconv>
#include <atomic>
#include <exception>
#include <optional>
#include <vector>

#include "core/face_key_default.h"
#include "core/helpers.h"
#include "core/seed_and_bussid.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/size_limits.h"

namespace vusk::core {
namespace {

// How a key is read, defaulted and turned into a field.
enum class Rule {
    Text,          // T: empty after trimming -> default written and taken
    TextNoDefault, // T0: as Text with an empty default
    Trace,         // S1: on when the value is exactly "true"
    Monitor,       // S2: on when the trimmed value is exactly "true"
    TestCode,      // S3: "1" written when empty; on for the access code only
    OnByDefault,   // S4: "true" written when empty; on when lower-case "true"
    OffByDefault,  // S5: "false" written when empty; on when lower-case "true"
    ByteCount,     // ours: as Text; a value that is no whole decimal number gives the default
};

struct SettingKey {
    std::string_view field;  // the TSettings field's name
    std::string section;
    std::string key;
    std::string defaultValue;
    Rule rule;
    std::string TSettings::*text = nullptr;
    bool TSettings::*flag = nullptr;
    std::size_t TSettings::*count = nullptr;
};

// FIELD(TradeAddress) gives the field's name and its member.
#define FIELD(name) #name, &TSettings::name

SettingKey textKey(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::string_view name, std::string TSettings::*field, Rule rule = Rule::Text) {
    return {name, platform::utf8ToGbk(section), platform::utf8ToGbk(key), platform::utf8ToGbk(defaultValue),
            rule, field, nullptr};
}

SettingKey byteCountKey(std::string_view section, std::string_view key, std::size_t defaultValue,
                        std::string_view name, std::size_t TSettings::*field) {
    return {name, platform::utf8ToGbk(section), platform::utf8ToGbk(key), std::to_string(defaultValue),
            Rule::ByteCount, nullptr, nullptr, field};
}

SettingKey switchKey(std::string_view section, std::string_view key, Rule rule, std::string_view name,
                     bool TSettings::*field) {
    return {name, platform::utf8ToGbk(section), platform::utf8ToGbk(key), {}, rule, nullptr, field};
}

// In load order: a new file receives its keys section by section in this order.
const std::vector<SettingKey>& settingKeys() {
    static const std::vector<SettingKey> keys = [] {
        const std::string_view wsdl = "/RemoteFacedeBean/RemoteFacedeBeanService?WSDL";
        std::vector<SettingKey> k;
        k.push_back(switchKey("读卡调试模式", "读卡调试模式(true调试,false不调试)", Rule::Trace,
                              FIELD(TraceSwitch)));
        k.push_back(textKey("医保交易地址", "医保交易地址", std::string("http://ybtrade.local:7001").append(wsdl),
                            FIELD(TradeAddress)));
        k.push_back(textKey("医保读卡", "交易地址", std::string("http://ybcard.local:7001").append(wsdl),
                            FIELD(CardTradeAddress)));
        k.push_back(textKey("鉴权系统地址", "鉴权系统地址", "http://ybauth.local:8080/pelm_mis_outland/outland/biz",
                            FIELD(AuthSystemAddress)));
        // An empty key gets the audit service's own address: the audit post
        // cannot use the authentication system's.
        k.push_back(textKey("医保监控", "医保监控地址", "http://ybmonitor.local:8088/his/realcheck/audit",
                            FIELD(MonitorAddress)));
        k.push_back(switchKey("医保监控", "是否启用医保监控", Rule::Monitor, FIELD(MonitorSwitch)));
        k.push_back(textKey("医保交易日志", "医保交易保存路径", "c:\\logs", FIELD(LogFolder)));
        k.push_back(textKey("医保交易日志",
                            "医保交易保存模式(0 路径\\\\医院代码\\\\日期\\\\发起IP\\\\交易时间.txt , "
                            "1 路径\\\\医院代码\\\\日期\\\\发起IP\\\\日期.txt , 2 路径\\\\医院代码\\\\日期.TXT )",
                            "-1", FIELD(LogMode)));
        k.push_back(switchKey("读卡测试串", "读卡测试串", Rule::TestCode, FIELD(TestMode)));
        k.push_back(textKey("医疗机构信息", "医疗机构密钥", "73915284|6", FIELD(InstitutionKey)));
        k.push_back(textKey("医保电子凭证", "请求地址",
                            "http://ybvoucher.local:8080/localcfc/api/hsecfc/localQrCodeQuery",
                            FIELD(VoucherAddress)));
        k.push_back(textKey("医保电子凭证", "机构ID", "", FIELD(VoucherOrgId), Rule::TextNoDefault));
        k.push_back(textKey("医保电子凭证", "用码类型", "01101", FIELD(VoucherCodeType)));
        k.push_back(textKey("医保电子凭证", "科室ID", "01", FIELD(VoucherDeptId)));
        k.push_back(textKey("医保电子凭证", "科室名称", "结算处", FIELD(VoucherDeptName)));
        k.push_back(textKey("医保电子凭证", "操作员ID", "0001", FIELD(VoucherOperatorId)));
        k.push_back(textKey("医保电子凭证", "操作员姓名", "收费员", FIELD(VoucherOperatorName)));
        k.push_back(textKey("医保读卡", "TOKEN地址",
                            "http://ybtoken.local:8086/1.0.0/hsa-mbs-ReadCardAuthService-getToken",
                            FIELD(TokenAddress)));
        k.push_back(textKey("医保读卡", "TOKEN地址New", "http://ybtoken-new.local", FIELD(TokenServiceAddress)));
        k.push_back(switchKey("医保读卡", "是否显示待遇对话框(true显示,false不显示)", Rule::OnByDefault,
                              FIELD(TreatmentDialogSwitch)));
        k.push_back(textKey("一站式结算", "商保报案", "http://ybonestop.local:8102", FIELD(ClaimPageAddress)));
        k.push_back(switchKey("医保读卡", "是否进行人脸实名认证(true认证,false不认证)", Rule::OffByDefault,
                              FIELD(FaceCheckSwitch)));
        k.push_back(switchKey("医保读卡", "是否进行PC端人脸实名认证(true认证,false不认证)", Rule::OffByDefault,
                              FIELD(PcFaceCheckSwitch)));
        k.push_back(textKey("医保读卡", "人脸实名认证服务地址",
                            "http://ybonestop.local:8486/webSocket/appiminterface/sendMessage",
                            FIELD(FaceServiceAddress)));
        k.push_back(textKey("医保读卡", "人脸实名认证查询地址", "http://ybonestop.local:8487/queryFaceDetectionResult",
                            FIELD(FaceQueryAddress)));
        k.push_back(textKey("医保读卡", "人脸实名认证用户ID", "000001", FIELD(FaceUserId)));
        k.push_back(textKey("医疗机构信息", "统筹区编码", "440100", FIELD(HomeRegionCode)));
        k.push_back(textKey("医保交易地址", "服务命名空间", "http://facade.frontendsettle.qorvan.com/",
                            FIELD(ServiceNamespace)));
        k.push_back(textKey("医保读卡", "人脸实名认证公钥", kDefaultFacePublicKeyBody, FIELD(FacePublicKey)));
        k.push_back(textKey("医保监控", "监控令牌", "ZKW", FIELD(MonitorAuthToken)));
        k.push_back(textKey("医保读卡", "返回读卡类型的调用系统", "", FIELD(CardTypeCallers), Rule::TextNoDefault));
        // The host passes no buffer length: without this a long reply would
        // run past its buffer (0, the default, keeps the unbounded copy).
        k.push_back(byteCountKey("医疗机构信息", "应答缓冲区字节数", 0, FIELD(ReplyBufferBytes)));
        k.push_back(byteCountKey("医疗机构信息", "上传文件最大字节数", limits::kUploadFileBytes,
                                 FIELD(UploadFileMaxBytes)));
        return k;
    }();
    return keys;
}

#undef FIELD

bool defaultSwitch(Rule rule) { return rule == Rule::OnByDefault; }

// A whole decimal number of bytes, blanks around it allowed; nothing for any
// other text (a sign, a fraction, a number too large).
std::optional<std::size_t> byteCount(std::string_view value) {
    const std::string text = platform::gbk::trim(value);
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return count;
}

void applyDefaults(TSettings& s) {
    for (const SettingKey& key : settingKeys()) {
        if (key.text) s.*key.text = key.defaultValue;
        else if (key.count) s.*key.count = *byteCount(key.defaultValue);
        else s.*key.flag = defaultSwitch(key.rule);
    }
    s.TokenServiceAddress += kTokenServicePath;
}

TSettings& settingsGroup() {
    static TSettings group;
    return group;
}

std::atomic<SettingsFileReporter> fileReporter{nullptr};
std::atomic<bool> fileProblemReported{false};

// Every call would find the same file: one line per process says why.
void reportUnreadFile(const std::string& why) noexcept {
    const SettingsFileReporter report = fileReporter.load();
    if (!report || fileProblemReported.exchange(true)) return;
    try {
        report(VUSK_GBK("配置文件未读取,使用默认设置:") + why);
    } catch (...) {
    }
}

// Takes a default into the snapshot; LoadSettings writes them all at its end.
void writeBack(platform::IniSnapshot& ini, const SettingKey& key, std::string_view value) {
    ini.writeString(key.section, key.key, value);
}

// Blanks and control bytes only (what the platform's Trim removes).
bool emptyWhenTrimmed(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

void loadKey(platform::IniSnapshot& ini, const SettingKey& key, TSettings& s) {
    std::string value = ini.readString(key.section, key.key, "");
    switch (key.rule) {
    case Rule::Text:
    case Rule::TextNoDefault:
        if (emptyWhenTrimmed(value)) {
            writeBack(ini, key, key.defaultValue);
            s.*key.text = key.defaultValue;
        } else {
            s.*key.text = std::move(value);
        }
        return;
    case Rule::Trace:
        if (emptyWhenTrimmed(value)) writeBack(ini, key, "false");
        s.*key.flag = value == "true";
        return;
    case Rule::Monitor:
        s.*key.flag = false;
        if (emptyWhenTrimmed(value)) writeBack(ini, key, "false");
        s.*key.flag = platform::gbk::trim(value) == "true";
        return;
    case Rule::TestCode:
        s.*key.flag = false;
        if (value.empty()) writeBack(ini, key, "1");
        s.*key.flag = value == kTestModeAccessCode;
        return;
    case Rule::OnByDefault:
        if (emptyWhenTrimmed(value)) {
            writeBack(ini, key, "true");
            s.*key.flag = true;
        } else {
            s.*key.flag = platform::gbk::toLowerAscii(value) == "true";
        }
        return;
    case Rule::OffByDefault:
        if (emptyWhenTrimmed(value)) writeBack(ini, key, "false");
        s.*key.flag = platform::gbk::toLowerAscii(value) == "true";
        return;
    case Rule::ByteCount:
        if (emptyWhenTrimmed(value)) writeBack(ini, key, key.defaultValue);
        s.*key.count = byteCount(value).value_or(*byteCount(key.defaultValue));
        return;
    }
}

const SettingKey& keyOf(std::string TSettings::*text, bool TSettings::*flag, std::size_t TSettings::*count) {
    for (const SettingKey& key : settingKeys())
        if ((text && key.text == text) || (flag && key.flag == flag) || (count && key.count == count)) return key;
    throw Error("not a field of the settings file");
}

}  // namespace

TSettings::TSettings() { applyDefaults(*this); }

void setSettingsFileReporter(SettingsFileReporter report) {
    fileReporter = report;
    fileProblemReported = false;
}

const TSettings& settings() { return settingsGroup(); }
TSettings& mutableSettingsForTesting() { return settingsGroup(); }
void setFaceUserId(std::string id) { settingsGroup().FaceUserId = std::move(id); }
void setVoucherOrgId(std::string value) { settingsGroup().VoucherOrgId = std::move(value); }

std::string settingsFilePath() { return GetSystemDir() + "\\vusk.ini"; }

SettingLocation settingLocation(std::string TSettings::*field) {
    const SettingKey& key = keyOf(field, nullptr, nullptr);
    return {key.section, key.key};
}

SettingLocation settingLocation(bool TSettings::*field) {
    const SettingKey& key = keyOf(nullptr, field, nullptr);
    return {key.section, key.key};
}

SettingLocation settingLocation(std::size_t TSettings::*field) {
    const SettingKey& key = keyOf(nullptr, nullptr, field);
    return {key.section, key.key};
}

std::optional<SettingLocation> settingLocation(std::string_view fieldName) {
    for (const SettingKey& key : settingKeys())
        if (key.field == fieldName) return SettingLocation{key.section, key.key};
    return std::nullopt;
}

void LoadSettings() {
    TSettings& s = settingsGroup();
    s.SettingsPath = settingsFilePath();
    // The one read of the file; the defaults written back gather in it.
    platform::IniSnapshot ini(s.SettingsPath);
    if (!ini.readFailure().empty()) reportUnreadFile(ini.readFailure());
    const std::vector<SettingKey>& keys = settingKeys();
    const auto seedStep = std::find_if(keys.begin(), keys.end(), [](const SettingKey& key) {
                              return key.text == &TSettings::InstitutionKey;
                          }) + 1;
    for (auto key = keys.begin(); key != seedStep; ++key) loadKey(ini, *key, s);
    // Between the institution key and the voucher address the load draws the
    // client record's seed and bussid afresh (the draw reseeds the process
    // generator from the clock, so it keeps its place in the load).
    drawSeedAndBussid();
    for (auto key = seedStep; key != keys.end(); ++key) loadKey(ini, *key, s);
    s.TokenServiceAddress += kTokenServicePath;
    // A settings file that cannot be written must not stop the call: the
    // defaults then live in memory only.
    try {
        ini.save();
    } catch (const std::exception&) {
    }
}

}  // namespace vusk::core
