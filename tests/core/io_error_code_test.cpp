/*
 * Checks that IOErrorCode turns each listed system error number into its table code and that
 * SystemIOErrorText gives that code's table text. Two error numbers may share one code. Error
 * numbers outside the table get code 0 and keep the C library's strerror text.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "core/input/ErrorText.h"

namespace plandor {
namespace {

// Regression: system error numbers were looked up as table codes (EACCES, 13, read as
// "Dos 4.0 Application").
TEST(IOErrorCode, SystemErrorsMapToTheTableOrKeepTheirOwnText) {
    const struct {
        int error;
        int code;
        const char* text;
    } cases[] = {
        {ENOENT, 2, "FILE NOT FOUND"},           {ENOTDIR, 3, "PATH NOT FOUND"},
        {EACCES, 5, "FILE ACCESS DENIED"},       {EPERM, 5, "FILE ACCESS DENIED"},
        {ENOSPC, 101, "DISK IS FULL"},           {EDQUOT, 101, "DISK IS FULL"},
        {EROFS, 150, "DISK IS WRITE PROTECTED"}, {ETXTBSY, 32, "File Open by Another App"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IOErrorCode(c.error), c.code) << c.error;
        EXPECT_EQ(SystemIOErrorText(c.error), c.text) << c.error;
    }
    // Zero is in this list, so the absence of an error also yields code 0 and strerror's text.
    for (int error : {EIO, ENAMETOOLONG, EMFILE, EFBIG, 0}) {
        EXPECT_EQ(IOErrorCode(error), 0) << error;
        EXPECT_EQ(SystemIOErrorText(error), std::strerror(error)) << error;
    }
}

}  // namespace
}  // namespace plandor
