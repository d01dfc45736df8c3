#include "core/handle_i2.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "support/services_fixture.h"

namespace vusk::core {
namespace {

TEST(ForwardI2, SendsTheRequestUnchangedToTheCardTradeServiceAsI1) {
    mutableSettingsForTesting().CardTradeAddress = "http://card.trade/RemoteFacedeBean/RemoteFacedeBeanService?WSDL";
    test::TestServices fakes;
    fakes.backEnd.reply = "<back end reply/>";
    const json::Value envelope = json::Value::object();
    std::string reply = "before";
    ForwardI2(test::callOf(envelope, "I2", "<DATA>i1</DATA>", "H001|key", "10.0.0.9"), fakes.services, reply);

    EXPECT_EQ(reply, "<back end reply/>");
    ASSERT_EQ(fakes.backEnd.calls.size(), 1u);
    const test::BackEndCall& sent = fakes.backEnd.calls[0];
    EXPECT_EQ(sent.address, settings().CardTradeAddress);
    EXPECT_EQ(sent.hid, "H001|key");
    EXPECT_EQ(sent.code, "I1");
    EXPECT_EQ(sent.ip, "10.0.0.9");
    EXPECT_EQ(sent.requestXml, "<DATA>i1</DATA>");
    mutableSettingsForTesting() = TSettings();
}

}  // namespace
}  // namespace vusk::core
