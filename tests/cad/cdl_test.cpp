/*
 * Exercises the CDL text format from both sides: WriteCdl turns elements and view settings into
 * one keyword record per line, and ReadCdl parses such records back into elements and view
 * orientations. FieldValue extracts a numbered value from a record, and CdlColorCode and
 * CdlColorFromCode map colours to codes 0 to 15 and back. Drawings are built with the fixture
 * helpers Add and AddText, and writer output is compared as exact text. ReadsItsOwnFileBack chains
 * writer into reader to check that type, colour, layer, view and all six coordinates survive.
 */
#include "cad/Cdl.h"

#include <gtest/gtest.h>

#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::AddText;

// Marks views 2 to 4 unused so the writer emits only the VIEW record for view 1, keeping the
// expected output to one orientation line.
void OnlyTopView(TSettings& s) {
    for (int v = 2; v <= 4; ++v) s.arc_view[static_cast<std::size_t>(v)].used = false;
}

TEST(CdlWriter, WritesEveryRecordByteForByte) {
    TElements e;
    TSettings s;
    OnlyTopView(s);
    Add(e, etLine, {{0, 0, 0, 10.5, 0, 0}}, 0xFFFF0000, 2, 0);
    AddText(e, "no");
    Add(e, etRectangle, {{1, 1, 0, 2, 2, 0}});
    Add(e, etPoint, {{0.25, -0.25, 0, 0, 0, 0}}, 0xFF123456, 4, 3);
    Add(e, etArc, {{1, 2, 3, 4, 10, 20}}, 0xFFC0C0C0, 5, 22, 2);
    Add(e, etCircle, {{1, 2, 3, 4, 0, 0}}, 0xFF000000, 6, 1, 3);
    Add(e, etArrow, {{1, 2, 3, 4, 0, 0}}, 0xFFFFFFFF, 7, 0, 1);
    Add(e, etLeader, {{1, 2, 3, 4, 0, 0}}, 0xFF008000, 8, 0, 1);
    Add(e, etWitness, {{1, 2, 3, 4, 5, 6}}, 0xFF0000FF, 9, 0, 1);
    const int deleted = Add(e, etLine, {{1, 1, 1, 2, 2, 2}});
    e[deleted].SetDeleted(true);
    Add(e, etLine, {{1, 1, 1, 2, 2, 2}}, 0xFFFF0000, 10);
    s.visible_layer[10] = false;
    // The text, the rectangle, the deleted line and the line on hidden layer 10 write nothing.
    // Numbers drop a leading zero, so 0 becomes .0 and 0.25 becomes .25, and colours appear as
    // codes, such as red as 12. LEADER writes its second point first, and WITNESS writes
    // coordinates 1, 2, 4 and 5 only.
    EXPECT_EQ(WriteCdl(e, s),
              "VIEW   1,1,0,0,0,1,0,0,0,1\n"
              "LINE   .0,.0,.0,10.5,.0,.0,12,2,0,1\n"
              "POINT  .25,-.25,.0,10,4,3\n"
              "ARC    1.0,2.0,3.0,4.0,10.0,20.0,2,14,5,22,1\n"
              "CIRCLE 1.0,2.0,3.0,4.0,3,0,6,1,1\n"
              "ARROW  1.0,2.0,3.0,4.0,1,15,7\n"
              "LEADER  3.0,4.0,1.0,2.0,.1,0,1,1,8\n"
              "WITNESS  1.0,2.0,4.0,5.0,1,9,9\n");
}

TEST(CdlWriter, WritesEveryOrientationInUse) {
    TElements e;
    TSettings s;
    s.arc_view[3].used = false;
    // These values test number formatting in VIEW records: -0.0 is written as 0, 1e-20 keeps its
    // exponent, and 1/3 is cut to 15 significant digits, unlike the .0 style of element records.
    s.arc_view[4] = tdarcview{.ax = 0.5,
                              .ay = -0.0,
                              .az = 1e-20,
                              .bx = 0,
                              .by = 0,
                              .bz = 0,
                              .cx = 0,
                              .cy = 0,
                              .cz = 1.0 / 3,
                              .used = true};
    EXPECT_EQ(WriteCdl(e, s),
              "VIEW   1,1,0,0,0,1,0,0,0,1\n"
              "VIEW   2,1,0,0,0,0,-1,0,1,0\n"
              "VIEW   4,0.5,0,0,0,0,0,1e-20,0,0.333333333333333\n");
}

