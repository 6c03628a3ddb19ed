/*
 * Pins down the bytes TPrintPDF writes. It compares an empty document byte for byte, checks object
 * numbering and offsets over three pages, number formatting under a comma locale, text escaping
 * and encoding, writing to disk with its error results, and acceptance by qpdf and poppler. Tests
 * build the writer through Fixed so the creation date, and with it every later offset, is the same
 * on each run. PageOps extracts a page's operators by content object number, and CheckStructure
 * validates the xref table apart from the writer's own bookkeeping.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <map>
#include <string>

#include "PdfCheck.h"
#include "output/PrintPDF.h"

namespace plandor {
namespace {

// Complete expected output of BeginDoc then EndDoc with the fixed date and the default 612 by 792
// page; a single changed byte moves the xref offsets and fails the comparison.
const char* const kEmptyDocument =
    "%PDF-1.4\r\n"
    "1 0 obj\r\n"
    "<<\r\n"
    "/Producer (Varnel PDF)\r\n"
    "/Author (Varnel Software)\r\n"
    "/CreationDate (D:20261215122437)\r\n"
    "/Creator ()\r\n"
    "/Keywords ()\r\n"
    "/Subject ()\r\n"
    "/Title ()\r\n"
    "/ModDate ()\r\n"
    ">>\r\n"
    "endobj\r\n"
    "2 0 obj\r\n"
    "<< /Length 3 0 R\r\n"
    " >>\r\n"
    "stream\r\n"
    "endstream\r\n"
    "endobj\r\n"
    "3 0 obj\r\n"
    "0\r\n"
    "endobj\r\n"
    "4 0 obj\r\n"
    "<< /Type /Outlines\r\n"
    "/Count 0\r\n"
    ">>\r\n"
    "endobj\r\n"
    "5 0 obj\r\n"
    "<< /Type /Font\r\n"
    "/Subtype /Type1\r\n"
    "/Name /F1\r\n"
    "/BaseFont /Helvetica\r\n"
    "/Encoding /WinAnsiEncoding\r\n"
    ">>\r\n"
    "endobj\r\n"
    "6 0 obj\r\n"
    "<< /Type /Pages\r\n"
    "/Kids [\r\n"
    "8 0 R\r\n"
    "]\r\n"
    "/Count 1\r\n"
    ">>\r\n"
    "endobj\r\n"
    "7 0 obj\r\n"
    "<< /ProcSet [ /PDF /Text /ImageC]\r\n"
    "/XObject << \r\n"
    ">>\r\n"
    "/Font << \r\n"
    "/F1 5 0 R \r\n"
    ">>\r\n"
    ">>\r\n"
    "endobj\r\n"
    "8 0 obj\r\n"
    "<< /Type /Page\r\n"
    "/Parent 6 0 R\r\n"
    "/MediaBox [ 0 0 612 792]\r\n"
    "/Contents 2 0 R\r\n"
    "/Resources 7 0 R\r\n"
    ">>\r\n"
    "endobj\r\n"
    "9 0 obj\r\n"
    "<< /Type /Catalog\r\n"
    "/Pages 6 0 R\r\n"
    "/Outlines 4 0 R\r\n"
    ">>\r\n"
    "endobj\r\n"
    "xref\r\n"
    "0 10\r\n"
    "0000000000 65535 f\r\n"
    "0000000010 00000 n\r\n"
    "0000000184 00000 n\r\n"
    "0000000243 00000 n\r\n"
    "0000000263 00000 n\r\n"
    "0000000314 00000 n\r\n"
    "0000000429 00000 n\r\n"
    "0000000496 00000 n\r\n"
    "0000000597 00000 n\r\n"
    "0000000710 00000 n\r\n"
    "trailer\r\n"
    "<< /Size 10\r\n"
    "/Root 9 0 R\r\n"
    "/Info 1 0 R\r\n"
    ">>\r\n"
    "startxref\r\n"
    "781\r\n"
    "%%EOF\r\n";

// Operators a page gets between "stream" and "endstream".
std::string PageOps(const std::string& pdf, int contentObject) {
    // The search for "stream" starts at the object's header so that an earlier object's stream is
    // not taken; the 8 skips "stream\r\n".
    const std::string head = std::to_string(contentObject) + " 0 obj\r\n";
    const auto at = pdf.find(head);
    const auto start = pdf.find("stream\r\n", at) + 8;
    return pdf.substr(start, pdf.find("endstream\r\n", start) - start);
}

// The fixed date makes the Info dictionary the same length on every run, so the byte-exact
// comparisons hold.
TPrintPDF Fixed() {
    TPrintPDF pdf;
    pdf.SetCreationDate("20261215122437");
    return pdf;
}

// A second BeginDoc discards lines and pages already added, so the output again equals the empty
// document.
TEST(PrintPDF, EmptyDocumentIsByteExact) {
    TPrintPDF pdf = Fixed();
    pdf.BeginDoc();
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_EQ(pdf.Bytes(), kEmptyDocument);
    EXPECT_EQ(testpdf::CheckStructure(pdf.Bytes()), "");

    // A second BeginDoc on the same writer starts over.
    pdf.BeginDoc();
    pdf.DrawLine(1, 2, 3, 4);
    pdf.NewPage();
    pdf.BeginDoc();
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_EQ(pdf.Bytes(), kEmptyDocument);
}

TEST(PrintPDF, ThreePagesNumberObjectsAndOffsetsExactly) {
    TPrintPDF pdf = Fixed();
    pdf.SetTitle("Plandor [pump (2).layout] \\ x");
    pdf.BeginDoc();
    pdf.SetFont({TPDFFontName::poHelveticaBold, 20});
    pdf.TextOut(25, 40, "Row: 1 Col: 1");
    pdf.DrawLine(10, 10, 100, 100);
    pdf.NewPage();
    pdf.TextOut(25, 40, "Ø 25 mm – (€)");
    pdf.NewPage();
    pdf.DrawRectangle(21, 770, 590, 21);
    ASSERT_TRUE(pdf.EndDoc());
    const std::string& b = pdf.Bytes();

    EXPECT_EQ(testpdf::CheckStructure(b), "");
    // Content streams take 2, 4 and 6, the page objects 12 to 14 in page order and the catalog 15,
    // which gives /Size 16 in the trailer.
    EXPECT_NE(b.find("/Kids [\r\n12 0 R\r\n13 0 R\r\n14 0 R\r\n]\r\n/Count 3\r\n"), std::string::npos);
    for (const auto& [page, contents] : std::map<int, int>{{12, 2}, {13, 4}, {14, 6}}) {
        const auto at = b.find(std::to_string(page) + " 0 obj\r\n<< /Type /Page\r\n");
        ASSERT_NE(at, std::string::npos) << page;
        EXPECT_NE(b.find("/Contents " + std::to_string(contents) + " 0 R", at), std::string::npos);
    }
    EXPECT_NE(b.find("15 0 obj\r\n<< /Type /Catalog\r\n"), std::string::npos);
    EXPECT_NE(b.find("trailer\r\n<< /Size 16\r\n/Root 15 0 R\r\n/Info 1 0 R\r\n"), std::string::npos);
    // Parentheses and the backslash in the title are escaped with a backslash, while square
    // brackets pass unchanged.
    EXPECT_NE(b.find("/Title (Plandor [pump \\(2\\).layout] \\\\ x)\r\n"), std::string::npos);

    // Text y is flipped against the 792 pt page height (792 - 40 = 752), but line coordinates are
    // written as given.
    EXPECT_EQ(PageOps(b, 2),
              "/F1 20 Tf\r\nBT\r\n25 752 Td\r\n(Row: 1 Col: 1) Tj\r\nET\r\n"
              "1 w\r\n10 10 m\r\n100 100 l\r\nS\r\n");
    // The UTF-8 text becomes single WinAnsi bytes, and the font chosen on page one still applies
    // on page two.
    EXPECT_EQ(PageOps(b, 4), "/F1 20 Tf\r\nBT\r\n25 752 Td\r\n(\xD8 25 mm \x96 \\(\x80\\)) Tj\r\nET\r\n");
    // DrawRectangle(21, 770, 590, 21) strokes four separate lines, each with its own width
    // operator: down the left side, across the bottom, up the right side and back along the top.
    EXPECT_EQ(PageOps(b, 6),
              "1 w\r\n21 770 m\r\n21 21 l\r\nS\r\n1 w\r\n21 21 m\r\n590 21 l\r\nS\r\n"
              "1 w\r\n590 21 m\r\n590 770 l\r\nS\r\n1 w\r\n590 770 m\r\n21 770 l\r\nS\r\n");
}

TEST(PrintPDF, NumberTexts) {
    struct Case {
        double value;
        const char* f3;
        const char* f4;
    };
    // F3 rounds to at most three decimals and F4 to four, dropping trailing zeros: 1.23456 gives
    // 1.235 and 1.2346. The float-cast values must still come out short, for example 841.89 and
    // not 841.8900146.
    const Case cases[] = {
        {752, "752", "752"},
        {static_cast<float>(841.89), "841.89", "841.89"},
        {static_cast<float>(595.28), "595.28", "595.28"},
        {static_cast<float>(21.6), "21.6", "21.6"},
        {1.23456, "1.235", "1.2346"},
        {-1.23456, "-1.235", "-1.2346"},
        {19.99996, "20", "20"},
        {-0.00004, "0", "0"},         // never "-0"
        {0.0625, "0.063", "0.0625"},  // half away from zero
        {1e6, "1000000", "1000000"},
    };
    // Whatever the global locale says, numbers are written with ".".
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The global locale gets a comma decimal point and is restored after the loop; EXPECT failures
    // do not return early, so the restore always runs.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
    for (const Case& c : cases) {
        EXPECT_EQ(TPrintPDF::F3(c.value), c.f3) << c.value;
        EXPECT_EQ(TPrintPDF::F4(c.value), c.f4) << c.value;
    }
    std::locale::global(saved);
}

TEST(PrintPDF, TextEncodingAndOperators) {
    // ASCII info text stays in parentheses, with escapes and octal for control characters. Any
    // non-ASCII character switches to UTF-16BE hex with a FEFF mark. A code point beyond the BMP
    // becomes a surrogate pair, and invalid UTF-8 becomes U+FFFD.
    EXPECT_EQ(TPrintPDF::InfoString("plain (x) \\"), "(plain \\(x\\) \\\\)");
    EXPECT_EQ(TPrintPDF::InfoString("tab\there"), "(tab\\011here)");
    EXPECT_EQ(TPrintPDF::InfoString("Düse"), "<FEFF004400FC00730065>");
    EXPECT_EQ(TPrintPDF::InfoString("\xF0\x9F\x98\x80"), "<FEFFD83DDE00>");  // beyond the BMP
    EXPECT_EQ(TPrintPDF::InfoString("\xFF"), "<FEFFFFFD>");                  // not UTF-8
    // PageString writes single WinAnsi bytes and a "?" for a character without one and for a
    // truncated UTF-8 sequence.
    EXPECT_EQ(TPrintPDF::PageString("é€✓\xC3"),
              "(\xE9\x80?"
              "?)");

    TPrintPDF pdf = Fixed();
    // Drawing before BeginDoc is dropped, and EndDoc without BeginDoc returns Failed with EINVAL.
    pdf.DrawLine(1, 1, 2, 2);  // before BeginDoc: ignored
    const TFileResult notBegun = pdf.EndDoc();
    EXPECT_EQ(notBegun.Status, TFileStatus::Failed);
    EXPECT_EQ(notBegun.SystemError, EINVAL);

    pdf.BeginDoc();
    pdf.TextOut(0, 0, "courier");  // the default font selects the declared resource
    pdf.SetLineWidth(0);
    // Coordinates pass through F4: 1.23456f gives 1.2346, 3.00004f gives 3 and -0.00004f gives 0.
    pdf.DrawLine(1.23456f, 0, 3.00004f, -0.00004f);
    // The expected operators show this negative width written as "0 w".
    pdf.SetLineWidth(-3);
    pdf.DrawLine(0, 0, std::numeric_limits<float>::quiet_NaN(), 1);  // left out
    pdf.DrawLine(0, 0, 1, 1);
    // MemoOut starts at 792 - 100 = 692 and moves by the spacing with TD after every line, the
    // last one included; a spacing of 0 is written as "0.0".
    pdf.SetLineSpacing(-14.5f);
    pdf.MemoOut(72, 100, {"a", "b)"});
    pdf.SetLineSpacing(0);
    pdf.MemoOut(72, 100, {"c"});
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_EQ(PageOps(pdf.Bytes(), 2),
              "/F1 12 Tf\r\nBT\r\n0 792 Td\r\n(courier) Tj\r\nET\r\n"
              "0 w\r\n1.2346 0 m\r\n3 0 l\r\nS\r\n"
              "0 w\r\n0 0 m\r\n1 1 l\r\nS\r\n"
              "BT\r\n/F1 12 Tf\r\n72 692 Td\r\n(a) Tj\r\n0 -14.5 TD\r\n(b\\)) Tj\r\n0 -14.5 TD\r\nET\r\n"
              "BT\r\n/F1 12 Tf\r\n72 692 Td\r\n(c) Tj\r\n0 0.0 TD\r\nET\r\n");
    EXPECT_EQ(testpdf::CheckStructure(pdf.Bytes()), "");
}

// Writing into an existing folder gives the same bytes as the empty document in memory; a folder
// that does not exist gives NotFound with ENOENT.
TEST(PrintPDF, EndDocWritesFileOrReportsFailure) {
    const auto dir = std::filesystem::temp_directory_path() / ("plandor-pdf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TPrintPDF pdf = Fixed();
    pdf.SetFileName((dir / "out.pdf").string());
    pdf.BeginDoc();
    ASSERT_TRUE(pdf.EndDoc());
    std::ifstream in(dir / "out.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kEmptyDocument);

    pdf.SetFileName((dir / "missing" / "out.pdf").string());
    pdf.BeginDoc();
    const TFileResult missing = pdf.EndDoc();
    EXPECT_EQ(missing.Status, TFileStatus::NotFound);
    EXPECT_EQ(missing.SystemError, ENOENT);
    std::filesystem::remove_all(dir);
}

// Independent readers: qpdf checks the structure, poppler renders the pages.
TEST(PrintPDF, RealClientsAcceptAndRender) {
    if (!testpdf::HaveTool("qpdf")) GTEST_SKIP() << "qpdf not installed";
    if (!testpdf::HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("plandor-pdfc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "t.pdf").string();

    TPrintPDF pdf;
    pdf.SetFileName(file);
    pdf.SetTitle("Plandor [Düse (1).layout]");
    // A width larger than the height gives a landscape page.
    pdf.SetPageSize(841.89f, 595.28f);
    pdf.BeginDoc();
    pdf.SetLineWidth(2);
    pdf.SetFont({TPDFFontName::poHelveticaBold, 20});
    pdf.DrawRectangle(21, 573, 820, 21);
    pdf.TextOut(25, 40, "Row: 1 Col: 1 (\\) Ø");
    pdf.NewPage();  // second page stays blank
    ASSERT_TRUE(pdf.EndDoc());

    // qpdf's report goes to a file so that a failure prints its text.
    const std::string check = "qpdf --check " + file + " >" + (dir / "qpdf.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << testpdf::Slurp((dir / "qpdf.txt").string());
    EXPECT_NE(testpdf::Slurp((dir / "qpdf.txt").string()).find("No syntax or stream encoding errors"),
              std::string::npos);

    // At -r 36 one point is half a pixel, and -gray writes PGM pages named p-1.pgm and p-2.pgm.
    const std::string render =
        "pdftoppm -r 36 -gray " + file + " " + (dir / "p").string() + " 2>" + (dir / "err.txt").string();
    ASSERT_EQ(std::system(render.c_str()), 0) << testpdf::Slurp((dir / "err.txt").string());
    EXPECT_EQ(testpdf::Slurp((dir / "err.txt").string()), "");  // poppler had nothing to complain about
    const auto page1 = testpdf::ReadPnm((dir / "p-1.pgm").string());
    const auto page2 = testpdf::ReadPnm((dir / "p-2.pgm").string());
    ASSERT_EQ(page1.width, 421);  // 841.89 pt at 36 dpi, landscape
    ASSERT_EQ(page1.height, 298);
    // The frame's left edge at x = 21 pt (10.5 px) is dark along the page; the blank page is white.
    EXPECT_LT(page1.At(10, 150), 128);
    // The frame's bottom edge at PDF y = 21 lies about 10.5 px above the image bottom, hence row
    // 298 - 11.
    EXPECT_LT(page1.At(200, 298 - 11), 128);
    EXPECT_GT(page1.At(200, 150), 250);
    // Darkest equal to 255 means that not a single pixel of the second page was drawn.
    EXPECT_EQ(page2.Darkest(), 255);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plandor
