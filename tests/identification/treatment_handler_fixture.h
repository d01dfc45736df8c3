#pragma once
// The fixture of the J2 and J11 handler tests: test services with a
// scripted operator, a recording dispatch and the vendor fakes.
#include <gtest/gtest.h>

#include "core/process_state.h"
#include "core/settings.h"
#include "identification/treatment_fixtures.h"
#include "identification/treatment_query.h"
#include "messages/message_xml.h"
#include "support/clock_fixture.h"
#include "support/services_fixture.h"
#include "support/temp_root.h"
#include "support/working_folder.h"

namespace vusk::identification {

using test::gbk;

inline const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
// A typed identity number of 15 digits: no infant age rule applies.
inline constexpr char kTypedCredential[] = "credential: 6 \"440106900101123\" \"陈東瑋\"\n";
// The driver's answer to a QR look-up: eleven items.
inline const std::string kQrAnswer = "440100|440106199001011234|C1234567|ID99|" + gbk("陈東瑋") +
                              "|RESET|3.00|20200101|20300101|T1|D1";

inline std::string j2Request(const std::string& extra = "") {
    return kDecl + "<DATA><HEAD><VER>9</VER><APP>J2</APP><WorkDate>20240105</WorkDate><Reserve>R</Reserve></HEAD>"
                   "<MSG><HEAD><YLJGDM>H44</YLJGDM><JYRQ>20240105093000</JYRQ><MZZYBZ>1</MZZYBZ>" +
           extra + "</HEAD></MSG></DATA>";
}

inline std::string j11Request(const std::string& v1, const std::string& extra = "") {
    return kDecl + "<DATA><HEAD><APP>J11</APP><WorkDate>20240105</WorkDate></HEAD><MSG><HEAD><YLJGDM>H44</YLJGDM>"
                   "<BIZ>BIZ001</BIZ><V1>" + v1 + "</V1><V2>2</V2>" + extra + "</HEAD></MSG></DATA>";
}

inline std::string j2Failure(const std::string& code, const std::string& detail) {
    return kDecl + "<DATA><HEAD><VER>01.01</VER><APP>J2</APP><WorkDate>20240105</WorkDate><Reserve>R</Reserve>"
                   "<ErrCode>" + code + "</ErrCode><ErrDetail>" + detail + "</ErrDetail></HEAD></DATA>";
}

inline std::string j11Failure(const std::string& detail) {
    return kDecl + "<DATA><HEAD><VER>01.01</VER><ErrCode>-1</ErrCode>" +
           (detail.empty() ? "" : "<ErrDetail>" + detail + "</ErrDetail>") + "</HEAD></DATA>";
}

class HandleTreatmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = core::settings();
        core::mutableSettingsForTesting().InstitutionKey = "73915284|6";
        core::mutableSettingsForTesting().CardTypeCallers = "HIS1, HIS2";
        core::LastHid() = "";
        services_.dispatchReply = reply_;
    }
    void TearDown() override { core::mutableSettingsForTesting() = saved_; }

    std::string j2(const std::string& indata, const std::string& script, const std::string& hid = "H44|k") {
        services_.operatorUi.setScript(script);
        const json::Value envelope = json::Value::object();
        std::string reply;
        HandleJ2(test::callOf(envelope, "J2", indata, hid), services_.services, reply);
        return reply;
    }
    std::string j11(const std::string& indata, const std::string& hid = "H44|k") {
        const json::Value envelope = json::Value::object();
        std::string reply = "as passed";
        HandleJ11(test::callOf(envelope, "J11", indata, hid), services_.services, reply);
        return reply;
    }
    messages::TI1InBean sentRequest(size_t i = 0) const {
        messages::TI1InBean bean;
        messages::XmlToBean(services_.dispatched.at(i).find("params")->textOf("indata"), bean);
        return bean;
    }
    std::string sentHid(size_t i = 0) const { return services_.dispatched.at(i).find("params")->textOf("hid"); }

    test::TempRoot root_;
    test::WorkingFolder folder_{root_.path()};  // the credential dialog's list.file
    core::TSettings saved_;
    test::TestServices services_;
    const std::string reply_ = messages::BeanToXml(test::richTreatmentReply());
};

}  // namespace vusk::identification
