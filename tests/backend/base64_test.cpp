#include "backend/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace vusk::backend {
namespace {

struct Base64Case {
    std::string bytes;
    std::string text;
};

TEST(Base64, EncodesPaddingAndLengthByRemainder) {
    const Base64Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
        {std::string(58, 'a'), "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYQ=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);  // no line breaks, also past 76 characters
        EXPECT_EQ(Base64EncodedLength(c.bytes.size()), c.text.size());
        EXPECT_EQ(DecodeBase64(c.text), c.bytes);
    }
}

TEST(Base64, DecodeSkipsForeignCharacters) {
    const Base64Case cases[] = {
        {"foobar", "Zm9v\r\nYmFy\n"},
        {"foobar", " Zm9v\tYm Fy "},
        {"foob", "Zm9v*Yg==\n"},
        {"fo", "Zm8"},                   // padding may be missing
        {"fo", "Zm8=Z"},                 // a lone trailing character carries no byte
        {"fofo", "Zm8=Zm8="},            // padded groups one after another
        {"", "%%%\xb0\xa1"},             // nothing of the alphabet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeBase64(c.text), c.bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
}

}  // namespace
}  // namespace vusk::backend
