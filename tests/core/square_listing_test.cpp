#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/DimensionListing.h"
#include "core/square/SquarePattern.h"

namespace plandor {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TSquareTable Table(int bends, double w = 20, double l = 20) {
    TSquareInputs in;
    in.topDiameter = 10;
    in.width = w;
    in.length = l;
    in.height = 10;
    in.bends = bends;
    return build_square_table(in);
}

// B = 10: the header, then 40 numbered bend angles starting with the bend at 0° (entry 1) and
// ending with entry 0, then the true-length table.
TEST(SquareListing, TenBendsListFortyAnglesThenTheTrueLengths) {
    const TSquareTable t = Table(10);
    TDimensionListing out("Hopper 4", 0, TNumberFormat{});
    write_square_bend_angles(out, t);
    const std::vector<std::string> lines = Lines(out.Text());
    ASSERT_EQ(lines.size(), size_t(6 + 40 + 4 + 40));
    const std::vector<std::string> head{"Hopper 4",
                                        "Bend Angles For Square to Round",
                                        "Inches",
                                        "***************",
                                        "First Bend is at Zero Degrees",
                                        "(right side in top view of model, going counter-clockwise)"};
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(lines[size_t(5 + i)],
                  "(" + std::to_string(i) + ") Bend Angle=" + out.Num(SquareBendAngle(t, i % 40)));
    EXPECT_EQ(lines[46], "***************");
    EXPECT_EQ(lines[47], "True Lengths Of Bend Lines");
    EXPECT_EQ(lines[50].rfind("(1) Corner=A True Length=" + out.Len(t[1].length) + " Chord=", 0), 0u)
        << lines[50];
    EXPECT_EQ(lines[59].rfind("(10) Corner=A ", 0), 0u) << lines[59];
    EXPECT_EQ(lines[60].rfind("(11) Corner=B ", 0), 0u) << lines[60];
    EXPECT_EQ(lines[89].rfind("(40) Corner=D True Length=" + out.Len(t[0].length), 0), 0u) << lines[89];
}

// The reviewed twin-pair angle: entry 6 of D 10, W = L = 20, H 10, B 6 lists its true dihedral.
TEST(SquareListing, TwinPairListsTheTrueDihedral) {
    TDimensionListing out("x", 0, TNumberFormat{});
    write_square_bend_angles(out, Table(6));
    const std::vector<std::string> lines = Lines(out.Text());
    EXPECT_EQ(lines[11], "(6) Bend Angle=169.86");
    EXPECT_EQ(lines[12], "(7) Bend Angle=169.86");
}

// Lengths follow the unit system, angles do not; the chord is the one to the next top point.
TEST(SquareListing, LengthsInMillimetres) {
    const TSquareTable t = Table(4, 20, 16);
    TDimensionListing inches("x", 0, TNumberFormat{});
    TDimensionListing mm("x", 2, TNumberFormat{",", "."});
    write_square_bend_angles(inches, t);
    write_square_bend_angles(mm, t);
    const std::vector<std::string> a = Lines(inches.Text()), b = Lines(mm.Text());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(b[2], "Millimeters");
    // Entry 2 at 30° and entry 3 at 60° on a circle of radius 5: the chord is 2·5·sin 15°.
    const double chord = 10 * std::sin(15 * 3.14159265358979 / 180);
    EXPECT_EQ(a[6 + 16 + 4 + 1],
              "(2) Corner=A True Length=" + inches.Len(t[2].length) + " Chord=" + inches.Len(chord));
    EXPECT_EQ(b[6 + 16 + 4 + 1],
              "(2) Corner=A True Length=" + mm.Len(t[2].length) + " Chord=" + mm.Len(chord));
    EXPECT_NE(mm.Len(t[2].length).find(','), std::string::npos);
    std::string angle = b[7];
    for (char& ch : angle)
        if (ch == ',') ch = '.';
    EXPECT_EQ(angle, a[7]);
}

}  // namespace
}  // namespace plandor
