/*
 * Exercises the DXF writer and reader without outside tools. WriteDxf output is compared byte for
 * byte against a fixed header, entity records and trailer, the header's unit is checked, and
 * DxfColorNumber and DxfColorFromNumber are tested both ways. ReadDxf is fed the writer's own
 * output, every truncation of it, polylines, loosely formatted values, and arcs with extrusion
 * directions. The arc results are checked by mapping points through the stored view orientation
 * (World) and through the DXF object coordinate system (Ocs), and the Drawing fixture is shared by
 * the writer, round-trip and truncation tests.
 */
#include "cad/Dxf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cad/CadFile.h"
#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::AddText;

// For default settings the writer's output opens with these exact bytes: leading spaces, LF
// endings for the header groups, CR LF around the start of the ENTITIES section, and $INSUNITS 1.
const char kHeader[] =
    "  "
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$"
    "INSUNITS\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
    "ENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\n";
// The trailer ends each group with CR LF, then adds one extra LF.
const char kTrailer[] = "ENDSEC\r\n0\r\nEOF\r\n\n";

// A line, a point, an arc and a circle to be written, and a text, a rectangle, a deleted line and
// a line on a hidden layer that must not be.
struct Drawing {
    Drawing() {
        Add(elements, etLine, {{0, 0, 0, 10.5, 0, 0}}, 0xFFFF0000, 3);
        AddText(elements, "skip me");
        Add(elements, etRectangle, {{1, 1, 0, 2, 2, 0}});
        Add(elements, etPoint, {{0.25, -0.25, 0, 0, 0, 0}}, 0xFF00FF00, 1);
        Add(elements, etArc, {{1, 2, 0, 3, 10, 100}}, 0xFF0000FF, 2);
        const int deleted = Add(elements, etLine, {{5, 5, 5, 6, 6, 6}});
        elements[deleted].SetDeleted(true);
        Add(elements, etLine, {{7, 7, 7, 8, 8, 8}}, 0xFFFF0000, 9);
        settings.visible_layer[9] = false;
        Add(elements, etCircle, {{-1.5, 0, 2, 0.5, 0, 0}}, 0xFFFFFFFF, 2);
    }
    TElements elements;
    TSettings settings;
};

// Each written element gets one record, ending with the 0 group that starts the next. The layer
// value ends in LF and the other values in CR LF, zero is written .0, and colour group 62 comes
// last, with red as 1, green as 3, blue as 5 and white as 7.
const char kEntities[] =
    "LINE\r\n8\r\n3\n10\r\n.0\r\n20\r\n.0\r\n30\r\n.0\r\n11\r\n10.5\r\n21\r\n.0\r\n31\r\n.0\r\n62\r\n1\r\n0\n"
    "POINT\r\n8\r\n1\n10\r\n.25\r\n20\r\n-.25\r\n30\r\n.0\r\n62\r\n3\r\n0\n"
    "ARC\r\n8\r\n2\n10\r\n1.0\r\n20\r\n2.0\r\n30\r\n.0\r\n40\r\n3.0\r\n50\r\n10.0\r\n51\r\n100."
    "0\r\n62\r\n5\r\n0\n"
    "CIRCLE\r\n8\r\n2\n10\r\n-1.5\r\n20\r\n.0\r\n30\r\n2.0\r\n40\r\n.5\r\n62\r\n7\r\n0\n";

TEST(DxfWriter, WritesTheRecordsByteForByte) {
    Drawing d;
    EXPECT_EQ(WriteDxf(d.elements, d.settings), std::string(kHeader) + kEntities + kTrailer);
}

// With no elements the ENTITIES section is empty.
TEST(DxfWriter, AnEmptyDrawingIsHeaderThenTrailer) {
    TElements elements;
    TSettings settings;
    EXPECT_EQ(WriteDxf(elements, settings), std::string(kHeader) + kTrailer);
}

