#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/AtomicFile.h"

namespace plandor {

enum class TPDFFontName {
    poHelvetica,
    poHelveticaBold,
    poHelveticaOblique,
    poHelveticaBoldOblique,
    poCourier,
    poCourierBold,
    poCourierOblique,
    poCourierBoldOblique,
    poTimesRoman,
    poTimesBold,
    poTimesItalic,
    poTimesBoldItalic,
    poSymbol,
    poZapfDingbats,
};

struct TPDFFont {
    TPDFFontName Name = TPDFFontName::poCourier;
    int Size = 12;
};

enum class TPDFOrientation { poPortrait, poLandscape };

// A minimal PDF 1.4 writer: pages of straight lines and single-line text, built in memory with
// exact byte offsets and written in one piece by EndDoc. Lines end with CR LF.
//
// The document declares one font resource, /F1 (Helvetica, WinAnsiEncoding), and every text
// operation selects it whatever font name is set, so no page refers to an undeclared resource.
class TPrintPDF {
  public:
    TPrintPDF() = default;

    // Set before BeginDoc: the info object and the page size are fixed there.
    void SetFileName(std::string name) { FFileName = std::move(name); }
    void SetTitle(std::string text) { FTITLE = std::move(text); }
    void SetAuthor(std::string text) { FAuthor = std::move(text); }
    void SetCreator(std::string text) { FCreator = std::move(text); }
    void SetKeywords(std::string text) { FKeywords = std::move(text); }
    void SetSubject(std::string text) { FSubject = std::move(text); }
    void SetProducer(std::string text) { FProducer = std::move(text); }
    void SetPageSize(float widthPoints, float heightPoints) {
        FCanvasWidth = widthPoints;
        FCanvasHeight = heightPoints;
    }
    // "YYYYMMDDhhmmss"; empty (the default) takes the local time at BeginDoc.
    void SetCreationDate(std::string digits) { FCreationDate = std::move(digits); }

    // May change at any time; act on later drawing calls. A negative width is taken as 0.
    void SetLineWidth(int points) { FLineWidth = points < 0 ? 0 : points; }
    void SetFont(TPDFFont font) { FPDFFont = font; }
    void SetLineSpacing(float points) { FLineSpacing = points; }

    const std::string& FileName() const { return FFileName; }
    float CanvasWidth() const { return FCanvasWidth; }
    float CanvasHeight() const { return FCanvasHeight; }
    int LineWidth() const { return FLineWidth; }
    TPDFFont Font() const { return FPDFFont; }
    int PageNumber() const { return FPageNumber; }

    void BeginDoc();
    void NewPage();
    // Points, origin at the lower-left corner, y upwards. A line with a coordinate that is not a
    // finite number is left out (it would corrupt the page's operators).
    void DrawLine(float X1, float Y1, float X2, float Y2);
    void DrawRectangle(int X1, int Y1, int X2, int Y2);
    // Y downwards from the top edge. Text is UTF-8; it is written in WinAnsi ("?" where that
    // has no character), with "(", ")" and "\" escaped.
    void TextOut(int X, int Y, std::string_view Text);
    void MemoOut(int X, int Y, const std::vector<std::string>& Lines);

    // One line of raw page operators, for drawing backends that need more than lines and text
    // (colour, dashes, curves, fills). Callers keep the graphics state balanced with q/Q.
    void Operator(std::string_view line);

    // Completes the document. With a file name set, writes it through the atomic writer; a failed
    // write leaves the old file untouched. Failed with EINVAL when no document was begun.
    TFileResult EndDoc();

    // The document as built so far (complete after EndDoc).
    const std::string& Bytes() const { return PDF; }

    // Number texts: "0.###" and "0.####" with ".", half away from zero, no "-0".
    static std::string F3(double value);
    static std::string F4(double value);
    static std::string InfoString(std::string_view utf8);  // "(...)" or "<FEFF...>"
    static std::string PageString(std::string_view utf8);  // "(...)" in WinAnsi

  private:
    void Line(std::string& stream, std::string_view text);
    void CloseObject();
    void OpenContentStream();
    void CloseContentStream();

    std::string PDF;
    float FCanvasWidth = 612;
    float FCanvasHeight = 792;
    std::string FFileName;
    std::string FTITLE;
    int FPageNumber = 0;
    TPDFFont FPDFFont;
    int FLineWidth = 1;
    float FLineSpacing = 0;
    std::string FAuthor = "Varnel Software";
    std::string FCreator;
    std::string FKeywords;
    std::string FSubject;
    std::string FProducer = "Varnel PDF";
    std::string FCreationDate;

    int CurrentObjectNum = 0;
    long long ObjectOffset = 0;
    std::vector<long long> ObjectOffsetList;
    std::vector<int> PageNumberList;
    std::vector<int> FontNumberList;
    int FontNumber = 0;
    int ParentNum = 0;
    int ResourceNum = 0;
    int OutLinesNum = 0;
    int CatalogNum = 0;
    int CurrentSetPageObject = 0;
    std::string TempStream;
    std::string sTempStream;
    std::size_t StreamSize1 = 0;
    std::size_t StreamSize2 = 6;
    bool FDocOpen = false;
};

}  // namespace plandor
