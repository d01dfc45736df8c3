/*
 * Follows ReadIdentity from the J21 read through the I2 treatment query to the token in the JSON
 * answer, with a fake dispatcher and a simulated token service. The canned J21 reply decides how
 * far the chain goes: error code, error text and the caller's flag stop the query, the token
 * request or both. The tests count dispatches and token requests to show where it stopped. A last
 * test covers the process-wide preset for the credential choice.
 */
#include "identification/read_identity.h"

#include <gtest/gtest.h>

#include "core/dispatcher.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "simulator.h"
#include "support/services_fixture.h"
#include "support/settings_file.h"
#include "support/temp_root.h"

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// MSG stays filled whatever the error code, so a failed read also carries an identity for which a
// token can be asked.
std::string j21Reply(const std::string& errCode, const std::string& errDetail) {
    return "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>01.01</VER><APP>J1</APP><WorkDate>20111103"
           "</WorkDate><Reserve>H1|key</Reserve><ErrCode>" + errCode + "</ErrCode><ErrDetail>" + errDetail +
           "</ErrDetail></HEAD><MSG><HEAD><DKLX>5</DKLX><SFZH>110101198001011234</SFZH><RYXM>" + gbk("张三") +
           "</RYXM><CSRQ>19800101</CSRQ></HEAD></MSG></DATA>";
}

class ReadIdentityRoad : public ::testing::Test {
protected:
    void SetUp() override {
        sim_.start();
        test::writeSetting(&core::TSettings::TokenServiceAddress, sim_.baseUrl());
    }
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }
    std::vector<sim::TokenRequest> tokenRequests() const { return sim_.service<sim::TokenService>().requests(); }
    // at() throws when fewer messages were dispatched, so a missing step fails the test and does
    // not read past the end.
    std::string dispatchedType(std::size_t i) const { return core::envelopeParam(services_.dispatched.at(i), "biztype"); }

    test::TempRoot root_;
    sim::Simulator sim_;
    test::TestServices services_;
};

TEST_F(ReadIdentityRoad, ReadThenTreatmentQueryThenTokenInTheJsonAnswer) {
    // The same reply answers both dispatches, the read and the treatment query.
    services_.dispatchReply = j21Reply("0", "");
    const std::string answer = ReadIdentity(services_.services, "H1|key", 1);

    // The remembered hid keeps its key, while the token below is asked for H1 alone.
    EXPECT_EQ(core::LastHid(), "H1|key");
    ASSERT_EQ(services_.dispatched.size(), 2u);
    const json::Value& read = services_.dispatched[0];
    EXPECT_EQ(read.textOf("functionname"), "bizbuss");
    EXPECT_EQ(dispatchedType(0), "J21");
    EXPECT_EQ(core::envelopeParam(read, "hid"), "H1|key");
    EXPECT_EQ(core::envelopeParam(read, "ip"), "127.0.0.1");
    EXPECT_EQ(core::envelopeParam(read, "indata"), identityRequestXml(1));
    EXPECT_EQ(dispatchedType(1), "I2");
    // In the J21 reply </HEAD> follows CSRQ directly, so JYRQ here shows that the query extends
    // the identity head and does not merely copy it.
    EXPECT_NE(core::envelopeParam(services_.dispatched[1], "indata").find("</CSRQ><JYRQ>"), std::string::npos);

    // DKLX 5 in the reply becomes read type 3.
    const std::string token = sim::TokenService::tokenFor("H1", "110101198001011234", "3");
    ASSERT_EQ(tokenRequests().size(), 1u);
    // The inserted member has no blank after its colon while the converted WorkDate has one, so
    // this text is sensitive to the formatting of both steps.
    EXPECT_NE(answer.find("\"Token\":\"" + token + "\",\r\"WorkDate\": \"20111103\""), std::string::npos) << answer;
    const auto value = json::parse(answer);
    ASSERT_TRUE(value);
    const json::Value& head = *value->find("result")->find("HEAD");
    EXPECT_EQ(head.textOf("Token"), token);
    EXPECT_EQ(head.textOf("Reserve"), "H1|key");
    EXPECT_EQ(value->find("result")->find("MSG")->find("HEAD")->textOf("RYXM"), gbk("张三"));
}

TEST_F(ReadIdentityRoad, StopMarkersFlagZeroAndOtherReplies) {
    struct Case {
        const char* what;
        std::string reply;
        int flag;
        std::size_t dispatches;  // the read, then the treatment query
        std::size_t tokenRequests;
        bool json;
    };
    // A cancelled read or a refused PIN stops the query and the token. Another failed read stops
    // just the query, as flag 0 does after a good read. A reply that is no XML message is handed
    // back unchanged, with neither step.
    const Case cases[] = {
        {"cancelled", j21Reply("-1", gbk("用户放弃")), 1, 1, 0, true},
        {"PIN refused", j21Reply("-1", gbk("PIN校验失败")), 1, 1, 0, true},
        {"failed read without a marker", j21Reply("-1", gbk("读卡失败")), 1, 1, 1, true},
        {"flag 0: no treatment query", j21Reply("0", ""), 0, 1, 1, true},
        {"not a message", "{returnCode:0}", 1, 1, 0, false},
        {"nothing", "", 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New services for each case, so dispatches count from zero. The simulator is shared by
        // all cases, hence the difference against the count taken before the call.
        test::TestServices services;
        services.dispatchReply = c.reply;
        const std::size_t before = tokenRequests().size();
        const std::string answer = ReadIdentity(services.services, "H1", c.flag);
        EXPECT_EQ(services.dispatched.size(), c.dispatches);
        EXPECT_EQ(core::envelopeParam(services.dispatched[0], "indata"), identityRequestXml(c.flag));
        EXPECT_EQ(tokenRequests().size() - before, c.tokenRequests);
        if (c.json) {
            const auto value = json::parse(answer);
            ASSERT_TRUE(value) << answer;
            const std::string token =
                c.tokenRequests ? sim::TokenService::tokenFor("H1", "110101198001011234", "3") : "";
            EXPECT_EQ(value->find("result")->find("HEAD")->textOf("Token"), token);  // empty when none was asked
        } else {
            EXPECT_EQ(answer, c.reply);
        }
    }
}

TEST(PresetCredentialChoice, ZeroConfirmsTheFirstItemOtherValuesStay) {
    // 0 is stored as -1; the others are stored as given, with no range check on -5 or 9.
    for (const auto& [preset, stored] : {std::pair{0, -1}, {2, 2}, {-5, -5}, {9, 9}}) {
        presetCredentialChoice(preset);
        EXPECT_EQ(core::CardTypePreset(), stored);
    }
    // The preset is process-wide, so it is put back to 0 for later tests.
    core::CardTypePreset() = 0;
}

}  // namespace
}  // namespace vusk::identification
