#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/AtomicFile.h"

namespace plandor {

// INI text held in memory: "[section]" header lines and "key=value" lines. Everything the program
// does not touch - unknown sections and keys, comments, blank and broken lines - is kept verbatim
// and in its order, so rewriting a file changes only the keys written. Section and key names
// compare without regard to ASCII case; a name that occurs twice is read and written at its first
// occurrence. Lines end with LF on output; CRs before the LF are dropped on input, and so is a
// UTF-8 byte-order mark at the start. A file that is not UTF-8 is read as Latin-1.
class TIniFile {
  public:
    TIniFile() = default;

    // Never fails: any bytes give some (possibly empty) set of sections and keys.
    static TIniFile Parse(std::string_view text);
    std::string Serialize() const;

    // File access through the atomic writer; a file over `maxBytes` is refused. A failed load
    // leaves the content as it was.
    TFileResult LoadFromFile(const std::string& path, std::size_t maxBytes = kDefaultMaxBytes);
    TFileResult SaveToFile(const std::string& path) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal whole number with an optional sign; anything else (or out of range) gives `def`.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // A whole number, true when not 0; anything else gives `def`.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // A finite decimal number written with `decimalSeparator`; anything else gives `def`.
    double ReadFloat(std::string_view section, std::string_view key, double def, char decimalSeparator) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteFloat(std::string_view section, std::string_view key, double value, char decimalSeparator);

    // Shortest text showing `value` to 15 significant digits: 45, 12.5, 0.118110239505768,
    // 1.5E-6, 1E20; "NAN", "INF" and "-INF" for values that are not finite (they do not read back).
    static std::string FormatFloat(double value, char decimalSeparator);
    static std::optional<double> ParseFloat(std::string_view text, char decimalSeparator);
    static std::optional<int> ParseInteger(std::string_view text);

    // A layout or settings file is a few kilobytes; the cap leaves room for hundreds of times that
    // and keeps a hostile file from costing more than a moment and a few megabytes.
    static constexpr std::size_t kDefaultMaxBytes = 1u << 20;

  private:
    struct Line {
        // The line as it stands in the file (key lines are rebuilt on write); a run of lines that
        // are neither keys nor headers is held as one text, joined by line feeds.
        std::string text;
        std::string key;   // empty for lines that are not "key=value"
        std::string value;
    };
    struct Section {
        std::string name;  // the preamble before the first header has no name and no header line
        bool hasHeader = false;
        std::string header;
        std::vector<Line> lines;
    };

    const Line* Find(std::string_view section, std::string_view key) const;

    std::vector<Section> FSections;
};

}  // namespace plandor
