#pragma once
// The seed and client-authenticity number of the client record, drawn afresh
// at every settings load and carried by every back-end call until the next.
#include <string>

namespace vusk::core {

// seed: decimal text of 10000000 + a random 0..99999998 (8 or 9 digits);
// bussid: computeBussid(seed, ComponentVersion, today as yyyymmdd).
void MakeSeedAndBussid(std::string& seed, std::string& bussid);

// The pair drawn by the last settings load (empty before the first).
const std::string& currentSeed();
const std::string& currentBussid();
// Draws a new pair into the process-wide values (LoadSettings calls it).
void drawSeedAndBussid();

}  // namespace vusk::core
