/*
 * Keeps an INI file as sections of lines that still hold their original text, so rewriting it
 * leaves comments, blank lines and untouched keys as they were. Parse builds a headerless preamble
 * section plus one Section per header line; each key line keeps its raw text beside its trimmed
 * key and value. Serialize writes headers and line texts back out. Lookups match section and key
 * names without regard to ASCII case and take the first match across duplicate sections. The typed
 * readers parse the stored value and return the default when parsing fails. WriteString edits that
 * first match in place or inserts a new key line.
 */
#include "output/IniFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "cad/AtomicFile.h"

namespace plandor {

namespace {

// CR counts as blank so that a stray CR inside a header or key line is trimmed away.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII-only case folding: bytes outside A-Z compare exactly, so non-ASCII letters differing in
// case do not match.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A line break inside a value would split it into lines of its own (and could forge keys).
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        unsigned long cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence occupies indexes i to i + more, so a lead byte too near the end means a
        // truncated sequence.
        if (i + more >= s.size()) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            // Every byte of 0x80 or above becomes two bytes; for example 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

TIniFile TIniFile::Parse(std::string_view text) {
    TIniFile ini;
    // Section 0 has no header and holds the lines before the first header; Serialize writes no
    // header line for it.
    ini.FSections.emplace_back();  // preamble
    // A UTF-8 byte order mark is dropped here and is not written back by Serialize.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    bool joinable = false;  // the section's last line is a run of plain lines that may grow
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a newline; text ending in a newline produces no extra empty line.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Every trailing CR goes (not only one), so a rewritten file reads back as it was written.
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        const std::string_view t = Trim(raw);
        // The header test uses trimmed text, so "  [ Main ]" names the section Main, while the raw
        // text (indentation included) is kept for writing back.
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            Section s;
            s.name = std::string(Trim(t.substr(1, t.size() - 2)));
            s.hasHeader = true;
            s.header = std::string(raw);
            ini.FSections.push_back(std::move(s));
            joinable = false;
            continue;
        }
        const std::size_t eq = t.find('=');
        // Lines starting with ';' or '#' are comments even when they contain '='. A line such as
        // "=x" gets an empty key, which every lookup skips.
        const bool isKey = eq != std::string_view::npos && !t.starts_with(';') && !t.starts_with('#');
        std::vector<Line>& lines = ini.FSections.back().lines;
        // Comments, blank and broken lines cost one text between them, not a line record each.
        if (!isKey && joinable) {
            // Successive non-key lines become one record joined with '\n'; Serialize writes that
            // record back as the same separate lines.
            lines.back().text.append(1, '\n').append(raw);
            continue;
        }
        Line line;
        line.text = std::string(raw);
        if (isKey) {
            line.key = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
        lines.push_back(std::move(line));
        joinable = !isKey;
    }
    return ini;
}

std::string TIniFile::Serialize() const {
    std::string out;
    for (const Section& s : FSections) {
        // Every line gets a newline, the last one included.
        if (s.hasHeader) out.append(s.header).push_back('\n');
        for (const Line& line : s.lines) out.append(line.text).push_back('\n');
    }
    return out;
}

TFileResult TIniFile::LoadFromFile(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    const TFileResult read = ReadFileWhole(path, bytes, maxBytes);
    // On a failed read the object keeps its previous contents; on success it is replaced entirely.
    // Bytes that are not valid UTF-8 are taken as Latin-1.
    if (read) *this = Parse(IsUtf8(bytes) ? bytes : Latin1ToUtf8(bytes));
    return read;
}

TFileResult TIniFile::SaveToFile(const std::string& path) const {
    return WriteFileAtomic(path, Serialize());
}

bool TIniFile::SectionExists(std::string_view section) const {
    for (const Section& s : FSections)
        if (s.hasHeader && SameName(s.name, section)) return true;
    return false;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Find(section, key) != nullptr;
}

std::vector<std::string> TIniFile::Sections() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const Section& s : FSections)
        if (s.hasHeader && seen.insert(Lower(s.name)).second) names.push_back(s.name);
    return names;
}

std::vector<std::string> TIniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const Section& s : FSections) {
        if (!s.hasHeader || !SameName(s.name, section)) continue;
        // Keys from every section of that name are merged; the first spelling of each key is kept.
        for (const Line& line : s.lines)
            if (!line.key.empty() && seen.insert(Lower(line.key)).second) keys.push_back(line.key);
    }
    return keys;
}

