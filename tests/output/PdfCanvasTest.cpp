#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PdfCheck.h"
#include "output/PdfCanvas.h"

namespace plandor {
namespace {

std::string Ops(const std::string& pdf) {
    const auto start = pdf.find("stream\r\n") + 8;
    return pdf.substr(start, pdf.find("endstream\r\n", start) - start);
}

TEST(PdfCanvas, StrokesCarryTheirOwnStateInCanvasSpace) {
    TPdfCanvas canvas(612, 792);
    canvas.Writer().SetCreationDate("20260101000000");
    canvas.BeginDoc("t");
    canvas.DrawLine({10, 20}, {30.5, 40}, {.color = 0xFFFF0000, .width = 2, .dash = TDashStyle::Dot});
    canvas.DrawLine({0, 0}, {1, 1}, {.color = 0x00FF0000});  // fully transparent: nothing
    canvas.DrawRect({1, 2, 3, 4}, {.color = 0xFF0000FF, .width = 0});
    canvas.FillRect({0, 0, 10, 10}, 0xFF00FF00);
    canvas.FillPolygon(std::vector<TCanvasPoint>{{0, 0}, {10, 0}, {0, 10}}, 0xFFFF0000, 0.5);
    canvas.EndDoc();
    EXPECT_TRUE(canvas.Result());
    EXPECT_EQ(Ops(canvas.Writer().Bytes()),
              "q\r\n1 0 0 RG\r\n2 w\r\n[2 4] 0 d\r\n10 772 m\r\n30.5 752 l\r\nS\r\nQ\r\n"
              "q\r\n0 0 1 RG\r\n0 w\r\n1 790 m\r\n3 790 l\r\n3 788 l\r\n1 788 l\r\ns\r\nQ\r\n"
              "q\r\n0 1 0 rg\r\n0 792 m\r\n10 792 l\r\n10 782 l\r\n0 782 l\r\nh\r\nf\r\nQ\r\n"
              "q\r\n1 0.5 0.5 rg\r\n0 792 m\r\n10 792 l\r\n0 782 l\r\nh\r\nf\r\nQ\r\n");
    EXPECT_EQ(testpdf::CheckStructure(canvas.Writer().Bytes()), "");
}

TEST(PdfCanvas, TextWidthUsesHelveticaMetrics) {
    TPdfCanvas canvas(612, 792);
    const TFont font{.Family = "Tahoma", .Size = 10};
    EXPECT_DOUBLE_EQ(canvas.TextWidth("Hello", font), 22.78);
    EXPECT_DOUBLE_EQ(canvas.TextWidth("(x)\\", font), 14.44);  // escapes measured as one character
    EXPECT_DOUBLE_EQ(canvas.TextWidth("é\t", font), 5.56);     // control characters have no width
    EXPECT_DOUBLE_EQ(canvas.TextHeight("x", font), 9.25);
}

// Guards against arcs running the wrong way round or text and fills landing off their boxes.
TEST(PdfCanvas, RendersWhereTheCanvasSays) {
    if (!testpdf::HaveTool("pdftoppm") || !testpdf::HaveTool("qpdf")) GTEST_SKIP() << "poppler/qpdf missing";
    const auto dir =
        std::filesystem::temp_directory_path() / ("plandor-canvas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "c.pdf").string();

    TPdfCanvas canvas(200, 200);  // 200 pt at 72 dpi: one pixel per point
    canvas.Writer().SetFileName(file);
    canvas.BeginDoc("canvas");
    canvas.FillRect({10, 10, 50, 30}, 0xFFFF0000);
    // Quarter arc from +x clockwise on screen: ends at the bottom of the circle (y down).
    canvas.DrawArc({100, 100}, 40, 40, 0, 90, {.color = 0xFF0000FF, .width = 3});
    canvas.DrawEllipse({20, 140, 80, 180}, {.color = 0xFF000000, .width = 3});
    canvas.FillText({120, 10, 200, 40}, "MMMM", {.Family = "x", .Size = 20}, 0xFF008000);
    canvas.NewPage();
    canvas.DrawLine({0, 100}, {200, 100}, {.color = 0xFF000000, .width = 4});
    canvas.EndDoc();
    ASSERT_TRUE(canvas.Result());

    EXPECT_EQ(std::system(("qpdf --check " + file + " >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system(("pdftoppm -r 72 " + file + " " + (dir / "p").string()).c_str()), 0);
    const auto p1 = testpdf::ReadPnm((dir / "p-1.ppm").string());
    const auto p2 = testpdf::ReadPnm((dir / "p-2.ppm").string());
    ASSERT_EQ(p1.width, 200);
    ASSERT_EQ(p1.channels, 3);

    auto is = [&](const testpdf::Pnm& img, int x, int y, int r, int g, int b) {
        return std::abs(img.At(x, y, 0) - r) < 60 && std::abs(img.At(x, y, 1) - g) < 60 &&
               std::abs(img.At(x, y, 2) - b) < 60;
    };
    EXPECT_TRUE(is(p1, 30, 20, 255, 0, 0));       // inside the red fill
    EXPECT_TRUE(is(p1, 30, 35, 255, 255, 255));   // below it
    EXPECT_TRUE(is(p1, 100, 140, 0, 0, 255));     // arc end at the bottom
    EXPECT_TRUE(is(p1, 128, 128, 0, 0, 255));     // arc middle, lower right
    EXPECT_TRUE(is(p1, 100, 60, 255, 255, 255));  // the top is not drawn
    EXPECT_TRUE(is(p1, 140, 100, 0, 0, 255));     // arc start at +x
    EXPECT_TRUE(is(p1, 20, 160, 0, 0, 0));        // ellipse left and right ends
    EXPECT_TRUE(is(p1, 80, 160, 0, 0, 0));
    EXPECT_TRUE(is(p1, 50, 160, 255, 255, 255));  // its inside stays empty
    int green = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 120; x < 200; ++x) green += is(p1, x, y, 0, 128, 0) ? 1 : 0;
    EXPECT_GT(green, 50);  // the text is inside its box
    EXPECT_TRUE(is(p2, 100, 100, 0, 0, 0));
    EXPECT_TRUE(is(p2, 100, 90, 255, 255, 255));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plandor
