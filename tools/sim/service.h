#pragma once
// One service of the simulated world (the back end, the upload service, the
// monitoring service...): an object that installs its routes on a Simulator
// once and gives typed access to what it was sent. tools/sim/README.md says
// how to add one.
namespace vusk::sim {

class Simulator;

class Service {
public:
    virtual ~Service() = default;
    // Called once, by Simulator::add. Route handlers may keep `sim` (for its
    // baseUrl()); they run on the simulator's server thread.
    virtual void install(Simulator& sim) = 0;
};

}  // namespace vusk::sim
