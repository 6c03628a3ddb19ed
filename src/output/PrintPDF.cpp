/*
 * Builds a PDF 1.4 file as one string in memory. BeginDoc writes the header and the info object,
 * then opens the first page's content stream. Drawing calls append operator lines to that open
 * stream, and NewPage closes it and opens the next one. EndDoc appends the outlines, font, page
 * tree, resources, page and catalog objects, then the cross-reference table and trailer, and hands
 * the bytes to the atomic writer. Every object passes through TempStream and CloseObject, so the
 * xref offsets come from byte counts of the text as it is appended. EndDoc also relies on a fixed
 * object-numbering plan, because it refers to page objects before writing them.
 */
#include "output/PrintPDF.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "cad/AtomicFile.h"

namespace plandor {

namespace {

// Value rounded half away from zero to `decimals` places, trailing zeros dropped unless `keep`
// places must stay. Decimal point is always ".", whatever the locale.
std::string FormatDecimal(double value, int decimals, int keep) {
    // Non-finite values are written as 0, because to_chars would otherwise give "inf" or "nan",
    // which has no "." for the steps below.
    if (!std::isfinite(value)) value = 0;
    // Enough extra digits that the rounding digit and what follows it are exact in practice.
    char buf[512];
    // The magnitude is formatted and the sign is put back at the end, so rounding up on the
    // magnitude gives half away from zero.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals + 25);
    std::string s(buf, res.ptr);
    const auto dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1, decimals);
    // The rounding digit is the first one dropped. For example, 1.25 to 1 place gives digits "12",
    // and the next digit '5' makes it "13", written as "1.3".
    const bool up = s[dot + 1 + decimals] >= '5';
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    std::string intPart = digits.substr(0, digits.size() - decimals);
    std::string frac = digits.substr(digits.size() - decimals);
    while (static_cast<int>(frac.size()) > keep && !frac.empty() && frac.back() == '0') frac.pop_back();
    std::string out = intPart;
    if (!frac.empty()) out += "." + frac;
    // A result that rounds to zero gets no sign: -0.0004 to 3 places gives "0", not "-0".
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

// Decodes UTF-8; every byte of a malformed sequence becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Lead bytes C0, C1, F5 to FF and bare continuation bytes leave len at 0, so they fail
        // below.
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        }
        // A sequence cut off by the end of the input fails here.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // minimum is indexed by the sequence length, which rejects overlong forms such as E0 80 80
        // (cp 0 < 0x800). Surrogates and values above U+10FFFF are rejected too.
        if (ok && (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is consumed, so the bytes that follow are examined again. For example,
            // a trailing E2 82 yields two U+FFFD, because 82 is not a lead byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// WinAnsiEncoding byte for a code point, or '?' when the encoding lacks it.
char ToWinAnsi(char32_t cp) {
    // In these ranges the code point equals its WinAnsi byte.
    if ((cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    if (cp < 0x20) return static_cast<char>(cp);  // escaped by the caller
    // Entry i is the code point that byte 0x80+i stands for, and zero marks a byte with no
    // character. U+007F and U+0080 to U+009F pass neither test above and are not in the table, so
    // they become '?'.
    static constexpr char32_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (k80[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
    return '?';
}

// A literal string: "(", ")" and "\" escaped, control characters as octal escapes so that no
// line break of ours appears inside the string.
std::string Literal(std::string_view bytes) {
    std::string out = "(";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20 || c == 0x7F) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        } else {
            out.push_back(ch);
        }
    }
    out.push_back(')');
    return out;
}

}  // namespace

std::string TPrintPDF::F3(double value) {
    return FormatDecimal(value, 3, 0);
}
std::string TPrintPDF::F4(double value) {
    return FormatDecimal(value, 4, 0);
}

std::string TPrintPDF::InfoString(std::string_view utf8) {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return Literal(utf8);
    // Text strings outside ASCII: UTF-16BE with a byte-order mark, as hex.
    std::string out = "<FEFF";
    char hex[8];
    for (char32_t cp : DecodeUtf8(utf8)) {
        // Code points above U+FFFF become a surrogate pair. For U+1F600, 0xF600 >> 10 = 0x3D gives
        // D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(0xD800 + (cp >> 10)));
            out += hex;
            cp = 0xDC00 + (cp & 0x3FF);
        }
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(cp));
        out += hex;
    }
    out += ">";
    return out;
}

std::string TPrintPDF::PageString(std::string_view utf8) {
    std::string bytes;
    // Each decoded code point yields exactly one byte before escaping.
    for (const char32_t cp : DecodeUtf8(utf8)) bytes.push_back(ToWinAnsi(cp));
    return Literal(bytes);
}

void TPrintPDF::Line(std::string& stream, std::string_view text) {
    stream.append(text);
    // Every line costs its text length plus 2 bytes. The stream-length arithmetic in
    // CloseContentStream counts on this.
    stream.append("\r\n");
}

void TPrintPDF::CloseObject() {
    // ObjectOffset becomes the end of this object, which is where the next object starts. After
    // BeginDoc's first push, ObjectOffsetList therefore holds one more entry than objects written:
    // entry n-1 is the start of object n, and the last entry is the current end of PDF.
    ObjectOffset += static_cast<long long>(TempStream.size());
    ObjectOffsetList.push_back(ObjectOffset);
    PDF += TempStream;
}

void TPrintPDF::OpenContentStream() {
    const int n = ++CurrentObjectNum;
    TempStream.clear();
    Line(TempStream, std::to_string(n) + " 0 obj");
    // The length is an indirect reference to object n+1, which CloseContentStream writes once the
    // content size is known.
    Line(TempStream, "<< /Length " + std::to_string(n + 1) + " 0 R");
    Line(TempStream, " >>");
    // StreamSize1 is the number of header bytes before the "stream" line.
    StreamSize1 = TempStream.size();
    Line(TempStream, "stream");
    sTempStream.clear();
}

void TPrintPDF::CloseContentStream() {
    TempStream += sTempStream;
    sTempStream.clear();
    Line(TempStream, "endstream");
    Line(TempStream, "endobj");
    StreamSize2 = 6;
    CloseObject();
    // The object is the header, then "stream\r\n" (8 bytes), the content, "endstream\r\n" (11) and
    // "endobj\r\n" (8). Since 6 + 21 = 27 = 8 + 11 + 8, subtracting them leaves exactly the size
    // of sTempStream.
    const std::size_t length = TempStream.size() - StreamSize1 - StreamSize2 - 21;

    // Each page thus uses two objects: content stream 2k and its length 2k+1.
    const int n = ++CurrentObjectNum;
    TempStream.clear();
    Line(TempStream, std::to_string(n) + " 0 obj");
    Line(TempStream, std::to_string(length));
    Line(TempStream, "endobj");
    CloseObject();
}

void TPrintPDF::BeginDoc() {
    // Every counter and buffer is reset, so one writer can produce several documents in turn.
    FPageNumber = 1;
    CurrentObjectNum = 0;
    ObjectOffset = 0;
    CurrentSetPageObject = 0;
    FontNumber = 0;
    ObjectOffsetList.clear();
    PageNumberList.clear();
    FontNumberList.clear();
    PDF.clear();
    TempStream.clear();
    sTempStream.clear();

    Line(PDF, "%PDF-1.4");
    // The first entry marks where object 1 begins, right after the header line.
    ObjectOffset = static_cast<long long>(PDF.size());
    ObjectOffsetList.push_back(ObjectOffset);

    std::string date = FCreationDate;
    // An empty creation date takes the local time through the POSIX localtime_r.
    if (date.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        date = buf;
    }

    // The info object is object 1, as the trailer's /Info says.
    const int n = ++CurrentObjectNum;
    TempStream.clear();
    Line(TempStream, std::to_string(n) + " 0 obj");
    Line(TempStream, "<<");
    Line(TempStream, "/Producer " + InfoString(FProducer));
    Line(TempStream, "/Author " + InfoString(FAuthor));
    Line(TempStream, "/CreationDate " + InfoString("D:" + date));
    Line(TempStream, "/Creator " + InfoString(FCreator));
    Line(TempStream, "/Keywords " + InfoString(FKeywords));
    Line(TempStream, "/Subject " + InfoString(FSubject));
    Line(TempStream, "/Title " + InfoString(FTITLE));
    Line(TempStream, "/ModDate ()");
    Line(TempStream, ">>");
    Line(TempStream, "endobj");
    CloseObject();

    // The open flag gates every drawing call. The stream opened next is page 1's content, object
    // 2.
    FDocOpen = true;
    OpenContentStream();
}

void TPrintPDF::NewPage() {
    if (!FDocOpen) return;
    // Ignored before BeginDoc and after EndDoc. The closed stream gets its length object, and the
    // next page's content takes the following number.
    ++FPageNumber;
    CloseContentStream();
    OpenContentStream();
}

void TPrintPDF::DrawLine(float X1, float Y1, float X2, float Y2) {
    if (!FDocOpen) return;
    if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2)) return;
    // The width is set before the path begins: "w" is not allowed between "m" and "S".
    Line(sTempStream, std::to_string(FLineWidth) + " w");
    // Coordinates are used as given, in page space with y upwards; unlike TextOut, y is not
    // flipped.
    Line(sTempStream, F4(X1) + " " + F4(Y1) + " m");
    Line(sTempStream, F4(X2) + " " + F4(Y2) + " l");
    Line(sTempStream, "S");
}