TEST(DxfWriter, HeaderNamesTheExportUnit) {
    // number_unit 0, 1 and 2 give INSUNITS 1, 5 and 4, which are inches, centimetres and
    // millimetres in the DXF unit codes; metric_machine gives 4 even with unit 0.
    const struct {
        int numberUnit;
        bool metricMachine;
        const char* insunits;
    } cases[] = {
        {0, false, "\n70\n1\n"}, {1, false, "\n70\n5\n"}, {2, false, "\n70\n4\n"}, {0, true, "\n70\n4\n"}};
    for (const auto& c : cases) {
        TElements elements;
        TSettings settings;
        settings.number_unit = c.numberUnit;
        settings.metric_machine = c.metricMachine;
        const std::string dxf = WriteDxf(elements, settings);
        EXPECT_NE(dxf.find(std::string("$INSUNITS") + c.insunits), std::string::npos) << c.numberUnit;
    }
}

// LibreCAD refuses a bare CR; every CR we write starts a CR LF pair.
TEST(DxfWriter, NeverWritesABareCarriageReturn) {
    Drawing d;
    const std::string dxf = WriteDxf(d.elements, d.settings);
    // Each CR must be followed by LF; for a CR as the last byte, dxf[i + 1] reads std::string's
    // terminating null and fails.
    for (std::size_t i = 0; i < dxf.size(); ++i)
        if (dxf[i] == '\r') {
            ASSERT_EQ(dxf[i + 1], '\n') << i;
        }
}

TEST(DxfColors, NumbersBothWays) {
    // Alpha 0 gives 0, while black, green and an unlisted colour all give 3, so 3 alone does not
    // decide a colour.
    const struct {
        TAlphaColor color;
        int number;
    } written[] = {{0x00000000, 0},  {0xFF000000, 3},  {0xFFFF0000, 1},  {0xFFFFFF00, 2},  {0xFF008080, 4},
                   {0xFF0000FF, 5},  {0xFFFF00FF, 6},  {0xFFFFFFFF, 7},  {0xFF808080, 8},  {0xFF800000, 9},
                   {0xFF808000, 10}, {0xFF00FFFF, 11}, {0xFF008000, 12}, {0xFF000080, 13}, {0xFF800080, 14},
                   {0xFFC0C0C0, 15}, {0xFF00FF00, 3},  {0xFF123456, 3}};
    for (const auto& c : written) EXPECT_EQ(DxfColorNumber(c.color), c.number) << std::hex << c.color;
    const TAlphaColor white = 0xFFFFFFFF, black = 0xFF000000;
    // Number 0 depends on the second argument: black against white, silver against black.
    EXPECT_EQ(DxfColorFromNumber(0, white), 0xFF000000u);
    EXPECT_EQ(DxfColorFromNumber(0, black), 0xFFC0C0C0u);
    // 16 with a white second argument gives white; 256 and negative numbers give green, the colour
    // read for 3.
    EXPECT_EQ(DxfColorFromNumber(16, white), 0xFFFFFFFFu);
    EXPECT_EQ(DxfColorFromNumber(3, white), 0xFF00FF00u);
    EXPECT_EQ(DxfColorFromNumber(256, white), 0xFF00FF00u);
    EXPECT_EQ(DxfColorFromNumber(-5, white), 0xFF00FF00u);
    // 0 and 3 are skipped because several colours write them.
    for (const auto& c : written)
        if (c.number != 0 && c.number != 3) {
            EXPECT_EQ(DxfColorFromNumber(c.number, white), c.color) << c.number;
        }
}

// Reads bytes into a fresh list with 0xFFFFFFFF as the third argument; settings come back through
// the reference.
TElements Read(std::string_view bytes, TSettings& settings) {
    TElements elements;
    ReadDxf(elements, settings, 0xFFFFFFFF, bytes);
    return elements;
}

