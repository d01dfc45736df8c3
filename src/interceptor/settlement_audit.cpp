#include "interceptor/settlement_audit.h"

#include "backend/http_post.h"
#include "backend/log4me.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "interceptor/diagnosis_lines.h"
#include "interceptor/monitoring_store.h"
#include "interceptor/store_schema.h"
#include "json/reader.h"
#include "json/writer.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::interceptor {

namespace {

json::Value text(std::string value) { return json::Value(std::move(value)); }

// The object read from `source` (a one-member object holding an empty array)
// and that array.
json::Value objectWithEmptyArray(std::string_view source) {
    std::optional<json::Value> object = json::parse(source);
    if (!object) throw Error("invalid JSON template");
    return std::move(*object);
}

json::Value& arrayOf(json::Value& object, std::string_view name) {
    json::Value* array = object.find(name);
    if (!array) throw Error("missing JSON array");
    return *array;
}

void addDiagnosis(json::Value& array, int& number, const std::string& code, const std::string& description) {
    ++number;
    json::Value item = json::Value::object();
    item.set("diagnose_no", text(std::to_string(number)));
    item.set("diagnose_code", text(code));
    item.set("diagnose_desc", text(description));
    array.push(std::move(item));
}

}  // namespace

std::string MakeTranSerialNo(std::string_view yblsh) { return std::string(yblsh) + core::MakeSerialNo(); }

json::Value BuildDiagnoses(const messages::TD1InBean& registration, const messages::TF1InBean& request) {
    json::Value object = objectWithEmptyArray("{\"diagnoses\":[]}");
    json::Value& diagnoses = arrayOf(object, "diagnoses");
    int number = 0;
    const auto& visit = registration.MSG.HEAD;
    const auto& settlement = request.MSG.HEAD;
    if (!visit.BZBM.empty())
        for (const std::string& line : splitDiagnosisLines(visit.BZBM)) addDiagnosis(diagnoses, number, line, line);
    if (!settlement.CYZDBM.empty()) addDiagnosis(diagnoses, number, settlement.CYZDBM, settlement.CYZDMC);
    if (!visit.RYZDBM.empty()) addDiagnosis(diagnoses, number, visit.RYZDBM, visit.RYZDMC);
    if (number == 0) addDiagnosis(diagnoses, number, VUSK_GBK("无"), VUSK_GBK("无"));
    return object;
}

void LoadAdviceDetails(SqliteDatabase& db, std::string_view table, std::string_view yblsh, json::Value& object) {
    SqliteStatement select = db.prepare(Kc22SelectSql(table));
    select.bindText(1, yblsh);
    SqliteTable rows = select.queryAll();
    json::Value& details = arrayOf(object, "advice_details");
    const size_t itemCode = rows.fieldIndex("YBXMDM");
    const size_t price = rows.fieldIndex("FYDJ");
    const size_t quantity = rows.fieldIndex("FYSL");
    const size_t amount = rows.fieldIndex("FYJE");
    const size_t itemMark = rows.fieldIndex("XMBJ");
    for (; !rows.eof(); rows.next()) {
        json::Value item = json::Value::object();
        item.set("hospital_code", text(rows.fieldAsString(itemCode)));
        item.set("deliver_way", text(""));
        item.set("amount", text(rows.fieldAsString(amount)));
        item.set("dose_unit", text(VUSK_GBK("个")));
        item.set("single_dose_number", text("1"));
        item.set("use_day", text("1"));
        item.set("project_name", text(VUSK_GBK("无")));
        item.set("project_code", text(rows.fieldAsString(itemCode)));
        item.set("take_frequence", text(VUSK_GBK("1/日")));
        item.set("medical_number", text(rows.fieldAsString(quantity)));
        item.set("price", text(rows.fieldAsString(price)));
        item.set("item_tag", text(rows.fieldAsString(itemMark) == "1" ? "2" : "1"));
        details.push(std::move(item));
    }
}

json::Value BuildAdviceDetails(SqliteDatabase& db, std::string_view yblsh) {
    json::Value object = objectWithEmptyArray("{\"advice_details\":[]}");
    LoadAdviceDetails(db, InterceptorTableName("KC22"), yblsh, object);
    return object;
}

