#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/square/SquareTable.h"

namespace plandor {
namespace {

TSquareInputs Inputs(double d, double w, double l, double h, double xs = 0, double zs = 0, double tilt = 0,
                     int bends = 4) {
    TSquareInputs in;
    in.topDiameter = d;
    in.width = w;
    in.length = l;
    in.height = h;
    in.xShift = xs;
    in.zShift = zs;
    in.tilt = tilt;
    in.bends = bends;
    return in;
}

double Rad(double deg) {
    return deg * std::numbers::pi / 180;
}

TEST(SquareInputs, RecordFieldsAreTakenAsTheTransitionIsMade) {
    T3DCone c;
    c.square_Bottom_width = 20;
    c.square_bottom_length = 0;
    c.square_top_dia = 10;
    c.square_height = 8;
    c.square_x_top_shift = 1.5f;
    c.square_y_top_shift = -2;
    c.Square_Top_Angle = 45;
    c.Bends_Per_Corner = 1;
    const TSquareInputs in = SquareInputs(c, true);
    EXPECT_EQ(in.length, 20);  // a length of 0 takes the width
    EXPECT_EQ(in.tilt, 30);
    EXPECT_EQ(in.bends, 4);
    EXPECT_EQ(in.zShift, -2);
    EXPECT_TRUE(in.halfPattern);
    EXPECT_TRUE(in.ShiftedOrTilted());

    // A bends count from a file or script is clamped to 4..10, never divides by zero.
    for (auto [given, used] :
         std::vector<std::pair<int, int>>{{-3, 4}, {0, 4}, {2, 4}, {7, 7}, {10, 10}, {99, 10}})
        EXPECT_EQ(ClampBendsPerCorner(given), used) << given;
}

TEST(SquareInputs, MissingOrTinySizesAreNotEnoughDimensions) {
    EXPECT_FALSE(CheckSquareInputs(Inputs(10, 20, 16, 8)));
    EXPECT_FALSE(CheckSquareInputs(Inputs(0.01, 0.01, 0.01, 0.01)));
    struct Bad {
        const char* what;
        TSquareInputs in;
    };
    const double nan = std::nan("");
    for (const Bad& b :
         {Bad{"no diameter", Inputs(0, 20, 16, 8)}, Bad{"tiny width", Inputs(10, 0.009, 16, 8)},
          Bad{"tiny length", Inputs(10, 20, 0.005, 8)}, Bad{"negative height", Inputs(10, 20, 16, -8)},
          Bad{"nan diameter", Inputs(nan, 20, 16, 8)}, Bad{"inf width", Inputs(10, INFINITY, 16, 8)},
          Bad{"nan shift", Inputs(10, 20, 16, 8, nan)}, Bad{"nan tilt", Inputs(10, 20, 16, 8, 0, 0, nan)}}) {
        const TEngineMessage m = CheckSquareInputs(b.in);
        EXPECT_EQ(m.channel, TEngineMessage::Channel::MessageWindow) << b.what;
        EXPECT_EQ(m.text, "Not Enough Dimensions") << b.what;
    }
    EXPECT_FALSE(SquareSizesGiven(Inputs(10, 20, 0, 0)));
    EXPECT_TRUE(SquareSizesGiven(Inputs(10, 20, 0, 0.001)));
}

// B = 4: twelve steps of 30°, the multiples of 90° doubled, 16 entries; entries 1..4 join corner
// A (+W/2, +L/2), 5..8 B, 9..12 C and 13..15 with 0 corner D.
TEST(SquareTable, FourBendsGiveSixteenEntriesInFourCornerFans) {
    const TSquareInputs in = Inputs(10, 20, 16, 8);
    const TSquareTable t = build_square_table(in);
    ASSERT_EQ(t.Count(), 16);
    const std::vector<double> angles{-0.01,  0.01,   30,  60,  89.99,  90.01,  120, 150,
                                     179.99, 180.01, 210, 240, 269.99, 270.01, 300, 330};
    const std::string corners = "DAAAABBBBCCCCDDD";
    for (int k = 0; k < 16; ++k) {
        const TSquarePoint& e = t.points[size_t(k)];
        EXPECT_EQ(e.index, k);
        EXPECT_NEAR(e.top.x, 5 * std::cos(Rad(angles[size_t(k)])), 1e-5) << k;
        EXPECT_NEAR(e.top.z, 5 * std::sin(Rad(angles[size_t(k)])), 1e-5) << k;
        EXPECT_EQ(e.top.y, -8) << k;
        EXPECT_EQ(t.CornerLetter(k), corners[size_t(k)]) << k;
        const float sx = corners[size_t(k)] == 'A' || corners[size_t(k)] == 'D' ? 10 : -10;
        const float sz = corners[size_t(k)] == 'A' || corners[size_t(k)] == 'B' ? 8 : -8;
        EXPECT_EQ(e.corner.x, sx) << k;
        EXPECT_EQ(e.corner.y, 0) << k;
        EXPECT_EQ(e.corner.z, sz) << k;
        const double dx = e.top.x - sx, dy = e.top.y, dz = e.top.z - sz;
        EXPECT_NEAR(e.length, std::sqrt(dx * dx + dy * dy + dz * dz), 1e-5) << k;
    }
    // The twin pairs straddle the multiples of 90°.
    for (int k : {0, 4, 8, 12}) {
        EXPECT_TRUE(t.FirstOfTwins(k)) << k;
        EXPECT_TRUE(t.SecondOfTwins(k + 1)) << k;
        EXPECT_NE(t.CornerLetter(k), t.CornerLetter(k + 1)) << k;
    }
    EXPECT_EQ(build_square_table(Inputs(10, 20, 16, 8, 0, 0, 0, 10)).Count(), 40);
}

// The top mates with a round duct: whatever the shift and tilt, every top point lies on the circle
// of diameter D about the top centre, in the top plane turned about Z by the tilt.
TEST(SquareTable, TiltedOrShiftedTopIsTheCircleOfItsDiameter) {
    for (double tilt : {30.0, -30.0, 12.5})
        for (int bends : {4, 10}) {
            const TSquareInputs in = Inputs(10, 20, 20, 10, 1.5, 2, tilt, bends);
            const TSquareTable t = build_square_table(in);
            const double nx = -std::sin(Rad(tilt)), ny = std::cos(Rad(tilt));
            for (const TSquarePoint& e : t.points) {
                const double dx = e.top.x - 1.5, dy = e.top.y + 10, dz = e.top.z - 2;
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 5, 1e-5) << tilt << " " << e.index;
                EXPECT_NEAR(dx * nx + dy * ny, 0, 1e-5) << tilt << " " << e.index;
            }
            // Twin points stay 0.02° apart in the top plane.
            EXPECT_NEAR(t[1].top.z - t[0].top.z, 10 * std::sin(Rad(0.01)), 1e-5);
        }
}

// Dihedral angle between the faces (K, before, V) and (K, V, after) from their normals, as a check
// independent of the projection the bend angle is measured by.
double DihedralByNormals(const TPoint3D& k, const TPoint3D& before, const TPoint3D& v,
                         const TPoint3D& after) {
    auto sub = [](const TPoint3D& a, const TPoint3D& b) {
        return std::vector<double>{double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
    };
    auto cross = [](const std::vector<double>& a, const std::vector<double>& b) {
        return std::vector<double>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                   a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](const std::vector<double>& a, const std::vector<double>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const auto n1 = cross(sub(before, k), sub(v, k));
    const auto n2 = cross(sub(v, k), sub(after, k));
    const double c = dot(n1, n2) / std::sqrt(dot(n1, n1) * dot(n2, n2));
    return 180 - std::acos(std::clamp(c, -1.0, 1.0)) * 180 / std::numbers::pi;
}

// Each bend angle is the true dihedral angle between the faces meeting at its bend line; at a
// twin pair one of them is the flat side face, whose far point is the other corner of the side.
TEST(SquareBendAngles, AreTheTrueDihedralAngles) {
    for (const TSquareInputs& in :
         {Inputs(10, 20, 16, 10), Inputs(10, 20, 16, 10, 2, -1.5), Inputs(8, 20, 14, 12, 0, 0, 30, 10),
          Inputs(12, 18, 20, 9, -2, 2, -30, 10)}) {
        const TSquareTable t = build_square_table(in);
        for (int k = 0; k < t.Count(); ++k) {
            const TPoint3D& before = t.SecondOfTwins(k) ? t[k - 1].corner : t[k - 1].top;
            const TPoint3D& after = t.FirstOfTwins(k) ? t[k + 1].corner : t[k + 1].top;
            EXPECT_NEAR(SquareBendAngle(t, k), DihedralByNormals(t[k].corner, before, t[k].top, after), 1e-3)
                << "tilt " << in.tilt << " entry " << k;
        }
    }
    // Reviewed case: entry 6 of D 10, W = L = 20, H 10, B 6 is 169.86°, where the neighbour two
    // entries away would give 158.40°.
    const TSquareTable t = build_square_table(Inputs(10, 20, 20, 10, 0, 0, 0, 6));
    EXPECT_NEAR(SquareBendAngle(t, 6), 169.86, 0.005);
    EXPECT_NEAR(SquareBendAngle(t, 7), 169.86, 0.005);  // its twin, by symmetry
}

// A sheet that is not bent at all (the top circle lying in the bottom's plane) lists 180 everywhere.
TEST(SquareBendAngles, FlatUnbentSheetIsOneHundredEighty) {
    for (int bends : {4, 10})
        for (const TSquareInputs& in :
             {Inputs(10, 20, 16, 0, 0, 0, 0, bends), Inputs(6, 20, 16, 0, 3, -2, 0, bends)}) {
            const TSquareTable t = build_square_table(in);
            for (int k = 0; k < t.Count(); ++k)
                EXPECT_NEAR(SquareBendAngle(t, k), 180, 1e-6) << bends << " " << k;
        }
}

}  // namespace
}  // namespace plandor
