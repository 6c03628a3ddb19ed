/*
 * Shared helpers for the CAD readers and writers: choosing a format from a file name, writing and
 * reading numbers with "." as the decimal point, rounding to int, and picking the export unit.
 * WriteCadBuffer and ReadCadBuffer switch on the settings' cad_type and pass the whole buffer to
 * one format's writer or reader, so cad_type must be set before either is called. TCadLineReader
 * lets a reader walk that buffer line by line without copying it.
 */
#include "cad/CadFile.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "cad/Cdl.h"
#include "cad/Dxf.h"
#include "cad/Elements.h"
#include "cad/Iges.h"
#include "cad/Settings.h"
#include "cad/Svg.h"

namespace plandor {

// Only the text after the last '/' is searched, so a dot in a directory name is not an extension:
// "v1.2/PART" has none and reads as DXF. The extension keeps its dot and is upper-cased byte by
// byte, so "a.Iges" gives ".IGES".
int CadTypeForFileName(std::string_view fileName) {
    const auto slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    if (dot == std::string_view::npos) return kCadTypeDxf;
    std::string ext;
    for (char ch : base.substr(dot)) ext += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    if (ext == ".CDL") return kCadTypeCdl;
    if (ext == ".IGS" || ext == ".IGES") return kCadTypeIges;
    if (ext == ".SVG") return kCadTypeSvg;
    return kCadTypeDxf;
}

void AppendCoord(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;  // elements never hold these; keep the file readable anyway
    char buf[400];
    // Traced: 12.5 gives "12.5000", then "12.5"; 3 gives "3.0000", "3." and then "3.0"; 0.25 gives
    // ".25"; -0.00001 gives "-0.0000", then "-0.0", and is written ".0".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    // A conversion error writes ".0", the same text as zero.
    if (res.ec != std::errc()) {
        out += ".0";
        return;
    }
    char* begin = buf;
    char* end = res.ptr;
    // Fixed notation always has a ".": drop trailing zeros, keep one digit after the point.
    while (end[-1] == '0') --end;
    if (end[-1] == '.') *end++ = '0';
    const bool negative = *begin == '-';
    char* digits = negative ? begin + 1 : begin;
    if (*digits == '0') {
        // "-.0" is what a tiny negative rounds to; it is the same number as ".0".
        if (negative && end - digits == 3 && digits[2] == '0') {
            out += ".0";
            return;
        }
        if (negative) out += '-';
        out.append(digits + 1, end);
        return;
    }
    out.append(begin, end);
}

std::string FormatCoord(double value) {
    std::string s;
    AppendCoord(s, value);
    return s;
}

double ParseCadNumber(std::string_view text, double fallback) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars takes no leading '+', so one '+' is stripped here, and a second sign after it, as
    // in "+-3", gives fallback. The number must run to the end of the text: "  +2.5\r" reads 2.5,
    // "1e3" reads 1000, and "2.5x" or "inf" read as fallback.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return fallback;
    }
    if (text.empty()) return fallback;
    double value = 0;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value))
        return fallback;
    return value;
}

int RoundToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::lround(value));
}

int ExportUnit(const TSettings& settings) {
    // metric_machine takes precedence over number_unit.
    if (settings.metric_machine || settings.number_unit == 2) return 2;
    if (settings.number_unit == 1) return 1;
    return 0;
}

std::string WriteCadBuffer(const TElements& elements, const TSettings& settings,
                           const std::string& fileName) {
    switch (settings.cad_type) {
        case kCadTypeDxf:
            return WriteDxf(elements, settings);
        case kCadTypeIges:
            return WriteIges(elements, settings, fileName);
        case kCadTypeSvg:
            return WriteSvg(elements, settings);
        default:
            return WriteCdl(elements, settings);
    }
}

void ReadCadBuffer(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes) {
    switch (settings.cad_type) {
        case kCadTypeIges:
            ReadIges(elements, settings, background, bytes);
            break;
        case kCadTypeDxf:
            ReadDxf(elements, settings, background, bytes);
            break;
        default:
            // SVG and unknown types are read as CDL, and the setting is rewritten to match, so a
            // later WriteCadBuffer writes CDL rather than SVG.
            settings.cad_type = kCadTypeCdl;
            ReadCdl(elements, settings, background, bytes);
            break;
    }
}

bool TCadLineReader::Next(std::string_view& line) {
    if (FPos >= FBytes.size()) return false;
    const char* start = FBytes.data() + FPos;
    const std::size_t left = FBytes.size() - FPos;
    const void* nl = std::memchr(start, '\n', left);
    std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : left;
    // The position moves past the LF, but the line excludes it, and a last line without an LF is
    // returned whole. "a\r\nb" gives "a", then "b", then false. A buffer ending in LF yields no
    // extra empty line. Each line is a view into the buffer, so it is valid only as long as the
    // buffer is.
    FPos += nl ? len + 1 : len;
    if (len > 0 && start[len - 1] == '\r') --len;
    line = std::string_view(start, len);
    return true;
}

}  // namespace plandor