TEST(CdlFields, FieldValueRules) {
    // Each case names a record, a 1-based field number, whether IGES separators apply, and the
    // value FieldValue must return. D serves as an exponent letter, so 1.5D2 gives 150, while
    // anything unparsable, non-finite, out of range or in a record with too many commas gives 0.
    const struct {
        const char* line;
        int field;
        bool iges;
        double value;
    } cases[] = {
        {"LINE   1,2.5,3", 2, false, 2.5},
        {"LINE   1,2.5,3", 3, false, 3},  // the last field ends at the appended comma
        {"LINE   1,2.5,3", 4, false, 0},  // no such field
        {"LINE   1,2.5,3", 0, false, 0},
        {"LINE   1, 2 .5 ,3", 2, false, 2.5},  // spaces go
        {"LINE   1,1.5D2,3", 2, false, 150},
        {"LINE   1,-2D-1,3", 2, false, -0.2},
        {"LINE   1,xD2,3", 2, false, 0},
        {"LINE   1,1D999,3", 2, false, 0},  // not finite
        {"LINE   a,2", 1, false, 0},
        {"NOSPACE,7,8", 1, false, 0},  // keyword kept: field 1 is "NOSPACE,"
        {"NOSPACE,7,8", 2, false, 7},
        {"110,1.,2.;", 3, true, 2},
        {"110,1.,2.;", 1, true, 110},
        {"110,1.,2.;x;", 4, true, 0},  // only the first ";" separates
        {"V 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", 22, false, 22},
        {"V 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23", 1, false, 0},  // 23 commas
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FieldValue(c.line, c.field, c.iges), c.value) << c.line << " #" << c.field;
}

TEST(CdlColors, CodesBothWays) {
    // The index in this table is the CDL code: code 0 is black, code 12 red, code 15 white.
    const TAlphaColor colors[16] = {0xFF000000, 0xFF008000, 0xFF800000, 0xFF808000, 0xFFFFFF00, 0xFF008080,
                                    0xFF800080, 0xFF808080, 0xFF000080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,
                                    0xFFFF0000, 0xFFFF00FF, 0xFFC0C0C0, 0xFFFFFFFF};
    const TAlphaColor gray = 0xFF123456;
    for (int code = 0; code < 16; ++code) {
        EXPECT_EQ(CdlColorCode(colors[code]), code);
        EXPECT_EQ(CdlColorFromCode(code, gray), colors[code]) << code;
    }
    // A colour outside the table still gets a code; this lime green lands on 10, the code of pure
    // green.
    EXPECT_EQ(CdlColorCode(0xFF32CD32), 10);
    // When the code's colour equals the second argument, silver comes back instead, as for black
    // against black here and white against white below.
    EXPECT_EQ(CdlColorFromCode(0, 0xFF000000), 0xFFC0C0C0u);
    EXPECT_EQ(CdlColorFromCode(15, 0xFFFFFFFF), 0xFFC0C0C0u);
    // Codes above 15 give the colour of code 1, while negative codes give silver.
    EXPECT_EQ(CdlColorFromCode(16, gray), 0xFF008000u);
    EXPECT_EQ(CdlColorFromCode(99, gray), 0xFF008000u);
    EXPECT_EQ(CdlColorFromCode(-1, gray), 0xFFC0C0C0u);
}

// Reads text into a fresh element list with 0xFFFFFFFF as the third argument; the settings are
// updated in place so tests can inspect the views afterwards.
TElements Read(std::string_view text, TSettings& s) {
    TElements e;
    ReadCdl(e, s, 0xFFFFFFFF, text);
    return e;
}

TEST(CdlReader, KeywordsAreFoundInOrder) {
    TSettings s;
    const TElements e = Read(
        "LINETYPE 1,2,3,4,5,6,12,2,0\n"
        "SPLINE 1,2,3,4,5,6,12,2,0\n"
        "VLINE  1,2,3,4,5,6,99,12,3,2\n"
        "LINE   1,2,3,4,5,6,12,2,3,1\n"
        "ARC    1,2,3,4,10,20,9,4,5,22,1\n"
        "ARC    1,2,3,0,10,20,1,4,5,0,1\n"
        "VPOINT 7,8,9,3,12,6\n"
        "POINT  7,8,9,12,6\n"
        "ARROW  1,2,3,4,1,15,7\n"
        "junk\n",
        s);
    // Of the ten records only VLINE, LINE, the first ARC, VPOINT and POINT yield elements;
    // LINETYPE and SPLINE are not taken as LINE, and the zero-radius ARC, the ARROW and the junk
    // line are dropped.
    ASSERT_EQ(e.Count(), 5);
    EXPECT_EQ(e[0].Etype(), etLine);  // the VLINE: colour, layer and line type one field later
    EXPECT_EQ(e[0].LineColor(), 0xFFFF0000u);
    EXPECT_EQ(e[0].Layer(), 3);
    EXPECT_EQ(e[0].linetype(), 2);
    EXPECT_EQ(e[1].Layer(), 2);
    EXPECT_EQ(e[1].linetype(), 3);
    EXPECT_DOUBLE_EQ(e[1].GetCoord(6), 6);
    EXPECT_EQ(e[2].Etype(), etArc);
    EXPECT_EQ(e[2].view(), 1);  // view 9 is no plane
    EXPECT_EQ(e[2].LineColor(), 0xFFFFFF00u);
    EXPECT_EQ(e[2].linetype(), 22);
    EXPECT_DOUBLE_EQ(e[2].GetCoord(6), 20);
    // Both point records read alike: VPOINT's extra fourth field is skipped, so colour code 12
    // gives red, layer 6 follows, and points get line type 0.
    for (int i : {3, 4}) {
        EXPECT_EQ(e[i].Etype(), etPoint);
        EXPECT_EQ(e[i].LineColor(), 0xFFFF0000u);
        EXPECT_EQ(e[i].Layer(), 6);
        EXPECT_EQ(e[i].linetype(), 0);
        EXPECT_DOUBLE_EQ(e[i].GetCoord(3), 9);
    }
}

