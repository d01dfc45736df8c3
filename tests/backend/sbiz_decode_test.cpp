#include <zlib.h>

#include <gtest/gtest.h>

#include "backend/base64.h"
#include "backend/sbiz_call.h"
#include "backend/sbiz_decode.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::backend {
namespace {

std::string compress(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                        static_cast<uLong>(bytes.size()), 6),
              Z_OK);
    out.resize(size);
    return out;
}

// A GBK reply larger than several 16 KB pieces, compressing poorly enough that
// the stream itself spans pieces too.
std::string largeGbkReply() {
    std::string reply = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA>";
    unsigned x = 12345;
    while (reply.size() < 200000) {
        x = x * 1103515245 + 12345;
        reply += platform::utf8ToGbk("张") + std::to_string(x % 100000) + "|";
    }
    return reply + "</DATA>";
}

TEST(DecodeSbizResult, SkipsLineBreaksAndForeignCharactersAcrossManyPieces) {
    const std::string reply = largeGbkReply();
    std::string base64 = EncodeBase64(compress(reply));
    std::string broken;
    for (size_t i = 0; i < base64.size(); i += 76) broken += base64.substr(i, 76) + "\r\n\t ";
    EXPECT_EQ(DecodeSbizResult(broken), reply);
}

TEST(DecodeSbizResult, TagsInAnyCaseAndEscapedBracketsAreCleanedFirst) {
    const std::string reply = platform::utf8ToGbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA>李四</DATA>");
    const std::string base64 = EncodeBase64(compress(reply));
    for (std::string wrapped : {"<return>" + base64 + "</return>", "<RETURN>" + base64 + "</Return>",
                                "&LT;return&gt;" + base64 + "&lt;/RETURN&GT;"}) {
        EXPECT_EQ(DecodeSbizResult(cleanSbizAnswer(wrapped)), reply) << wrapped;
    }
}

TEST(DecodeSbizResult, AStreamThatDoesNotReachItsEndIsAnError) {
    const std::string stream = compress(largeGbkReply());
    struct Case {
        const char* what;
        std::string answer;
        const char* reason;
    } cases[] = {
        {"cut in half", EncodeBase64(stream.substr(0, stream.size() / 2)), "the stream ends before its end"},
        {"checksum missing", EncodeBase64(stream.substr(0, stream.size() - 4)), "the stream ends before its end"},
        {"one checksum byte missing", EncodeBase64(stream.substr(0, stream.size() - 1)),
         "the stream ends before its end"},
        {"empty answer", "", "no data"},
        {"no Base64 in the text", "<?> !!! -- ***", "no data"},
    };
    for (const Case& c : cases) {
        try {
            DecodeSbizResult(c.answer);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), platform::utf8ToGbk("解压失败:") + c.reason) << c.what;
        }
    }
}

TEST(DecodeSbizResult, DamagedDataIsAnError) {
    std::string stream = compress(largeGbkReply());
    std::string badHeader = stream;
    badHeader[0] = 0x12;
    std::string badBody = stream;
    for (size_t i = 10; i < 60; ++i) badBody[i] = static_cast<char>(badBody[i] ^ 0x5A);
    std::string badChecksum = stream;
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    for (const std::string& damaged : {badHeader, badBody, badChecksum})
        EXPECT_THROW(DecodeSbizResult(EncodeBase64(damaged)), Error);
}

TEST(ZipStream, OutputBeyondTheLimitIsAnError) {
    std::string out;
    EXPECT_THROW(ZipStream(compress(std::string(100000, 'a')), out, 50000), Error);
    out.clear();
    ZipStream(compress(std::string(100000, 'a')), out, 100000);
    EXPECT_EQ(out.size(), 100000u);
}

}  // namespace
}  // namespace vusk::backend
