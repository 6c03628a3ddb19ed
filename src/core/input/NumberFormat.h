#pragma once

#include <string>

namespace plandor {

// The locale's number format, captured once at start-up (GUI: from the system locale; CLI and
// tests: given explicitly) and passed to every text-number conversion. Nothing reads the C locale.
struct TNumberFormat {
    std::string DecimalSeparator = ".";
    std::string ThousandSeparator = ",";

    // The separator as the one character the INI files write; "." when none was captured.
    char DecimalChar() const { return DecimalSeparator.empty() ? '.' : DecimalSeparator.front(); }
};

}  // namespace plandor