json::Value buildAuditDocument(SqliteDatabase& db, const std::string& hid, const messages::TD1InBean& registration,
                               const messages::TF1InBean& request) {
    const auto& visit = registration.MSG.HEAD;
    const auto& settlement = request.MSG.HEAD;
    platform::TDateTime birthDate = 0;
    std::string sexCode;
    int age = 0;
    core::ParseIdNumber(visit.SFZH, birthDate, sexCode, age);

    json::Value diagnoses = BuildDiagnoses(registration, request);
    json::Value adviceDetails = BuildAdviceDetails(db, settlement.YBLSH);

    json::Value content = json::Value::object();
    content.set("sex", text(sexCode == "1" ? VUSK_GBK("男") : VUSK_GBK("女")));
    content.set("doctor_advice_no", text(settlement.YBLSH));
    content.set("in_hosp_date", text(platform::formatDateTime("yyyymmdd", visit.RYRQ)));
    content.set("diagnoses", std::move(arrayOf(diagnoses, "diagnoses")));
    content.set("operate_mac", text("aa-bb-cc-dd-ee"));
    content.set("doctor_name", text(visit.YSDM));
    content.set("doctor_code", text(visit.YSDM));
    content.set("operate_ip", text(core::GetLocalIP()));
    content.set("insurance_type", text("66"));
    content.set("operate_time", text(platform::formatDateTime("yyyymmddhhnnss", platform::nowDateTime())));
    content.set("patient_name", text(visit.RYXM));
    content.set("advice_details", std::move(arrayOf(adviceDetails, "advice_details")));
    content.set("tran_serial_no", text(MakeTranSerialNo(settlement.YBLSH)));
    content.set("medical_dept_name", text(VUSK_GBK("无")));
    content.set("medical_dept_code", text(std::to_string(visit.KSDM)));
    content.set("visit_no", text(settlement.YYLSH));
    content.set("operate_person_name", text(settlement.CZYXM));
    content.set("operate_person_code", text(settlement.CZYXM.empty() ? VUSK_GBK("无") : settlement.CZYXM));
    content.set("birth_date", text(platform::formatDateTime("yyyymmddhhnnss", birthDate)));
    content.set("medicine_type", text(visit.YLLB));
    content.set("visit_type", text("2"));
    content.set("operate_machine_code", text(""));
    content.set("card_no", text(visit.SBKH));

    json::Value document = json::Value::object();
    document.set("auth_token", text(core::settings().MonitorAuthToken));
    document.set("public_type", text("audit"));
    document.set("org_code", text(hid));
    document.set("content", std::move(content));
    return document;
}

namespace {

// The host sees nothing of the audit: a support engineer reads in the day-file
// log why none was posted. The logger failing too changes nothing for the call.
void logAuditNotPosted(std::string_view reason) noexcept {
    try {
        backend::LogError(VUSK_GBK("医保监控审核未发送:") + std::string(reason));
    } catch (...) {
    }
}

int postSettlementAudit(const std::string& hid, const std::string& request) {
    messages::TF1InBean settlement;
    messages::XmlToBean(request, settlement);
    std::string body;
    {
        // Closed before the post, which may wait for its read time-out.
        SqliteDatabase db = openInterceptorDb();
        messages::TD1InBean registration;
        LoadRegistration(db, InterceptorTableName("KC21"), settlement.MSG.HEAD.YBLSH, registration);
        if (registration.HEAD.ErrCode != "0") {
            logAuditNotPosted(registration.HEAD.ErrDetail + " " + settlement.MSG.HEAD.YBLSH);
            return 1;
        }
        body = json::writeCompact(buildAuditDocument(db, hid, registration, settlement));
    }
    // The answer is not looked at (a failed post writes its own error lines),
    // and the transaction's own reply stays as it was.
    std::string answer;
    backend::PostJsonMonitor(core::settings().MonitorAddress, body, answer);
    return 1;
}

}  // namespace

int InterceptSettlement(const std::string& hid, const std::string&, const std::string&, const std::string& request,
                        std::string&, std::string&) {
    try {
        return postSettlementAudit(hid, request);
    } catch (const std::exception& e) {
        logAuditNotPosted(e.what());
        throw;
    }
}

}  // namespace vusk::interceptor
