#include "game/util/EncDec.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Worked out apart from the code, from the alphabet and key of EncDec.h.
struct Row {
  const char* in;
  const char* out;
};

const Row ROWS[] = {
    {"", ""},
    {"0", "n"},  // '0' is at 21, key 'l' at 32: 53 -> 'n'
    {"a", "c"},
    {"P", "s"},  // 61 + 32 wraps around to 31
    {"abc", "cZJ"},
    {"a-b", "c-g"},  // a hyphen is copied and uses up 'd'
    {"a_b", "c_g"},
    {"한a", "한8"},  // one position for a letter beyond ASCII
    {"😀a", "😀z"},    // two for one beyond U+FFFF, as the phone counts it
    {"none1234567890123456", "bBko5KwWBlbcZQASn6uN"},
    {"0123456789abcdefghijklmnopqrstuvwxyz", "nAVH8wzPfUsy14mrtZQuFdqlt1W7qovzFaFe"},
    {"00000000000000000000000000000", "nyGCgQRz6COXVQyRhim4hmRvQGMny"},  // the key again from 27
};

TEST(EncDecTest, ShiftsAlongTheRepeatingKey) {
  for (const Row& row : ROWS) EXPECT_EQ(EncDec::encrypt0(row.in), row.out) << row.in;
}

}  // namespace
}  // namespace game