// Guards against CR LF records of our own writer not loading back.
TEST(DxfReader, ReadsItsOwnFileBack) {
    Drawing d;
    TSettings settings;
    const TElements back = Read(WriteDxf(d.elements, d.settings), settings);
    // Only the line, point, arc and circle come back, and abort2 is set after this complete file.
    ASSERT_EQ(back.Count(), 4);
    EXPECT_TRUE(settings.abort2);
    const struct {
        int type, layer;
        TAlphaColor color;
        coordsx c;
    } expected[] = {
        {etLine, 3, 0xFFFF0000, {{0, 0, 0, 10.5, 0, 0}}},
        {etPoint, 1, 0xFF00FF00, {{0.25, -0.25, 0, 0, 0, 0}}},
        {etArc, 2, 0xFF0000FF, {{1, 2, 0, 3, 10, 100}}},
        {etArc, 2, 0xFFFFFFFF, {{-1.5, 0, 2, 0.5, 0, 360}}},  // a circle reads as a full arc
    };
    for (int i = 0; i < 4; ++i) {
        const TElement& e = back[i];
        EXPECT_EQ(e.Etype(), expected[i].type) << i;
        EXPECT_EQ(e.Layer(), expected[i].layer) << i;
        EXPECT_EQ(e.LineColor(), expected[i].color) << i;
        for (int k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(e.GetCoord(k + 1), expected[i].c.c[k]) << i << " c" << k + 1;
    }
    EXPECT_EQ(back[1].linetype(), 0);  // points
    EXPECT_EQ(back[0].linetype(), 1);
    // max_x ends as the largest x read, the 10.5 at the end of the line.
    EXPECT_DOUBLE_EQ(settings.max_x, 10.5);
}

// Guards against the scanning loops running past the end of a truncated file or one without EOF.
TEST(DxfReader, EveryTruncationEnds) {
    Drawing d;
    const std::string dxf = WriteDxf(d.elements, d.settings);
    int previous = 0;
    // Every prefix, from empty to the full file, must finish reading; the count may only grow with
    // n and never passes 4.
    for (std::size_t n = 0; n <= dxf.size(); ++n) {
        TSettings settings;
        const int count = Read(std::string_view(dxf).substr(0, n), settings).Count();
        ASSERT_GE(count, previous) << n;
        ASSERT_LE(count, 4) << n;
        previous = count;
    }
    EXPECT_EQ(previous, 4);
    TSettings settings;
    // An entity cut off inside its groups is not made up from half its values.
    EXPECT_EQ(Read("LINE\n10\n1\n20\n2\n11\n5", settings).Count(), 0);
    EXPECT_EQ(Read("LINE\n10\n1\n20\n2\n11\n5\n0\n", settings).Count(), 1);
    // Without an EOF record abort2 stays clear, unlike the complete file in ReadsItsOwnFileBack.
    EXPECT_FALSE(settings.abort2);
}

TEST(DxfReader, PolylinesBecomeLines) {
    const auto polyline = [](const char* flags) {
        // The polyline's own 10 and 20 values, 99, do not become a point; three vertices at z 1, 2
        // and 3 give two lines, or three when the flags close the outline.
        return std::string("0\nPOLYLINE\n8\n2\n70\n") + flags +
               "\n10\n99\n20\n99\n0\nVERTEX\n10\n0\n20\n0\n30\n1\n0\nVERTEX\n10\n4\n20\n0\n30\n2\n0\n"
               "VERTEX\n10\n4\n20\n3\n30\n3\n0\nSEQEND\n0\nEOF\n";
    };
    // Flag bit 1 closes the outline: 1 and 9 add a line from the last vertex back to the first,
    // while 0 and 8 leave it open.
    const struct {
        const char* flags;
        int lines;
    } cases[] = {{"0", 2}, {"1", 3}, {"9", 3} /* closed 3D polyline */, {"8", 2}};
    for (const auto& c : cases) {
        TSettings settings;
        const TElements e = Read(polyline(c.flags), settings);
        ASSERT_EQ(e.Count(), c.lines) << c.flags;
        EXPECT_DOUBLE_EQ(e[0].GetCoord(3), 1);
        EXPECT_DOUBLE_EQ(e[0].GetCoord(4), 4);
        EXPECT_DOUBLE_EQ(e[1].GetCoord(6), 3);  // vertices keep their z
        if (c.lines == 3) {
            // The closing line runs from 4,3,3 back to 0,0,1.
            EXPECT_DOUBLE_EQ(e[2].GetCoord(1), 4);
            EXPECT_DOUBLE_EQ(e[2].GetCoord(5), 0);
            EXPECT_DOUBLE_EQ(e[2].GetCoord(6), 1);
        }
    }
}

TEST(DxfReader, ForgivingAboutValues) {
    TSettings settings;
    // Group codes may carry leading spaces, unknown groups such as X1 are skipped, values such as
    // " 2.5 " are trimmed, and layer names that are not numbers fall back to 1.
    const TElements e = Read(
        "  0\nSECTION\n  2\nENTITIES\n0\nLINE\n  8\nWALLS\n 6\nDASHED\nX1\nignored\n10\n1,5\n20\n 2.5 "
        "\n11\n3\n62\n256\n0\n"
        "ARC\n8\n0\n10\n1\n40\n2\n50\n45\n51\n45\n0\nPOINT\n8\n300\n10\n1e3\n0\nEOF\n",
        settings);
    ASSERT_EQ(e.Count(), 3);
    EXPECT_EQ(e[0].Layer(), 1);  // a layer name that is no number
    EXPECT_EQ(e[0].linetype(), 1);
    EXPECT_EQ(e[0].GetCoord(1), 0);  // a decimal comma is no number
    EXPECT_EQ(e[0].GetCoord(2), 2.5);
    // Colour 256 reads as green, as out-of-range numbers do in DxfColors.
    EXPECT_EQ(e[0].LineColor(), 0xFF00FF00u);
    // Layer 0 also reads as 1.
    EXPECT_EQ(e[1].Layer(), 1);
    EXPECT_EQ(e[1].GetCoord(5), 0);  // equal angles: a full circle
    EXPECT_EQ(e[1].GetCoord(6), 360);
    EXPECT_EQ(e[2].Layer(), 252);  // beyond 254
    EXPECT_EQ(e[2].GetCoord(1), 1000);
}

TEST(DxfReader, MergeKeepsWhatWasThere) {
    TElements elements;
    TSettings settings;
    Add(elements, etPoint, {{1, 1, 1, 0, 0, 0}});
    settings.merge_cad = true;
    // With merge_cad the line is appended after the point; without it, the earlier elements are
    // replaced.
    ReadDxf(elements, settings, 0xFFFFFFFF, "LINE\n10\n1\n0\nEOF\n");
    EXPECT_EQ(elements.Count(), 2);
    settings.merge_cad = false;
    ReadDxf(elements, settings, 0xFFFFFFFF, "LINE\n10\n1\n0\nEOF\n");
    EXPECT_EQ(elements.Count(), 1);
}

// World position of the point at `angle` on a stored arc, through its plane's orientation.
TDPoint World(const TElement& arc, const TSettings& s, double angle) {
    // A stored arc lies in its view's plane: x and y are on the circle and z is the plane offset,
    // then all three are mapped through the view's axis columns a, b and c.
    const double x = arc.GetCoord(1) + arc.GetCoord(4) * std::cos(angle / kDegPerRad);
    const double y = arc.GetCoord(2) + arc.GetCoord(4) * std::sin(angle / kDegPerRad);
    const double z = arc.GetCoord(3);
    const tdarcview& v = s.arc_view[static_cast<std::size_t>(arc.view())];
    return {x * v.ax + y * v.bx + z * v.cx, x * v.ay + y * v.by + z * v.cy, x * v.az + y * v.bz + z * v.cz};
}

// The same point from the DXF object coordinate system of the extrusion direction n.
TDPoint Ocs(const double n[3], double cx, double cy, double cz, double r, double angle) {
    // Follows the arbitrary axis rule of the DXF standard: when n is within 1/64 of the z axis in
    // x and y, the OCS x axis is world y cross n, otherwise world z cross n, and the OCS y axis is
    // n cross x.
    double ax[3];
    if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64)
        ax[0] = n[2], ax[1] = 0, ax[2] = -n[0];  // world y x n
    else
        ax[0] = -n[1], ax[1] = n[0], ax[2] = 0;  // world z x n
    const double ay[3] = {n[1] * ax[2] - n[2] * ax[1], n[2] * ax[0] - n[0] * ax[2],
                          n[0] * ax[1] - n[1] * ax[0]};
    const double x = cx + r * std::cos(angle / kDegPerRad), y = cy + r * std::sin(angle / kDegPerRad);
    return {x * ax[0] + y * ay[0] + cz * n[0], x * ax[1] + y * ay[1] + cz * n[1],
            x * ax[2] + y * ay[2] + cz * n[2]};
}