void TPrintPDF::DrawRectangle(int X1, int Y1, int X2, int Y2) {
    // The rectangle is drawn as four separate DrawLine strokes, so the open and finite checks and
    // the width operator apply to each side.
    const auto x1 = static_cast<float>(X1), y1 = static_cast<float>(Y1);
    const auto x2 = static_cast<float>(X2), y2 = static_cast<float>(Y2);
    DrawLine(x1, y1, x1, y2);
    DrawLine(x1, y2, x2, y2);
    DrawLine(x2, y2, x2, y1);
    DrawLine(x2, y1, x1, y1);
}

void TPrintPDF::TextOut(int X, int Y, std::string_view Text) {
    if (!FDocOpen) return;
    // The text always selects /F1 at FPDFFont.Size, and the font name set is not used.
    Line(sTempStream, "/F1 " + std::to_string(FPDFFont.Size) + " Tf");
    Line(sTempStream, "BT");
    // Y is measured from the top. With a height of 792, Y = 72 gives a baseline at 720.
    Line(sTempStream, std::to_string(X) + " " + F3(FCanvasHeight - static_cast<float>(Y)) + " Td");
    Line(sTempStream, PageString(Text) + " Tj");
    Line(sTempStream, "ET");
}

void TPrintPDF::MemoOut(int X, int Y, const std::vector<std::string>& Lines) {
    if (!FDocOpen) return;
    Line(sTempStream, "BT");
    Line(sTempStream, "/F1 " + std::to_string(FPDFFont.Size) + " Tf");
    Line(sTempStream, std::to_string(X) + " " + F3(FCanvasHeight - static_cast<float>(Y)) + " Td");
    for (const std::string& text : Lines) {
        Line(sTempStream, PageString(text) + " Tj");
        // TD moves the next line's start by FLineSpacing along page y, which points upwards, and
        // sets the leading to its negation.
        Line(sTempStream, "0 " + FormatDecimal(FLineSpacing, 1, 1) + " TD");
    }
    Line(sTempStream, "ET");
}

