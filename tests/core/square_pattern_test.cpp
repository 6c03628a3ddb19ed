#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/square/SquarePattern.h"

namespace plandor {
namespace {

struct TCase {
    const char* name;
    double d, w, l, h, xs, zs, tilt;
};

// The fold-back cases: centred, shifted, tilted both ways, shifted and tilted (the last one the
// reviewed case whose seam foot and chords came out wrong).
const TCase kCases[] = {
    {"centred", 10, 20, 16, 10, 0, 0, 0},         {"shifted", 10, 20, 16, 10, 2.5, -1.5, 0},
    {"tilted plus 30", 10, 20, 16, 10, 0, 0, 30}, {"tilted minus 30", 10, 20, 16, 10, 0, 0, -30},
    {"shifted+tilted", 10, 20, 20, 10, 0, 2, 30}, {"big top, shifted, tilted", 18, 20, 16, 6, -1, 1, -20},
};

void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.name;
}

TSquareInputs InputsOf(const TCase& c, int bends, bool half = false) {
    TSquareInputs in;
    in.topDiameter = c.d;
    in.width = c.w;
    in.length = c.l;
    in.height = c.h;
    in.xShift = c.xs;
    in.zShift = c.zs;
    in.tilt = c.tilt;
    in.bends = bends;
    in.halfPattern = half;
    return in;
}

struct TVec3 {
    double x, y, z;
};
TVec3 V(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}
TVec3 Sub(const TVec3& a, const TVec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dot(const TVec3& a, const TVec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
TVec3 Cross(const TVec3& a, const TVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dist(const TPoint3D& a, const TPoint3D& b) {
    const TVec3 d = Sub(V(a), V(b));
    return std::sqrt(Dot(d, d));
}
double TriArea(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
    const TVec3 n = Cross(Sub(V(b), V(a)), Sub(V(c), V(a)));
    return std::sqrt(Dot(n, n)) / 2;
}

// The transition's surface in 3D: a fan triangle between consecutive top points of one corner,
// the side face (a plane trapezoid) between twin points.
double SurfaceArea(const TSquareTable& t) {
    double area = 0;
    for (int k = 0; k < t.Count(); ++k) {
        if (t.FirstOfTwins(k))
            area += TriArea(t[k].top, t[k].corner, t[k + 1].corner) +
                    TriArea(t[k].top, t[k + 1].corner, t[k + 1].top);
        else
            area += TriArea(t[k].corner, t[k].top, t[k + 1].top);
    }
    return area;
}

// The seam in 3D: from the middle of the +X side's twin chord square to that side (which runs along Z).
double SeamLength(const TSquareTable& t) {
    const double mx = (t[0].top.x + t[1].top.x) / 2.0, my = (t[0].top.y + t[1].top.y) / 2.0;
    return std::hypot(mx - t[0].corner.x, my);
}

double Length(const TPatternStroke& s) {
    return std::hypot(s.line.x2 - s.line.x1, s.line.y2 - s.line.y1);
}

// Area enclosed by a closed chain of lines (shoelace).
double EnclosedArea(const std::vector<TPatternStroke>& chain) {
    double twice = 0;
    for (const TPatternStroke& s : chain) twice += s.line.x1 * s.line.y2 - s.line.x2 * s.line.y1;
    return std::fabs(twice) / 2;
}

void ExpectSamePoint(double x1, double y1, double x2, double y2, const std::string& where) {
    EXPECT_NEAR(x1, x2, 1e-9 * (1 + std::fabs(x1))) << where;
    EXPECT_NEAR(y1, y2, 1e-9 * (1 + std::fabs(y1))) << where;
}

class SquareFoldBack : public ::testing::TestWithParam<std::tuple<TCase, int>> {};

// A pattern is only good if it folds back into the part: every bend line and top chord has its
// true 3D length and sits where the outline says, the bottom edge is the rectangle's perimeter,
// both seams are the true seam, and the flat area is the surface's.
TEST_P(SquareFoldBack, FullPatternFoldsBackIntoThePart) {
    const auto [c, bends] = GetParam();
    const TSquareDevelopment dev = develop_square_pattern(InputsOf(c, bends));
    ASSERT_TRUE(dev) << dev.error.text;
    EXPECT_FALSE(dev.note);
    const TSquareTable& t = dev.table;
    const int n = 4 * bends;
    ASSERT_EQ(t.Count(), n);

    const std::vector<TPatternStroke> outline = dev.pattern.Part(PatternRole::Outline);
    const std::vector<TPatternStroke> bendLines = dev.pattern.Part(PatternRole::BendLine);
    // seam, half chord, n - 1 chords, half chord, seam, five bottom pieces
    ASSERT_EQ(outline.size(), size_t(n + 8));
    ASSERT_EQ(bendLines.size(), size_t(n));

    for (size_t i = 0; i < outline.size(); ++i) {
        const TPatternLine& a = outline[i].line;
        const TPatternLine& b = outline[(i + 1) % outline.size()].line;
        ExpectSamePoint(a.x2, a.y2, b.x1, b.y1, "outline joint " + std::to_string(i));
    }

    // Bend line i is entry i + 1 (entry 0 last), from its corner to its top point on the top edge.
    for (int i = 0; i < n; ++i) {
        const TPatternLine& bend = bendLines[size_t(i)].line;
        EXPECT_NEAR(Length(bendLines[size_t(i)]), t[i + 1].length, 1e-4)
            << "bend line of entry " << (i + 1) % n;
        const TPatternLine& edge = outline[size_t(i + 1)].line;  // the top edge piece ending at it
        ExpectSamePoint(bend.x2, bend.y2, edge.x2, edge.y2, "top of bend line " + std::to_string(i));
    }
    // Top chords between consecutive top points; the twin chord at the seam is cut in half.
    for (int k = 1; k < n; ++k)
        EXPECT_NEAR(Length(outline[size_t(k + 1)]), Dist(t[k].top, t[k + 1].top), 1e-4) << "chord " << k;
    EXPECT_NEAR(Length(outline[1]) + Length(outline[size_t(n + 1)]), Dist(t[0].top, t[1].top), 1e-4);

    // Both seams are the seam of the part.
    EXPECT_NEAR(Length(outline[0]), SeamLength(t), 1e-4);
    EXPECT_NEAR(Length(outline[size_t(n + 2)]), SeamLength(t), 1e-4);

    double bottom = 0;
    for (size_t i = size_t(n + 3); i < outline.size(); ++i) bottom += Length(outline[i]);
    EXPECT_NEAR(bottom, 2 * (c.w + c.l), 1e-4);
    // The +X side is cut by the seam into two pieces that add up to its length.
    EXPECT_NEAR(Length(outline[size_t(n + 3)]) + Length(outline.back()), c.l, 1e-4);

    const double surface = SurfaceArea(t);
    EXPECT_NEAR(EnclosedArea(outline), surface, 1e-5 * surface);
    EXPECT_NEAR(dev.area, surface, 1e-5 * surface);

    // The frame runs along the extents, which give Width X and Height Y.
    const std::vector<TPatternStroke> frame = dev.pattern.Part(PatternRole::Frame);
    ASSERT_EQ(frame.size(), 4u);
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const TPatternStroke& s : outline)
        for (auto [x, y] : {std::pair{s.line.x1, s.line.y1}, std::pair{s.line.x2, s.line.y2}}) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
    EXPECT_NEAR(dev.flatWidth, maxX - minX, 1e-6);
    EXPECT_NEAR(dev.flatHeight, maxY - minY, 1e-6);
    EXPECT_EQ(frame[0].line.x1, minX);
    EXPECT_EQ(frame[0].line.y1, minY);
}

INSTANTIATE_TEST_SUITE_P(SquareCases, SquareFoldBack,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(4, 10)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_B" +
                                                std::to_string(std::get<1>(info.param));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A centred, level top folds from the +X seam to the middle of the -X side in half a pattern.
TEST(SquareHalfPattern, EndsInTheMiddleOfTheMinusXSide) {
    for (int bends : {4, 10}) {
        const TCase c{"centred", 10, 20, 16, 10, 0, 0, 0};
        const TSquareDevelopment half = develop_square_pattern(InputsOf(c, bends, true));
        ASSERT_TRUE(half);
        EXPECT_TRUE(half.inputs.halfPattern);
        EXPECT_FALSE(half.note);
        const std::vector<TPatternStroke> outline = half.pattern.Part(PatternRole::Outline);
        const int n = 2 * bends;  // entries 1 .. 2B
        ASSERT_EQ(outline.size(), size_t(n + 6));
        ASSERT_EQ(half.pattern.Part(PatternRole::BendLine).size(), size_t(n));
        for (size_t i = 0; i < outline.size(); ++i) {
            const TPatternLine& a = outline[i].line;
            const TPatternLine& b = outline[(i + 1) % outline.size()].line;
            ExpectSamePoint(a.x2, a.y2, b.x1, b.y1, "outline joint " + std::to_string(i));
        }
        // closing seam, then the -X side's half, the +Z side and the +X side's half
        EXPECT_NEAR(Length(outline[size_t(n + 2)]), Length(outline[0]), 1e-9);
        EXPECT_NEAR(Length(outline[size_t(n + 3)]), c.l / 2, 1e-5);
        EXPECT_NEAR(Length(outline[size_t(n + 4)]), c.w, 1e-5);
        EXPECT_NEAR(Length(outline[size_t(n + 5)]), c.l / 2, 1e-5);

        const TSquareDevelopment full = develop_square_pattern(InputsOf(c, bends));
        EXPECT_NEAR(EnclosedArea(outline), EnclosedArea(full.pattern.Part(PatternRole::Outline)) / 2,
                    1e-5 * full.area);
        EXPECT_NEAR(half.area, full.area, 1e-9 * full.area);  // the area is always one whole transition
        EXPECT_LT(half.flatWidth, full.flatWidth);
    }
}

// Half a shifted or tilted transition is not half the part: the full pattern is developed and
// the status line says so.
TEST(SquareHalfPattern, ShiftedOrTiltedTopGivesTheFullPatternWithANote) {
    for (const TCase& c : kCases) {
        if (c.xs == 0 && c.zs == 0 && c.tilt == 0) continue;
        const TSquareDevelopment dev = develop_square_pattern(InputsOf(c, 4, true));
        ASSERT_TRUE(dev) << c.name;
        EXPECT_FALSE(dev.inputs.halfPattern) << c.name;
        EXPECT_EQ(dev.note.channel, TEngineMessage::Channel::StatusLine) << c.name;
        EXPECT_EQ(dev.pattern.Part(PatternRole::BendLine).size(), 16u) << c.name;
    }
}

TEST(SquarePattern, StopsWithTheMessagesOfTheLayout) {
    TSquareInputs in = InputsOf({"", 10, 20, 0.001, 10, 0, 0, 0}, 4);
    TSquareDevelopment dev = develop_square_pattern(in);
    EXPECT_FALSE(dev);
    EXPECT_EQ(dev.error.text, "Not Enough Dimensions");
    EXPECT_TRUE(dev.pattern.Empty());

    // Sizes and shifts beyond 1e5 in: the top points would lose their precision in the table's
    // floats (a top of 1e28 folds flat) or their true lengths overflow.
    for (const TCase& c : {TCase{"", 10, 3e38, 3e38, 3e38, 0, 0, 0}, TCase{"", 1e28, 20, 16, 10, 0, 0, 0},
                           TCase{"", 10, 20, 16, 10, 0, -1.001e5, 0}}) {
        dev = develop_square_pattern(InputsOf(c, 4));
        EXPECT_FALSE(dev);
        EXPECT_EQ(dev.error.text, "Calculated dimensions are too large");
    }
    EXPECT_TRUE(develop_square_pattern(InputsOf({"", 10, 1e5, 1e5, 10, 0, 0, 0}, 4)));

    // The record's length of 0 is the width: a square bottom.
    T3DCone cone;
    cone.square_top_dia = 10;
    cone.square_Bottom_width = 20;
    cone.square_height = 10;
    cone.Bends_Per_Corner = 0;
    dev = develop_square_pattern(cone, false);
    ASSERT_TRUE(dev) << dev.error.text;
    EXPECT_EQ(dev.inputs.length, 20);
    EXPECT_EQ(dev.inputs.bends, 4);
    EXPECT_NEAR(dev.table[0].corner.z, -10, 0);
}

// Extreme but legal sizes develop to finite figures or stop with a message; never NaN or inf.
TEST(SquarePattern, ExtremeInputsGiveFiniteFiguresOrAMessage) {
    const TCase extremes[] = {
        {"huge", 1e30, 1e30, 1e30, 1e30, 0, 0, 0},       {"tiny", 0.01, 0.01, 0.01, 0.01, 0, 0, 0},
        {"top outside", 10, 20, 16, 10, 80, -60, 30},    {"top wider than bottom", 60, 20, 16, 2, 0, 0, -30},
        {"tilted beyond 30", 10, 20, 16, 10, 0, 0, 170}, {"top at a corner", 0.01, 20, 16, 0.01, 10, 8, 0},
    };
    for (const TCase& c : extremes)
        for (int bends : {4, 10}) {
            const TSquareDevelopment dev = develop_square_pattern(InputsOf(c, bends));
            if (!dev) {
                EXPECT_EQ(dev.error.channel, TEngineMessage::Channel::MessageWindow) << c.name;
                continue;
            }
            EXPECT_TRUE(std::isfinite(dev.flatWidth) && std::isfinite(dev.flatHeight) &&
                        std::isfinite(dev.area))
                << c.name;
            for (const TPatternStroke& s : dev.pattern.Strokes())
                EXPECT_TRUE(std::isfinite(s.line.x1 + s.line.y1 + s.line.x2 + s.line.y2)) << c.name;
        }
}

}  // namespace
}  // namespace plandor
