#include <gtest/gtest.h>

#include "backend/call_back_end.h"
#include "backend/client_info.h"
#include "backend/sbiz_remote_facede.h"
#include "core/seed_and_bussid.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/host_info.h"
#include "simulator.h"
#include "support/temp_root.h"
#include "wire_text.h"

namespace vusk::backend {
namespace {

TEST(ClientInfo, MembersComeOutInTheWritersOrderWithAMissingFileSizedMinusOne) {
    EXPECT_EQ(MakeClientInfo("12345678", "987654321", "/no/such/host.exe", "10.0.0.7"),
              "{\"exesize\":\"-1\",\"exename\":\"/no/such/host.exe\",\"dllver\":\"1.1.2023.816\","
              "\"bussid\":\"987654321\",\"ip\":\"10.0.0.7\",\"seed\":\"12345678\"}");
}

TEST(ClientInfo, TheProcessFactsNameThisExecutableAndItsSize) {
    auto members = sim::readFlatJsonObject(MakeClientInfo());
    ASSERT_TRUE(members);
    const std::string exe = platform::hostExecutablePath();
    EXPECT_EQ((*members)["exename"], exe);
    EXPECT_EQ((*members)["exesize"], std::to_string(platform::nativeFileSize(exe)));
    EXPECT_EQ((*members)["seed"], core::currentSeed());
    EXPECT_EQ((*members)["bussid"], core::currentBussid());
}

TEST(CallBackEnd, EachSettingsLoadSendsItsOwnSeedAndTheBackEndAcceptsIt) {
    test::TempRoot root;
    sim::Simulator sim;
    sim.start();
    clearServiceDescriptionCache();
    const std::string request = platform::utf8ToGbk(
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP></HEAD>"
        "<MSG><HEAD><RYXM>李四</RYXM></HEAD></MSG></DATA>");
    for (int load = 0; load < 2; ++load) {
        core::LoadSettings();
        std::string reply;
        CallBackEnd(sim.wsdlUrl(), "12345678", "I1", "10.0.0.7", request, reply);
        EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << platform::gbkToUtf8(reply);
        EXPECT_NE(reply.find(platform::utf8ToGbk("<RYXM>李四</RYXM>")), std::string::npos);
    }
    auto calls = sim.service<sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 2u);
    auto first = sim::readFlatJsonObject(calls[0].arg4);
    auto second = sim::readFlatJsonObject(calls[1].arg4);
    ASSERT_TRUE(first && second);
    EXPECT_NE((*first)["seed"], (*second)["seed"]);
    EXPECT_EQ((*second)["seed"], core::currentSeed());
}

}  // namespace
}  // namespace vusk::backend
