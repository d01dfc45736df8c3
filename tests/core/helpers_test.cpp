#include "core/helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/clock_fixture.h"
#include "platform/encoding.h"
#include "support/temp_root.h"

namespace vusk::core {
namespace {

TEST(ParseIdNumber, ReadsBirthSexAndAgeOrFallsBackForAllThree) {
    test::FixedClock clock(test::localTimePoint(2025, 1, 1, 8));
    struct Case {
        const char* id;
        int year, month, day;
        const char* sex;
        int age;
    };
    const Case cases[] = {
        {"44010619800215004X", 1980, 2, 15, "2", 45},   // 17th character 4: female
        {"440106198002150071", 1980, 2, 15, "1", 45},   // 7: male
        {"440106202412310011", 2024, 12, 31, "1", 1},   // month and day do not count
        {"44010619800230001X", 1997, 1, 1, "1", 20},    // 30 February
        {"4401061980021500A1", 1997, 1, 1, "1", 20},    // letter as 17th character
        {"440106800215001", 1997, 1, 1, "1", 20},       // 15-digit number
        {"44010619x00215001", 1997, 1, 1, "1", 20},     // non-digit in the year
        {"", 1997, 1, 1, "1", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        platform::TDateTime birth = -1;
        std::string sex = "?";
        int age = -1;
        ParseIdNumber(c.id, birth, sex, age);
        EXPECT_EQ(birth, platform::encodeDate(c.year, c.month, c.day));
        EXPECT_EQ(sex, c.sex);
        EXPECT_EQ(age, c.age);
    }
}

TEST(MakeSerialNo, LocalTimeThenSixRandomDigits) {
    test::FixedClock clock(test::localTimePoint(2024, 3, 7, 21, 5, 9));
    for (int i = 0; i < 20; ++i) {
        const std::string serial = MakeSerialNo();
        ASSERT_EQ(serial.size(), 20u) << serial;
        EXPECT_EQ(serial.substr(0, 14), "20240307210509");
        EXPECT_EQ(serial.find_first_not_of("0123456789"), std::string::npos) << serial;
        EXPECT_NE(serial.substr(14), "999999");
    }
}

TEST(GetLocalIP, ResolvedNameGivesAnAddressUnresolvedGivesEmpty) {
    setenv("VUSK_HOSTNAME", "localhost", 1);
    EXPECT_EQ(GetLocalIP(), "127.0.0.1");
    setenv("VUSK_HOST_ADDRESSES", "", 1);  // the name does not resolve
    EXPECT_EQ(GetLocalIP(), "");
    unsetenv("VUSK_HOST_ADDRESSES");
    setenv("VUSK_HOSTNAME", "localhost", 1);  // as every test starts
}

TEST(GetLocalIP, LastAddressOfTheFirstEleven) {
    std::vector<std::string> list;
    EXPECT_EQ(chooseLocalAddress(list), "");
    list = {"10.0.0.1", "10.0.0.2"};
    EXPECT_EQ(chooseLocalAddress(list), "10.0.0.2");
    list.clear();
    for (int i = 1; i <= 13; ++i) list.push_back("10.0.0." + std::to_string(i));
    EXPECT_EQ(chooseLocalAddress(list), "10.0.0.11");
}

TEST(GetSystemDir, IsTheEmulatedSystemFolder) {
    test::TempRoot root;
    EXPECT_EQ(GetSystemDir(), "C:\\windows\\system32");
}

}  // namespace
}  // namespace vusk::core
