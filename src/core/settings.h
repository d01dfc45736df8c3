#pragma once
// The process-wide settings group, filled from "vusk.ini" in the Windows
// system folder at the start of every exported call. Texts are GBK.
//
// Before the first load every field holds its default, so code reached
// without an exported call (tests, tools) sees the same values a fresh
// settings file would give.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vusk::core {

struct TSettings {
    bool TraceSwitch = false;          // card-reading trace
    std::string TradeAddress;          // back-end trade service (WSDL address)
    std::string CardTradeAddress;      // card-reading trade service (I2 forward)
    std::string AuthSystemAddress;     // card authentication system
    std::string MonitorAddress;        // settlement audit service
    bool MonitorSwitch = false;
    std::string LogFolder;             // transaction-log root
    std::string LogMode;               // "-1" off, "0", "1", "2", other
    bool TestMode = false;
    std::string InstitutionKey;
    std::string VoucherAddress;
    std::string VoucherOrgId;
    std::string VoucherCodeType;
    std::string VoucherDeptId;
    std::string VoucherDeptName;
    std::string VoucherOperatorId;
    std::string VoucherOperatorName;
    std::string TokenAddress;          // read and written back, used by nothing
    std::string TokenServiceAddress;   // with the setReadType path appended in memory
    bool TreatmentDialogSwitch = true;
    std::string ClaimPageAddress;
    bool FaceCheckSwitch = false;
    bool PcFaceCheckSwitch = false;
    std::string FaceServiceAddress;
    std::string FaceQueryAddress;
    std::string FaceUserId;
    std::string HomeRegionCode;        // six-digit pooling-area code of the home region
    std::string ServiceNamespace;      // SOAP target namespace of the back end
    std::string FacePublicKey;         // one-line Base64 body of the face service's key
    std::string MonitorAuthToken;      // auth_token of the audit request
    std::string CardTypeCallers;       // caller codes whose J2 replies get the card type, "," between
    std::size_t ReplyBufferBytes = 0;  // size of the host's reply buffer; 0: not known, no limit
    std::size_t UploadFileMaxBytes = 0;  // J10: a larger file is not uploaded
    std::string SettingsPath;          // Windows path of the settings file

    TSettings();  // every field at its default
};

// The settings group as the last load left it.
const TSettings& settings();
TSettings& mutableSettingsForTesting();
// The face-service user id the operator confirmed: kept in the group until
// the next load (the caller writes it to the file).
void setFaceUserId(std::string id);
// The voucher requests give an empty VoucherOrgId the value of LastHid; it
// lasts until the next load.
void setVoucherOrgId(std::string value);

// Reloads every field from the settings file, read once, writing the default
// into every empty key (a new file receives every key, section by section;
// all of one load's defaults go into the file in one replacement). A file
// that cannot be written leaves the defaults in memory; nothing is thrown for
// it. Draws a new seed and bussid for the client record on the way.
void LoadSettings();

// Where LoadSettings reports a settings file it did not read (not a regular
// file, larger than limits::kIniFileBytes, unreadable: the defaults then hold
// in memory and the file is not written): once per process, with the file
// layer's text. The composition root points it at the day-file log; unset,
// nothing is reported. Setting a reporter starts the count over. A reporter
// that throws is ignored.
using SettingsFileReporter = void (*)(std::string_view gbkText);
void setSettingsFileReporter(SettingsFileReporter report);

// "vusk.ini" in the Windows system folder, as a Windows path.
std::string settingsFilePath();

// Where a field lives in the settings file: its [section] and key (GBK), so
// that tests, benchmarks and tools name a setting by its field instead of
// copying the long key texts. Throws vusk::Error for a field the file lacks
// (SettingsPath).
struct SettingLocation {
    std::string section;
    std::string key;
};
SettingLocation settingLocation(std::string TSettings::*field);
SettingLocation settingLocation(bool TSettings::*field);
SettingLocation settingLocation(std::size_t TSettings::*field);
// By the field's name ("LogMode"), for tools; nothing for a name the file lacks.
std::optional<SettingLocation> settingLocation(std::string_view fieldName);

// Appended in memory to TokenServiceAddress at every load.
inline constexpr char kTokenServicePath[] = "/1.0.0/hsa-mbs-ReadCardAuthService-setReadType";
// The value of the test-mode key that turns test mode on.
inline constexpr char kTestModeAccessCode[] = "31948316";

}  // namespace vusk::core
