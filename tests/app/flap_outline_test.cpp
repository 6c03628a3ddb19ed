// Overlap flaps are closed outlines a cutting program can follow: each flap is three red lines on
// the overlap layer running from one end of a side line round to its other end, its edge parallel
// to the side line and the half overlap away from it, in every pattern with flaps and on the sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calculate_fixture.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

using testing::CalcBench;

struct Seg {
    double x1, y1, x2, y2;
};

Seg SegOf(const TElement& e) {
    return {e.GetCoord(1), e.GetCoord(2), e.GetCoord(4), e.GetCoord(5)};
}

bool Same(double x1, double y1, double x2, double y2) {
    return std::hypot(x1 - x2, y1 - y2) < 1e-6;
}

bool Touch(const Seg& a, const Seg& b) {
    return Same(a.x1, a.y1, b.x1, b.y1) || Same(a.x1, a.y1, b.x2, b.y2) || Same(a.x2, a.y2, b.x1, b.y1) ||
           Same(a.x2, a.y2, b.x2, b.y2);
}

double DistanceToLine(double px, double py, const Seg& l) {
    return std::fabs((l.x2 - l.x1) * (py - l.y1) - (l.y2 - l.y1) * (px - l.x1)) /
           std::hypot(l.x2 - l.x1, l.y2 - l.y1);
}

// Counts the flaps among `flapLines` that close on a side line of `outline`, the half overlap `o`
// out; every flap line must belong to one. Failures name the flap.
int ClosedFlaps(const std::vector<TElement>& flapLines, const std::vector<TElement>& outline, double o) {
    std::vector<Seg> lines;
    for (const TElement& e : flapLines) lines.push_back(SegOf(e));
    std::vector<int> group(lines.size(), -1);
    int groups = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (group[i] >= 0) continue;
        group[i] = groups;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t j = 0; j < lines.size(); ++j)
                for (size_t k = 0; k < lines.size() && group[j] < 0; ++k)
                    if (group[k] == groups && Touch(lines[j], lines[k])) group[j] = groups, grew = true;
        }
        ++groups;
    }
    int closed = 0;
    for (int g = 0; g < groups; ++g) {
        std::vector<Seg> flap;
        for (size_t i = 0; i < lines.size(); ++i)
            if (group[i] == g) flap.push_back(lines[i]);
        // The ends of the chain: points that only one of its lines reaches.
        std::vector<std::pair<double, double>> ends;
        for (const Seg& s : flap)
            for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                int n = 0;
                for (const Seg& t : flap) n += Same(x, y, t.x1, t.y1) + Same(x, y, t.x2, t.y2);
                if (n == 1) ends.push_back({x, y});
            }
        if (flap.size() != 3 || ends.size() != 2) {
            ADD_FAILURE() << "flap " << g << ": " << flap.size() << " lines, " << ends.size() << " open ends";
            continue;
        }
        std::optional<Seg> side;
        for (const TElement& e : outline) {
            const Seg s = SegOf(e);
            if ((Same(s.x1, s.y1, ends[0].first, ends[0].second) && Same(s.x2, s.y2, ends[1].first, ends[1].second)) ||
                (Same(s.x2, s.y2, ends[0].first, ends[0].second) && Same(s.x1, s.y1, ends[1].first, ends[1].second)))
                side = s;
        }
        if (!side) {
            ADD_FAILURE() << "flap " << g << " does not close on a side line";
            continue;
        }
        // The edge is the line that touches neither end of the side line.
        for (const Seg& s : flap) {
            if (Same(s.x1, s.y1, ends[0].first, ends[0].second) || Same(s.x1, s.y1, ends[1].first, ends[1].second) ||
                Same(s.x2, s.y2, ends[0].first, ends[0].second) || Same(s.x2, s.y2, ends[1].first, ends[1].second))
                continue;
            EXPECT_NEAR(DistanceToLine(s.x1, s.y1, *side), o, 1e-5) << "flap " << g;
            EXPECT_NEAR(DistanceToLine(s.x2, s.y2, *side), o, 1e-5) << "flap " << g;
        }
        ++closed;
    }
    return closed;
}

TEST(FlapOutline, EveryPatternClosesBothFlapsOnItsSideLines) {
    using Fields = std::vector<std::pair<const char*, const char*>>;
    const struct {
        const char* name;
        Fields fields;
    } cases[] = {
        {"regular cone", {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}}},
        {"segment", {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"SegmentAngleEdit", "90"}}},
        {"wide cone", {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "40"}, {"ConeHeight", "5"}}},
        {"cylinder", {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "10"}, {"ConeHeight", "20"}}},
        {"cut cylinder",
         {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "10"}, {"ConeHeight", "20"}, {"ConeTopAngle", "30"}, {"BottomAngle", "-20"}}},
        {"modified cone", {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"ConeTopXShift", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcBench b;
        for (const auto& [field, text] : c.fields) b.Set(field, text);
        b.Set("Overlap", "1").Calc();
        const auto flaps = b.Flat(etLine, kOverlapLayer);
        ASSERT_EQ(flaps.size(), b.Flat(etLine, kOverlapLayer, kRed).size());
        EXPECT_EQ(ClosedFlaps(flaps, b.Flat(etLine, kOutlineLayer), 0.5), 2);
    }
}

TEST(FlapOutline, SheetPiecesCloseTheirFlapsOnTheOverlapLayer) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    // Clearances keep the flaps of neighbouring pieces apart.
    b.Set("Overlap", "1").Set("SheetWidth", "60").Set("SheetHeight", "100");
    b.Set("XClearenceEdit", "0.25").Set("YClearenceEdit", "0.25").Calc();
    const T3DCone& c = b.state.Cone;
    const int pieces = c.First_Sheet_Cones + c.Second_Sheet_Cones;
    ASSERT_GT(pieces, 0);
    const auto flaps = b.Sheet(etLine, kOverlapLayer, kRed);
    EXPECT_EQ(flaps.size(), b.Sheet(0, kOverlapLayer).size());
    EXPECT_EQ(ClosedFlaps(flaps, b.Sheet(etLine, kOutlineLayer, kGreen), 0.5), 2 * pieces);
}

}  // namespace
}  // namespace plandor
