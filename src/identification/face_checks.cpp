#include "identification/face_checks.h"

namespace vusk::identification {
namespace {

class UnavailableFaceChecks : public FaceChecks {
public:
    CameraCheckOutcome cameraCheck(ui::Operator&, const std::string&, const std::string&) override { return {}; }
    int queryFaceAuthResult(const messages::TJ1OutBean&, int) override { return -1; }
    void sendFaceAuthRequest(const messages::TJ1OutBean&) override {}
};

}  // namespace

std::unique_ptr<FaceChecks> makeUnavailableFaceChecks() { return std::make_unique<UnavailableFaceChecks>(); }

}  // namespace vusk::identification
