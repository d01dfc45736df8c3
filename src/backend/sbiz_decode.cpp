#include "backend/sbiz_decode.h"

#include <zlib.h>

#include <algorithm>

#include "backend/base64.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::backend {
namespace {

constexpr std::size_t kPiece = 16384;

struct InflateStream {
    z_stream z{};
    InflateStream() {
        if (inflateInit(&z) != Z_OK) throw Error(VUSK_GBK("解压失败:") + "inflateInit");
    }
    ~InflateStream() { inflateEnd(&z); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
};

[[noreturn]] void damaged(const z_stream& z, int rc) {
    std::string reason = z.msg ? z.msg : zError(rc);
    throw Error(VUSK_GBK("解压失败:") + reason);
}

}  // namespace

void ZipStream(std::string_view source, std::string& destination, std::size_t maxOutputBytes) {
    InflateStream stream;
    z_stream& z = stream.z;
    const std::size_t start = destination.size();
    // One byte of room beyond the limit tells a reply that exceeds it from
    // one that ends right at it.
    const std::size_t capacity = start + maxOutputBytes + 1;
    std::size_t written = start;
    std::size_t consumed = 0;  // source bytes handed to zlib so far
    destination.resize(std::min(capacity, start + std::max(kPiece, source.size() * 4)));
    for (;;) {
        if (z.avail_in == 0) {
            // A stream cut short (its checksum included) would pass half a
            // reply off as the whole one.
            if (consumed == source.size())
                throw Error(VUSK_GBK("解压失败:") + (source.empty() ? "no data" : "the stream ends before its end"));
            std::size_t piece = std::min(kPiece, source.size() - consumed);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data() + consumed));
            z.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        if (destination.size() - written < kPiece && destination.size() < capacity)
            destination.resize(std::min(capacity, std::max(destination.size() * 2, written + kPiece)));
        z.next_out = reinterpret_cast<Bytef*>(destination.data() + written);
        z.avail_out = static_cast<uInt>(destination.size() - written);
        int rc = inflate(&z, Z_NO_FLUSH);
        written = destination.size() - z.avail_out;
        if (written - start > maxOutputBytes) throw Error(VUSK_GBK("解压失败:") + "reply too large");
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR) continue;  // needs more input: it comes next round
        if (rc != Z_OK) damaged(z, rc);
    }
    destination.resize(written);
}

std::string DecodeSbizResult(std::string_view text) {
    std::string compressed = DecodeBase64(text);
    std::string inflated;
    ZipStream(compressed, inflated);
    return inflated;
}

}  // namespace vusk::backend