// The first match in file order wins. Readers ignore later duplicates, and WriteString updates
// this same first match.
const TIniFile::Line* TIniFile::Find(std::string_view section, std::string_view key) const {
    for (const Section& s : FSections) {
        if (!s.hasHeader || !SameName(s.name, section)) continue;
        for (const Line& line : s.lines)
            if (!line.key.empty() && SameName(line.key, key)) return &line;
    }
    return nullptr;
}

std::optional<std::string> TIniFile::ReadValue(std::string_view section, std::string_view key) const {
    if (const Line* line = Find(section, key)) return line->value;
    return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    if (const Line* line = Find(section, key)) return line->value;
    return std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const Line* line = Find(section, key);
    if (!line) return def;
    // A value that does not parse fully, such as "12abc", gives def.
    return ParseInteger(line->value).value_or(def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    // Any nonzero integer reads as true; text such as "yes" does not parse and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def,
                           char decimalSeparator) const {
    const Line* line = Find(section, key);
    if (!line) return def;
    return ParseFloat(line->value, decimalSeparator).value_or(def);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string v = OneLine(value);
    // Keeps the first section headerless even for an object that was never parsed, matching what
    // Parse builds.
    if (FSections.empty()) FSections.emplace_back();
    Section* target = nullptr;
    for (Section& s : FSections) {
        if (!s.hasHeader || !SameName(s.name, section)) continue;
        // New keys go into the first section of that name, but existing keys are searched in all
        // of them.
        if (!target) target = &s;
        for (Line& line : s.lines) {
            if (!line.key.empty() && SameName(line.key, key)) {
                line.value = v;
                // The rewritten line loses its original spacing around '=' and keeps the key's
                // stored spelling.
                line.text = line.key + "=" + v;
                return;
            }
        }
    }
    if (!target) {
        Section s;
        s.name = std::string(section);
        s.hasHeader = true;
        s.header = "[" + s.name + "]";
        // A missing section is appended at the end with the caller's spelling.
        FSections.push_back(std::move(s));
        target = &FSections.back();
    }
    // A new key goes after the section's last key, ahead of any blank lines that separate it
    // from the next section.
    auto at = target->lines.end();
    while (at != target->lines.begin() && Trim((at - 1)->text).empty()) --at;
    Line line;
    line.key = std::string(key);
    line.value = v;
    line.text = line.key + "=" + v;
    target->lines.insert(at, std::move(line));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value,
                          char decimalSeparator) {
    WriteString(section, key, FormatFloat(value, decimalSeparator));
}

std::string TIniFile::FormatFloat(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";  // also -0

    char buf[64];
    // Fifteen significant digits in general format, so 0.1 is written as "0.1" rather than its
    // full binary expansion.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    // "1.5e-06" -> "1.5E-6", "1e+20" -> "1E20"
    const auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string_view exp(s.c_str() + e + 1);
        bool negative = false;
        if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) {
            negative = exp.front() == '-';
            exp.remove_prefix(1);
        }
        while (exp.size() > 1 && exp.front() == '0') exp.remove_prefix(1);
        s = mant + "E" + (negative ? "-" : "") + std::string(exp);
    }
    // With ',' as the separator, 1.5 is written as "1,5".
    for (char& c : s)
        if (c == '.') c = decimalSeparator;
    return s;
}

std::optional<double> TIniFile::ParseFloat(std::string_view text, char decimalSeparator) {
    text = Trim(text);
    // Accept exactly [sign] digits [sep digits] [e [sign] digits], at least one mantissa digit.
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    // A '+' sign is dropped because from_chars does not accept it; a '-' is kept.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain.push_back(text[i++]), ++digits;
    if (i < text.size() && text[i] == decimalSeparator) {
        plain.push_back('.');
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain.push_back(text[i++]), ++digits;
    }
    // Digits may sit on either side of the separator, so ".5" and "5." are accepted, but a lone
    // separator is not. A '.' is refused when the separator is another character.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        int expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain.push_back(text[i++]), ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Out-of-range exponents such as "1E400" fail in from_chars, and any non-finite result is
    // refused as well.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> TIniFile::ParseInteger(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept '+', so one '+' is removed here. "+-5" and "++5" are refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values outside int, such as "3000000000", fail with an out-of-range error and give no value.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace plandor
