/*
 * Checks two code-to-message lookups: they agree on every code from -5 to 1199 except 32 and 103,
 * and both give an empty string for codes without a row.
 */
#include <gtest/gtest.h>

#include "core/input/ErrorText.h"

namespace plandor {
namespace {

TEST(ErrorText, TablesDifferOnlyAt32And103) {
    EXPECT_EQ(IOErrorText(32), "File Open by Another App");
    EXPECT_EQ(FileErrorText(32), "Sharing Violation");
    EXPECT_EQ(IOErrorText(103), "FILE NOT OPEN");
    EXPECT_EQ(FileErrorText(103), "");
    int known = 0;
    for (int code = -5; code < 1200; ++code) {
        if (!IOErrorText(code).empty()) ++known;
        // Codes 32 and 103 are left out here because their differing texts are pinned above.
        if (code != 32 && code != 103) {
            EXPECT_EQ(IOErrorText(code), FileErrorText(code)) << code;
        }
    }
    EXPECT_EQ(known, 41);  // every row of the table is reachable by the lookup
}

TEST(ErrorText, KnownAndUnknownCodes) {
    EXPECT_EQ(IOErrorText(2), "FILE NOT FOUND");
    EXPECT_EQ(IOErrorText(6), "Library Requires Seperate Data Segments");
    EXPECT_EQ(IOErrorText(162), "HARDWARE FAILURE");
    EXPECT_EQ(IOErrorText(902), "PARALLEL LINES");
    EXPECT_EQ(IOErrorText(908), "3 POINTS ON SAME LINE");
    EXPECT_EQ(FileErrorText(907), "CAN'T ALLOCATE MEMORY");
    // Zero, negative and in-between codes fall through to the empty string in both lookups.
    for (int code : {0, 1, 4, 999, -2}) {
        EXPECT_EQ(IOErrorText(code), "") << code;
        EXPECT_EQ(FileErrorText(code), "") << code;
    }
}

}  // namespace
}  // namespace plandor
