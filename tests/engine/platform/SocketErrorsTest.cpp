/*
 * Checks at compile time that error names give their socket numbers and at run time that numbers
 * give their names, then walks the name table for duplicates.
 */
#include "engine/platform/SocketErrors.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace quillery {
namespace {

static_assert(SocketError("ECONNREFUSED") == 10061);
static_assert(SocketError("HOST_NOT_FOUND") == 11001);

TEST(SocketErrorName, NamesTheStandardCodesAndNumbersTheRest) {
    const std::pair<int, const char*> cases[] = {
        {0, "WSA_NOERRORS"},        {10004, "WSA_EINTR"},
        {10035, "WSA_EWOULDBLOCK"}, {10061, "WSA_ECONNREFUSED"},
        {10067, "WSA_EPROCLIM"},    {10071, "WSA_EREMOTE"},
        {10091, "WSA_SYSNOTREADY"}, {10093, "WSA_NOTINITIALISED"},
        {10101, "WSA_EDISCON"},     {11001, "WSA_HOST_NOT_FOUND"},
        {11004, "WSA_NO_DATA"},     {10072, "WSA_10072"},
        {12345, "WSA_12345"},       {-1, "WSA_-1"},
    };
    // The last three cases have no name of their own and get the prefix with the decimal number,
    // sign included.
    for (const auto& [code, name] : cases)
        EXPECT_EQ(SocketErrorName(code), name) << code;
}

TEST(SocketErrorName, EveryNumberAndNameOnce) {
    std::set<int> codes;
    std::set<std::string_view> names;
    for (const TSocketErrorName& entry : SocketErrorNames) {
        // insert answers false in second for a value already held, so a duplicate fails here.
        EXPECT_TRUE(codes.insert(entry.Code).second) << entry.Code;
        EXPECT_TRUE(names.insert(entry.Name).second) << entry.Name;
    }
}

} // namespace
} // namespace quillery