TEST(CdlReader, CirclesAreTurnedIntoTheirPlanes) {
    // view is the CIRCLE record's fifth field, x, y and z are where the centre 1,2,3 is stored,
    // and stored is the view it lands in. For example, view 3 swaps and negates axes to give
    // -1,3,2 in view 2, while view 7 falls back to view 1 unchanged.
    const struct {
        int view;
        double x, y, z;
        int stored;
    } cases[] = {{1, 1, 2, 3, 1}, {2, 1, -3, 2, 2}, {3, -1, 3, 2, 2}, {4, -1, 2, -3, 1}, {7, 1, 2, 3, 1}};
    for (const auto& c : cases) {
        TSettings s;
        const TElements e = Read("CIRCLE 1,2,3,4," + std::to_string(c.view) + ",12,2,0,1\n", s);
        ASSERT_EQ(e.Count(), 1);
        EXPECT_EQ(e[0].Etype(), etArc);
        EXPECT_EQ(e[0].view(), c.stored) << c.view;
        EXPECT_DOUBLE_EQ(e[0].GetCoord(1), c.x) << c.view;
        EXPECT_DOUBLE_EQ(e[0].GetCoord(2), c.y) << c.view;
        EXPECT_DOUBLE_EQ(e[0].GetCoord(3), c.z) << c.view;
        EXPECT_DOUBLE_EQ(e[0].GetCoord(5), 0);
        EXPECT_DOUBLE_EQ(e[0].GetCoord(6), 360);
    }
    TSettings s;
    EXPECT_EQ(
        Read("CIRCLE 1,2,3,0,1,12,2,0,1\nCIRCLE 1,2,3,4,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n",
             s)
            .Count(),
        0);  // zero radius, and a record with too many values reads as zeros
}

TEST(CdlReader, ViewRecordsSetTheOrientation) {
    TSettings s;
    // Resets all four slots so that each used flag afterwards shows that a VIEW record took
    // effect.
    for (int v = 1; v <= 4; ++v) s.arc_view[static_cast<std::size_t>(v)] = tdarcview{};
    // The nine values after the view number fill ax, bx, cx, then ay and onward to cz; VIEW 0 and
    // VIEW -3 are dropped.
    Read("VIEW   2,1,2,3,4,5,6,7,8,9\nVIEW   9,1,0,0,0,1,0,0,0,1\nVIEW   0,5,5,5,5,5,5,5,5,5\nVIEW   -3,5\n",
         s);
    const tdarcview& two = s.arc_view[2];
    EXPECT_TRUE(two.used);
    EXPECT_EQ(two.ax, 1);
    EXPECT_EQ(two.bx, 2);
    EXPECT_EQ(two.cx, 3);
    EXPECT_EQ(two.ay, 4);
    EXPECT_EQ(two.cz, 9);
    EXPECT_TRUE(s.arc_view[4].used);  // 9 is taken as 4
    EXPECT_EQ(s.arc_view[4].by, 1);
    EXPECT_FALSE(s.arc_view[1].used);  // views below 1 have no slot and are ignored
    EXPECT_FALSE(s.arc_view[3].used);
}

TEST(CdlReader, ReadsItsOwnFileBack) {
    TElements e;
    TSettings s;
    Add(e, etLine, {{0, 0, 0, 10.5, 0, 0}}, 0xFFFF0000, 2, 0);
    Add(e, etArc, {{1, 2, 3, 4, 10, 20}}, 0xFF808080, 5, 22, 2);
    Add(e, etPoint, {{0.25, -0.25, 1, 0, 0, 0}}, 0xFF0000FF, 4);
    TSettings back;
    // merge_cad makes the reader append to the point already in read, and the reader clears the
    // flag afterwards.
    back.merge_cad = true;
    TElements read;
    Add(read, etPoint, {{9, 9, 9, 0, 0, 0}});
    ReadCdl(read, back, 0xFFFFFFFF, WriteCdl(e, s));
    EXPECT_FALSE(back.merge_cad);
    ASSERT_EQ(read.Count(), 4);  // merged after the existing point
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i + 1].Etype(), e[i].Etype());
        EXPECT_EQ(read[i + 1].LineColor(), e[i].LineColor());
        EXPECT_EQ(read[i + 1].Layer(), e[i].Layer());
        EXPECT_EQ(read[i + 1].view(), e[i].view());
        for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(read[i + 1].GetCoord(k), e[i].GetCoord(k)) << i << k;
    }
    // Line type 22 on the arc also survives the round trip.
    EXPECT_EQ(read[2].linetype(), 22);
}

}  // namespace
}  // namespace plandor
