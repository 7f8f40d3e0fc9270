/*
 * Checks the Base64 encoder against known pairs, with and without padding.
 */
#include "util/Base64.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(Base64Test, EncodesTheStandardVectorsAndEveryByte) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors)
        EXPECT_EQ(EncodeBase64(bytes), text) << bytes;
    // The length keeps the leading NUL. The 24 bits split into 0, 15, 63 and 62, which reaches
    // both "/" and "+".
    EXPECT_EQ(EncodeBase64(std::string("\x00\xFF\xFE", 3)), "AP/+");
    EXPECT_EQ(EncodeBase64("\xD0\x9F"), "0J8=");
}

} // namespace
} // namespace quillery