TEST(DxfReader, ExtrusionDirectionsPutArcsInTheirPlanes) {
    // Each extrusion direction is paired with the view its arc should land in: plus or minus z
    // gives 1, -y gives 2, +y gives 3, and plus or minus x gives 4.
    const struct {
        double n[3];
        int view;
    } cases[] = {{{0, 0, 1}, 1},  {{0, -1, 0}, 2}, {{0, 1, 0}, 3},
                 {{0, 0, -1}, 1}, {{1, 0, 0}, 4},  {{-1, 0, 0}, 4}};
    for (const auto& c : cases) {
        TSettings settings;
        // Clears views 2 to 4 so that the used flag shows the reader set the chosen view.
        for (int v = 2; v <= 4; ++v) settings.arc_view[static_cast<std::size_t>(v)] = tdarcview{};
        char dxf[256];
        std::snprintf(dxf, sizeof dxf,
                      "ARC\n10\n1\n20\n2\n30\n3\n40\n5\n50\n20\n51\n70\n210\n%g\n220\n%g\n230\n%g\n0\n",
                      c.n[0], c.n[1], c.n[2]);
        const TElements e = Read(dxf, settings);
        ASSERT_EQ(e.Count(), 1);
        EXPECT_EQ(e[0].view(), c.view) << c.n[0] << c.n[1] << c.n[2];
        EXPECT_TRUE(settings.arc_view[static_cast<std::size_t>(c.view)].used);
        // The arc runs counter-clockwise from its start: compare the start, the end and a point between.
        const double sweepStart = e[0].GetCoord(5), sweepEnd = e[0].GetCoord(6);
        // A negative z or x extrusion reverses the sweep in the stored view, so stored angles are
        // measured back from the end.
        const bool mirrored = c.n[2] < 0 || c.n[0] < 0;
        for (double t : {0.0, 0.5, 1.0}) {
            const double ocsAngle = 20 + 50 * t;
            // For t = 0.5 the OCS angle is 45, and the stored angle is sweepStart + 25, or
            // sweepEnd - 25 when mirrored.
            const double storedAngle = mirrored ? sweepEnd - 50 * t : sweepStart + 50 * t;
            const TDPoint want = Ocs(c.n, 1, 2, 3, 5, ocsAngle);
            const TDPoint got = World(e[0], settings, storedAngle);
            EXPECT_NEAR(got.x, want.x, 1e-9) << c.view << " t=" << t;
            EXPECT_NEAR(got.y, want.y, 1e-9) << c.view << " t=" << t;
            EXPECT_NEAR(got.z, want.z, 1e-9) << c.view << " t=" << t;
        }
    }
}

}  // namespace
}  // namespace plandor
