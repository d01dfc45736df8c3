// The camera check's post body from a 640 x 480 frame (the cut, the BMP file,
// its Base64, the JSON text, GBK to UTF-8 and the trim PostText applies)
// beside the Base64 of the 509,850-byte BMP file alone, the step that cannot
// be avoided. Target: the body at most 3 times the Base64 alone.
#include <benchmark/benchmark.h>

#include "backend/base64.h"
#include "identification/face_picture.h"
#include "identification/face_requests.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace {

using namespace vusk;

platform::RgbImage cameraFrame() {
    platform::RgbImage frame(640, 480);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            std::uint8_t* p = frame.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 3 + y);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>(x ^ y);
        }
    return frame;
}

void BM_DetectionBodyFromFrame(benchmark::State& state) {
    const platform::RgbImage frame = cameraFrame();
    const std::string name = platform::utf8ToGbk("张三");
    for (auto _ : state) {
        const platform::RgbImage cut = identification::cutFaceRegion(frame);
        const std::string body = identification::faceDetectionBody(
            "H4401", " 440101199001011234 ", name, identification::facePictureBase64(cut));
        std::string wire = platform::gbk::trim(platform::gbkToUtf8(body));
        benchmark::DoNotOptimize(wire);
    }
}
BENCHMARK(BM_DetectionBodyFromFrame)->Unit(benchmark::kMicrosecond);

void BM_Base64OfTheBmpAlone(benchmark::State& state) {
    const std::string bmp = platform::encodeBmp(identification::cutFaceRegion(cameraFrame()));
    if (bmp.size() != 509850) state.SkipWithError("the BMP is not 509,850 bytes");
    for (auto _ : state) {
        std::string base64 = backend::EncodeBase64(bmp);
        benchmark::DoNotOptimize(base64);
    }
}
BENCHMARK(BM_Base64OfTheBmpAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
