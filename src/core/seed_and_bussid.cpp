#include "core/seed_and_bussid.h"

#include "core/client_authenticity.h"
#include "core/versions.h"
#include "platform/datetime.h"
#include "platform/random.h"

namespace vusk::core {
namespace {

struct SeedState {
    std::string seed;
    std::string bussid;
};

SeedState& seedState() {
    static SeedState state;
    return state;
}

}  // namespace

void MakeSeedAndBussid(std::string& seed, std::string& bussid) {
    platform::randomize();
    seed = std::to_string(10000000 + platform::randomBelow(99999999));
    bussid = computeBussid(seed, ComponentVersion, platform::formatDateTime("yyyymmdd", platform::nowDateTime()));
}

const std::string& currentSeed() { return seedState().seed; }
const std::string& currentBussid() { return seedState().bussid; }

void drawSeedAndBussid() {
    SeedState& state = seedState();
    MakeSeedAndBussid(state.seed, state.bussid);
}

}  // namespace vusk::core
