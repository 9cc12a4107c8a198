#pragma once
// One entry per reader of files a player could be handed. Each takes any bytes, reads them
// the way the game does, and checks what must hold for whatever the reader accepts; a
// broken promise aborts with a message. The libFuzzer targets call these, and so does the
// test that replays the corpus, so both exercise exactly the same code.
#include <cstddef>
#include <cstdint>

namespace qm::fuzz {

// A puzzle level record (MS-NRBF): decode, load as a level, draw, solve a little.
int ReadLevel(const uint8_t* data, std::size_t size);
// A language table (XML).
int ReadLanguageTable(const uint8_t* data, std::size_t size);
// A scene file (JSON), built into a scene of its own and torn down again.
int ReadScene(const uint8_t* data, std::size_t size);
// A board as text (the puzzle command's input).
int ReadBoardText(const uint8_t* data, std::size_t size);
// An inventory file (JSON), read as the level's start reads it.
int ReadInventoryJson(const uint8_t* data, std::size_t size);
// A legacy inventory file (MS-NRBF), read as the menu's conversion reads it.
int ReadLegacyInventory(const uint8_t* data, std::size_t size);

// Search nodes an entry lets the solver create: enough to reach real answers on small
// boards, little enough to keep every input cheap.
constexpr std::size_t kSolveNodes = 4000;

}  // namespace qm::fuzz
