#pragma once

#include <string_view>

namespace plandor {

// Message text of a file-system or construction-geometry error code; an unknown code gives "".
std::string_view IOErrorText(int code);
// The file-dialog layer's variant: 32 reads "Sharing Violation" and 103 has no text.
std::string_view FileErrorText(int code);

}  // namespace plandor
