/*
 * Reads back PDF bytes and rendered images for the tests without relying on the writer's own
 * record of offsets. CheckStructure starts at the trailing startxref and goes to the xref table.
 * It checks that each entry's offset lands on its object header, counts the headers against the
 * table, and then compares each stream's indirect /Length object with the bytes between stream and
 * endstream. ReadPnm parses the header of a binary PGM or PPM into a Pnm, whose At and Darkest
 * index the raw pixel bytes. Slurp loads files, and HaveTool asks the shell whether a program
 * exists.
 */
#pragma once

// Checks for PDF files written by this system, independent of the writer's own bookkeeping.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace plandor::testpdf {

// Reads the whole file as binary; a file that cannot be opened gives an empty string, because the
// iterator then starts at end of stream.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True only when all n bytes from at are ASCII digits; a range running past the end returns false
// before any byte is read.
inline bool Digits(const std::string& s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return false;
    return std::all_of(s.begin() + at, s.begin() + at + n, [](char c) { return c >= '0' && c <= '9'; });
}

// Returns "" when the cross-reference table is exact (every offset at the first byte of its
// object's header line, startxref at "xref", entries 20 bytes) and every content stream's
// /Length equals its bytes; otherwise a description of the first problem.
inline std::string CheckStructure(const std::string& pdf) {
    // rfind at position 0 only tests for a prefix, so the header must be the very first bytes.
    if (pdf.rfind("%PDF-1.4\r\n", 0) != 0) return "no header";
    // The size test comes first so that compare is never given a start before the beginning of the
    // string.
    if (pdf.size() < 7 || pdf.compare(pdf.size() - 7, 7, "%%EOF\r\n") != 0) return "no %%EOF at the end";
    const auto sx = pdf.rfind("startxref\r\n");
    if (sx == std::string::npos) return "no startxref";
    // strtoull stops at the CRLF after the number, so the offset is read without cutting it out
    // first.
    const std::size_t xref = std::strtoull(pdf.c_str() + sx + 11, nullptr, 10);
    if (pdf.compare(xref, 6, "xref\r\n") != 0) return "startxref does not point at xref";
    std::size_t at = xref + 6;
    // Only a single subsection starting at object 0 is accepted; its count sizes the table, so "0
    // 10" means objects 1 to 9.
    if (pdf.compare(at, 2, "0 ") != 0) return "bad subsection";
    const int size = std::atoi(pdf.c_str() + at + 2);
    at = pdf.find("\r\n", at) + 2;
    // Entry 0 must be the free-list head in its fixed 20-byte form.
    if (pdf.compare(at, 20, "0000000000 65535 f\r\n") != 0) return "bad free entry";
    at += 20;
    std::vector<std::size_t> offsets(size, 0);
    // Each entry is exactly 20 bytes (ten digits, generation and flag, CRLF), so at advances by 20
    // without searching.
    for (int n = 1; n < size; ++n, at += 20) {
        if (!Digits(pdf, at, 10) || pdf.compare(at + 10, 10, " 00000 n\r\n") != 0)
            return "entry " + std::to_string(n) + " malformed";
        offsets[n] = std::strtoull(pdf.substr(at, 10).c_str(), nullptr, 10);
        const std::string head = std::to_string(n) + " 0 obj\r\n";
        // The offset must point at "n 0 obj" and sit just after a newline, so an offset landing
        // inside a line that happens to hold the same text still fails.
        if (pdf.compare(offsets[n], head.size(), head) != 0 ||
            (offsets[n] > 0 && pdf[offsets[n] - 1] != '\n'))
            return "offset of object " + std::to_string(n) + " is off";
    }
    // The trailer must follow the last entry directly; an extra or missing entry shifts this
    // position.
    if (pdf.compare(at, 9, "trailer\r\n") != 0) return "entries do not end at the trailer";
    if (pdf.find("<< /Size " + std::to_string(size) + "\r\n", at) == std::string::npos) return "trailer size";
    std::size_t headers = 0;
    // Counting every header catches objects that were written but never entered in the table.
    for (auto p = pdf.find(" 0 obj\r\n"); p != std::string::npos; p = pdf.find(" 0 obj\r\n", p + 1))
        ++headers;
    if (headers != static_cast<std::size_t>(size - 1)) return "object count differs from the table";

    // Second pass: only objects whose dictionary begins with /Length are treated as streams; all
    // others are skipped.
    for (int n = 1; n < size; ++n) {
        const std::string head = std::to_string(n) + " 0 obj\r\n<< /Length ";
        if (pdf.compare(offsets[n], head.size(), head) != 0) continue;
        const int lengthObj = std::atoi(pdf.c_str() + offsets[n] + head.size());
        // atoi reads the object number out of a reference such as "3 0 R", and that number must
        // name an object inside the table.
        if (lengthObj <= 0 || lengthObj >= size) return "bad length reference";
        // 13 is the length of the searched marker, so data is the first byte after "stream\r\n".
        const auto data = pdf.find(" >>\r\nstream\r\n", offsets[n]) + 13;
        const auto end = pdf.find("endstream\r\n", data);
        const std::string lengthHead = std::to_string(lengthObj) + " 0 obj\r\n";
        // The declared length is the integer on the line after the length object's header.
        const std::size_t declared =
            std::strtoull(pdf.c_str() + offsets[lengthObj] + lengthHead.size(), nullptr, 10);
        // For an empty stream, as in the empty document, data equals end and the declared value
        // must be 0.
        if (declared != end - data) return "stream " + std::to_string(n) + " length differs";
    }
    return "";
}

// A binary PGM (P5) or PPM (P6) image as pdftoppm writes it.
struct Pnm {
    // channels is 3 for P6 and 1 for P5; pixels holds rows from the top, each width times channels
    // bytes.
    int width = 0, height = 0, channels = 1;
    std::string pixels;
    // The cast to unsigned char gives 0 to 255; pixels.at throws for a position past the buffer,
    // which covers every position when pixels is empty.
    int At(int x, int y, int channel = 0) const {
        return static_cast<unsigned char>(
            pixels.at((static_cast<std::size_t>(y) * width + x) * channels + channel));
    }
    // Smallest byte over all channels, where 255 means all white; an empty image also gives 255.
    int Darkest() const {
        int d = 255;
        for (char c : pixels) d = std::min(d, static_cast<int>(static_cast<unsigned char>(c)));
        return d;
    }
};

inline Pnm ReadPnm(const std::string& path) {
    const std::string b = Slurp(path);
    Pnm p;
    // Any other magic returns a Pnm with zero width and no pixels.
    if (b.rfind("P5", 0) != 0 && b.rfind("P6", 0) != 0) return p;
    p.channels = b[1] == '6' ? 3 : 1;
    std::size_t at = 2;
    int values[3] = {0, 0, 0};
    // Reads width, height and maxval in that order, skipping white space before each; maxval is
    // read only to move past it.
    for (int& v : values) {
        while (at < b.size() && (b[at] == ' ' || b[at] == '\n' || b[at] == '\r' || b[at] == '\t')) ++at;
        while (at < b.size() && b[at] >= '0' && b[at] <= '9') v = v * 10 + (b[at++] - '0');
    }
    ++at;  // the single white-space byte after maxval
    p.width = values[0];
    p.height = values[1];
    // Pixels are kept only when at least width times height times channels bytes follow the
    // header; otherwise they stay empty.
    if (b.size() >= at + static_cast<std::size_t>(p.width) * p.height * p.channels) p.pixels = b.substr(at);
    return p;
}

// The shell's command -v exits with 0 only when it finds the program; all of its output is
// discarded.
inline bool HaveTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace plandor::testpdf
