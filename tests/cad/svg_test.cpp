/*
 * Checks WriteSvg output as exact text and by substrings. The expected output has one group per
 * visible layer in ascending order, negated y so the drawing reads upward, and a viewBox of the
 * extents plus a margin. Each element carries its own stroke colour and opacity. Deleted elements,
 * hidden layers and text are left out. An arc becomes either a circle or an SVG arc path,
 * depending on its sweep.
 */
#include "cad/Svg.h"

#include <gtest/gtest.h>

#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::AddText;

TEST(SvgWriter, WholeDocumentForASmallDrawing) {
    TElements e;
    TSettings s;
    s.number_unit = 2;
    Add(e, etLine, {{0, 0, 0, 100, 0, 0}}, 0xFFFF0000, 3);
    Add(e, etArc, {{50, 0, 0, 20, 0, 90}}, 0xFF0000FF, 1);  // quarter, counter-clockwise
    Add(e, etArc, {{50, 0, 0, 10, 90, 0}}, 0x800000FF, 1);  // three quarters, half transparent
    Add(e, etArc, {{0, 40, 0, 5, 0, 0}}, 0xFF000000, 1);    // full circle
    Add(e, etPoint, {{10, -5, 0, 0, 0, 0}}, 0xFF00FF00, 3);
    AddText(e, "not drawn");
    // Counted, this deleted line would stretch the extents to 500.
    const int deleted = Add(e, etLine, {{0, 0, 0, 500, 500, 0}});
    e[deleted].SetDeleted(true);
    // This line on hidden layer 6 reaches -500 but does not widen the box.
    Add(e, etLine, {{0, 0, 0, -500, -500, 0}}, 0xFFFF0000, 6);
    s.visible_layer[6] = false;
    // Extents: x -5..100, y -10..45 (the full circle reaches 45, the small arc -10), plus 0.125 margin.
    EXPECT_EQ(
        WriteSvg(e, s),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"105.25mm\" height=\"55.25mm\" "
        "viewBox=\"-5.125 -45.125 105.25 55.25\">\n"
        "<g id=\"layer-1\" fill=\"none\" stroke-width=\".25\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\">\n"
        "<path d=\"M70.0 .0A20.0 20.0 0 0 0 50.0 -20.0\" stroke=\"#0000ff\"/>\n"
        "<path d=\"M50.0 -10.0A10.0 10.0 0 1 0 60.0 .0\" stroke=\"#0000ff\" stroke-opacity=\".502\"/>\n"
        "<circle cx=\".0\" cy=\"-40.0\" r=\"5.0\" stroke=\"#000000\"/>\n"
        "</g>\n"
        "<g id=\"layer-3\" fill=\"none\" stroke-width=\".25\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\">\n"
        "<line x1=\".0\" y1=\".0\" x2=\"100.0\" y2=\".0\" stroke=\"#ff0000\"/>\n"
        "<path d=\"M10.0 5.0h0\" stroke=\"#00ff00\"/>\n"
        "</g>\n"
        "</svg>\n");
}

TEST(SvgWriter, SizeIsInTheExportUnit) {
    const struct {
        int numberUnit;
        const char* size;
    } cases[] = {{0, "width=\"2.01in\" height=\"1.01in\" viewBox=\"-.005 -1.005 2.01 1.01\""},
                 {1, "width=\"2.025cm\" height=\"1.025cm\" viewBox=\"-.0125 -1.0125 2.025 1.025\""},
                 {2, "width=\"2.25mm\" height=\"1.25mm\" viewBox=\"-.125 -1.125 2.25 1.25\""}};
    for (const auto& c : cases) {
        TElements e;
        TSettings s;
        s.number_unit = c.numberUnit;
        // For this 2 by 1 line the margin is .005 in, .0125 cm or .125 mm on each side.
        Add(e, etLine, {{0, 0, 0, 2, 1, 0}});
        EXPECT_NE(WriteSvg(e, s).find(c.size), std::string::npos) << c.numberUnit;
    }
}

// The screen's white outline would vanish on a white page: it is written black, as printing
// draws it; every other colour, a translucent white too, is written as it is.
TEST(SvgWriter, WhiteIsWrittenBlackLikeOnPaper) {
    const struct {
        TAlphaColor color;
        const char* stroke;
    } cases[] = {{0xFFFFFFFF, "stroke=\"#000000\"/>"},
                 {0xFFFFFF00, "stroke=\"#ffff00\"/>"},
                 {0xFF000000, "stroke=\"#000000\"/>"},
                 {0x80FFFFFF, "stroke=\"#ffffff\" stroke-opacity=\".502\"/>"}};
    for (const auto& c : cases) {
        TElements e;
        // Opaque white is written black. 0x80 alpha becomes opacity 128/255 ≈ .502 while the
        // translucent white keeps its own colour.
        Add(e, etLine, {{0, 0, 0, 1, 1, 0}}, c.color, 1);
        EXPECT_NE(WriteSvg(e, TSettings{}).find(c.stroke), std::string::npos) << std::hex << c.color;
    }
}

TEST(SvgWriter, ArcSweepsOfAnyAngles) {
    const struct {
        double sa, ea;
        const char* drawn;
    } cases[] = {{350, 10, " 0 0 0 "}, {200, 10, " 0 0 0 "}, {10, 200, " 0 1 0 "}, {-90, 180, " 0 1 0 "},
                 {10, 370, "<circle"}, {0, 720, "<circle"},  {370, 10, "<circle"}};
    for (const auto& c : cases) {
        TElements e;
        TSettings s;
        // 350→10 sweeps 20° and 200→10 sweeps 170°, both across 0, so the large-arc flag is 0.
        // 10→200 sweeps 190° and -90→180 sweeps 270°, so the flag is 1. A sweep of 360° or more,
        // or 370→10, whose ends meet modulo 360, becomes a circle.
        Add(e, etArc, {{0, 0, 0, 1, c.sa, c.ea}});
        EXPECT_NE(WriteSvg(e, s).find(c.drawn), std::string::npos) << c.sa << ".." << c.ea;
    }
}

}  // namespace
}  // namespace plandor
