#include <gtest/gtest.h>

#include "game/services/Base32.h"
#include "game/services/DeviceCode.h"

using namespace qm;

namespace {

TEST(Base32Test, Rfc4648Vectors) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},
                 {"f", "MY======"},
                 {"fo", "MZXQ===="},
                 {"foo", "MZXW6==="},
                 {"foob", "MZXW6YQ="},
                 {"fooba", "MZXW6YTB"},
                 {"foobar", "MZXW6YTBOI======"}};
    for (auto c : cases) {
        EXPECT_EQ(Base32::EncodeAsBase32String(c.in, true), c.out) << c.in;
        EXPECT_EQ(Base32::DecodeFromBase32String(c.out), c.in) << c.out;
    }
}

TEST(Base32Test, PaddingEmptyInputAndLowerCase) {
    EXPECT_EQ(Base32::ToBase32String({}, true), "");
    EXPECT_EQ(Base32::ToBase32String({0xFF}, false), "74");
    EXPECT_EQ(Base32::ToBase32String({0xFF}, true), "74======");
    EXPECT_TRUE(Base32::ToByteArray("").empty());
    EXPECT_EQ(Base32::DecodeFromBase32String("mzxw6ytboi"), "foobar");
    EXPECT_EQ(Base32::DecodeFromBase32String("MzXw6YtBoI===="), "foobar");
    EXPECT_TRUE(Base32::ToByteArray("MZ1W").empty()) << "characters outside the alphabet are refused";
}

TEST(Base32Test, DeviceCodeKeepsLettersAndDigitsOnly) {
    EXPECT_EQ(DeviceCode("f"), "MY");
    EXPECT_EQ(DeviceCode("Pixel 7"), "KBUXQZLMEA3Q");
    EXPECT_EQ(DeviceCode(""), "");
}

}  // namespace

namespace {

TEST(DeviceCodeTest, IsTheModelInBase32WithoutItsPadding) {
    // "Linux PC" is 8 bytes: 13 letters and three "=" of padding, dropped from the code.
    EXPECT_EQ(qm::Base32::EncodeAsBase32String("Linux PC", true), "JRUW45LYEBIEG===");
    EXPECT_EQ(qm::DeviceCode::For("Linux PC"), "JRUW45LYEBIEG");
    EXPECT_EQ(qm::DeviceCode::For(""), "");
}

}  // namespace
