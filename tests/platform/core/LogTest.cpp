// The engine log keeps what it quotes from outside readable: one message, one line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace qm {
namespace {

TEST(LogTest, ControlBytesInAMessageAreWrittenEscapedOnItsOwnLine) {
    test::TempDir dir;
    Log::SetFile(dir.File("quillmoor.log"));
    using namespace std::string_literals;
    Log::Error("inventory: unknown item 'Gate\0Key\n[info] forged\x1b[2J\x7f'\tkept"s);
    Log::SetFile("");
    std::ifstream f(dir.File("quillmoor.log"), std::ios::binary);
    std::stringstream all;
    all << f.rdbuf();
    EXPECT_EQ(all.str(),
              "[error] inventory: unknown item 'Gate\\x00Key\\x0a[info] forged\\x1b[2J\\x7f'\tkept\n");
    EXPECT_TRUE(Log::RecentContains("Gate\\x00Key"));
}

}  // namespace
}  // namespace qm
