#pragma once

#include <string>
#include <string_view>

namespace plandor {

// Message text of a file-system or construction-geometry error code; an unknown code gives "".
std::string_view IOErrorText(int code);
// The file-dialog layer's variant: 32 reads "Sharing Violation" and 103 has no text.
std::string_view FileErrorText(int code);

// The table's code for a system error number (errno) of a file operation: no such file 2, a
// missing folder on the way 3, permission 5, busy 32, disk full 101, read-only file system 150;
// 0 when the table has no entry that says the same thing.
int IOErrorCode(int systemError);
// Text of a failed file operation: the table's text for the error where it has one that fits,
// else the system's own text, so that no error is ever reported as something it is not.
std::string SystemIOErrorText(int systemError);
// The system's own text for an error number (errno).
std::string SystemErrorText(int systemError);

}  // namespace plandor
