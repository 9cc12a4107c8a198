/*
 * Converts boards to text and back through BoardText, so tests compare short strings; text that
 * fails to parse fails the test and yields an empty Board.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle/BoardText.h"

namespace qm::test {

inline Board ParseBoard(const std::string& text) {
    std::string error;
    auto b = BoardText::Parse(text, error);
    EXPECT_TRUE(b) << error;
    return b ? *b : Board();
}

inline std::string Draw(const Board& b) {
    std::string error;
    auto t = BoardText::Format(b, error);
    // A failed format returns its reason in angle brackets, so the caller's comparison fails with
    // it in view.
    return t ? *t : "<" + error + ">";
}

// Boards drawn as "row/row/..." so a whole sequence compares in one line.
inline std::vector<std::string> DrawAll(const std::vector<Board>& boards) {
    std::vector<std::string> out;
    for (const Board& b : boards) {
        std::string s = Draw(b);
        for (char& c : s)
            if (c == '\n') c = '/';
        out.push_back(s);
    }
    return out;
}

}  // namespace qm::test