void TPrintPDF::Operator(std::string_view line) {
    if (FDocOpen) Line(sTempStream, line);
}

TFileResult TPrintPDF::EndDoc() {
    if (!FDocOpen) return TFileResult::Failure(EINVAL);
    // The flag is cleared first, so later drawing calls are ignored and a second EndDoc returns
    // EINVAL.
    FDocOpen = false;
    const int P = FPageNumber;
    CloseContentStream();

    auto begin = [&](int n) {
        TempStream.clear();
        Line(TempStream, std::to_string(n) + " 0 obj");
    };

    // With P pages, the objects are numbered as follows: info 1; content 2k and length 2k+1;
    // outlines 2P+2; font 2P+3; pages 2P+4; resources 2P+5; page k at 2P+5+k; catalog 3P+6. For P
    // = 1 that is 1 to 9, and S is 10.
    OutLinesNum = ++CurrentObjectNum;
    begin(OutLinesNum);
    Line(TempStream, "<< /Type /Outlines");
    Line(TempStream, "/Count 0");
    Line(TempStream, ">>");
    Line(TempStream, "endobj");
    CloseObject();

    auto writeFont = [&](std::string_view subtype, std::string_view baseFont, std::string_view encoding) {
        const int n = ++CurrentObjectNum;
        ++FontNumber;
        FontNumberList.push_back(n);
        begin(n);
        Line(TempStream, "<< /Type /Font");
        Line(TempStream, "/Subtype /" + std::string(subtype));
        Line(TempStream, "/Name /F" + std::to_string(FontNumber));
        Line(TempStream, "/BaseFont /" + std::string(baseFont));
        Line(TempStream, "/Encoding /" + std::string(encoding));
        Line(TempStream, ">>");
        Line(TempStream, "endobj");
        CloseObject();
    };
    writeFont("Type1", "Helvetica", "WinAnsiEncoding");

    ParentNum = ++CurrentObjectNum;
    begin(ParentNum);
    Line(TempStream, "<< /Type /Pages");
    Line(TempStream, "/Kids [");
    for (int k = 1; k <= P; ++k) {
        // Page numbers are computed before the page objects exist. They match only while exactly
        // one font object precedes the page tree.
        Line(TempStream, std::to_string(2 * P + 5 + k) + " 0 R");
        PageNumberList.push_back(2 * k);
    }
    Line(TempStream, "]");
    Line(TempStream, "/Count " + std::to_string(P));
    Line(TempStream, ">>");
    Line(TempStream, "endobj");
    CloseObject();

    ResourceNum = ++CurrentObjectNum;
    begin(ResourceNum);
    Line(TempStream, "<< /ProcSet [ /PDF /Text /ImageC]");
    Line(TempStream, "/XObject << ");
    Line(TempStream, ">>");
    Line(TempStream, "/Font << ");
    for (int i = 1; i <= FontNumber; ++i)
        Line(TempStream, "/F" + std::to_string(i) + " " + std::to_string(FontNumberList[i - 1]) + " 0 R ");
    Line(TempStream, ">>");
    Line(TempStream, ">>");
    Line(TempStream, "endobj");
    CloseObject();

    for (CurrentSetPageObject = 0; CurrentSetPageObject < P; ++CurrentSetPageObject) {
        begin(++CurrentObjectNum);
        Line(TempStream, "<< /Type /Page");
        Line(TempStream, "/Parent " + std::to_string(ParentNum) + " 0 R");
        // All pages share one MediaBox, taken from the canvas size at the time of EndDoc.
        Line(TempStream, "/MediaBox [ 0 0 " + F3(FCanvasWidth) + " " + F3(FCanvasHeight) + "]");
        Line(TempStream, "/Contents " + std::to_string(PageNumberList[CurrentSetPageObject]) + " 0 R");
        Line(TempStream, "/Resources " + std::to_string(ResourceNum) + " 0 R");
        Line(TempStream, ">>");
        Line(TempStream, "endobj");
        CloseObject();
    }

    CatalogNum = ++CurrentObjectNum;
    begin(CatalogNum);
    Line(TempStream, "<< /Type /Catalog");
    Line(TempStream, "/Pages " + std::to_string(ParentNum) + " 0 R");
    Line(TempStream, "/Outlines " + std::to_string(OutLinesNum) + " 0 R");
    Line(TempStream, ">>");
    Line(TempStream, "endobj");
    CloseObject();

    const int S = ++CurrentObjectNum;
    TempStream.clear();
    Line(TempStream, "xref");
    // The single subsection runs from object 0 to S-1.
    Line(TempStream, "0 " + std::to_string(S));
    Line(TempStream, "0000000000 65535 f");
    char entry[32];
    for (int n = 1; n < S; ++n) {
        // Each entry is 18 characters plus CR LF, the 20 bytes an xref entry takes.
        // ObjectOffsetList[n-1] is where object n begins.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n", ObjectOffsetList[n - 1]);
        Line(TempStream, entry);
    }
    Line(TempStream, "trailer");
    Line(TempStream, "<< /Size " + std::to_string(S));
    Line(TempStream, "/Root " + std::to_string(CatalogNum) + " 0 R");
    Line(TempStream, "/Info 1 0 R");
    Line(TempStream, ">>");
    Line(TempStream, "startxref");
    // The last recorded offset is the end of the catalog, which is where "xref" begins.
    Line(TempStream, std::to_string(ObjectOffsetList.back()));
    PDF += TempStream;
    Line(PDF, "%%EOF");

    // Without a file name, the call succeeds without writing, and the document stays available
    // through Bytes().
    if (FFileName.empty()) return {};
    return WriteFileAtomic(FFileName, PDF);
}

}  // namespace plandor
