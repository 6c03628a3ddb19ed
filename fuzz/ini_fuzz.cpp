// INI reader on arbitrary bytes: must not crash, our own output must parse back to itself, and a
// written key must read back whatever surrounds it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "output/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plandor::TIniFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TIniFile ini = TIniFile::Parse(text);

    for (const std::string& section : ini.Sections()) {
        for (const std::string& key : ini.Keys(section)) {
            if (!ini.ValueExists(section, key)) std::abort();
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadFloat(section, key, 0, ',');
            const double v = ini.ReadFloat(section, key, 0, '.');
            // 15 digits of a value near the ends of the double range need not read back.
            if (v != 0 && (std::abs(v) > 1e300 || std::abs(v) < 1e-300)) continue;
            const auto back = TIniFile::ParseFloat(TIniFile::FormatFloat(v, '.'), '.');
            if (!back || std::abs(*back - v) > std::abs(v) * 1e-14) std::abort();
        }
    }

    const std::string once = ini.Serialize();
    if (TIniFile::Parse(once).Serialize() != once) std::abort();

    // The value is the trimmed tail of the input with line breaks turned into blanks.
    const std::string value(text.substr(size / 2, 40));
    ini.WriteString("DIMENSIONS", "ConeHeight", value);
    ini.WriteBool("Plandor", "LoadLastFile", true);
    const TIniFile again = TIniFile::Parse(ini.Serialize());
    if (!again.ValueExists("DIMENSIONS", "ConeHeight")) std::abort();
    if (again.ReadString("DIMENSIONS", "ConeHeight", "").find('\n') != std::string::npos) std::abort();
    if (!again.ReadBool("Plandor", "LoadLastFile", false)) std::abort();
    return 0;
}
