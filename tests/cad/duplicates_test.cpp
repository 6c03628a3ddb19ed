/*
 * Checks TElements::DeleteDuplicates against a plain reference. PairwiseSurvivors copies the
 * items, lets each surviving item erase every later one it matches, and returns the tags left, in
 * order. FillRandom builds drawings whose coordinates sit near the 0.0005 tolerance, adds reversed
 * lines and stray huge or non-finite values, and tags each element with its draw index, so the two
 * survivor lists can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "cad/Elements.h"

namespace plandor {
namespace {

// The rule as written: for each i, walk every later j and free j at once when it duplicates i.
std::vector<std::int64_t> PairwiseSurvivors(const TElements& source, bool ignoreLayer) {
    std::vector<TElement> items(source.Items().begin(), source.Items().end());
    // A difference of exactly 0.0005 still matches; a NaN, or infinity minus infinity, makes the
    // comparison false, so such coordinates never match.
    auto eq = [](double a, double b) { return std::fabs(a - b) <= 0.0005; };
    auto dup = [&](const TElement& i, const TElement& j) {
        // Types must agree, and layers too unless ignoreLayer is set.
        if (i.Etype() != j.Etype() || (!ignoreLayer && i.Layer() != j.Layer())) return false;
        auto c = [](const TElement& e, int k) { return e.GetCoord(k); };
        switch (i.Etype()) {
            case etPoint:
                return eq(c(i, 1), c(j, 1)) && eq(c(i, 2), c(j, 2)) && eq(c(i, 3), c(j, 3));
            case etLine: {
                bool same = true, reversed = true;
                for (int k = 1; k <= 6; ++k) same = same && eq(c(i, k), c(j, k));
                // A reversed line matches when its end equals the other's start and its start
                // equals the other's end.
                for (int k = 1; k <= 3; ++k)
                    reversed = reversed && eq(c(i, k), c(j, k + 3)) && eq(c(i, k + 3), c(j, k));
                return same || reversed;
            }
            case etArc:
                for (int k = 1; k <= 6; ++k)
                    if (!eq(c(i, k), c(j, k))) return false;
                return true;
            // Circles and any other types are never treated as duplicates here.
            default:
                return false;
        }
    };
    // An erased j never becomes an i, so only survivors remove later items.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        std::size_t j = i + 1;
        while (j < items.size()) {
            if (dup(items[i], items[j]))
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }
    std::vector<std::int64_t> tags;
    for (const TElement& e : items) tags.push_back(e.Tag());
    return tags;
}

std::vector<std::int64_t> Tags(const TElements& el) {
    std::vector<std::int64_t> tags;
    for (const TElement& e : el.Items()) tags.push_back(e.Tag());
    return tags;
}

// Coordinates on a coarse grid, nudged by amounts around the tolerance so matches are decided
// at its edge; some far-off or non-finite values are written past AddElement's checks.
double Coordinate(std::mt19937& rng) {
    static const double kNudges[] = {0,       0,      0,           0.0004, -0.0004, 0.0005,
                                     -0.0005, 0.0006, -0.00049999, 0.0010, 0.0021};
    std::uniform_int_distribution<int> grid(-3, 3), nudge(0, std::size(kNudges) - 1);
    // Grid steps are 0.001 apart, from -0.003 to 0.003; for example, step 1 with nudge -0.0004
    // gives 0.0006.
    return grid(rng) * 0.001 + kNudges[nudge(rng)];
}

void FillRandom(TElements& el, std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> type(0, 9), layer(1, 3), odd(0, 40);
    for (int n = 0; n < count; ++n) {
        TElementArgs a;
        const int t = type(rng);
        // Draws 0 to 2 give points, 3 to 6 lines, 7 and 8 arcs, and 9 circles.
        a.etype = t < 3 ? etPoint : t < 7 ? etLine : t < 9 ? etArc : etCircle;
        a.layer = layer(rng);
        for (double& v : a.c.c) v = Coordinate(rng);
        if (a.etype == etArc) {
            // Arcs get a start angle near 10 and an end near 90, each nudged like the other
            // coordinates.
            a.c.c[4] = 10 + Coordinate(rng);
            a.c.c[5] = 90 + Coordinate(rng);
        }
        AddElement(el, a);
        if (el.Count() == 0) continue;
        TElement& e = el[el.Count() - 1];
        e.SetTag(n);
        // About 12 in 41 lines copy a random element's endpoints swapped, with the new start
        // shifted by a tenth of a nudge, when that element is a line.
        if (a.etype == etLine && odd(rng) < 12) {  // the same segment, reversed
            const TElement src = el[std::uniform_int_distribution<int>(0, el.Count() - 1)(rng)];
            if (src.Etype() == etLine)
                for (int k = 1; k <= 3; ++k) {
                    e.SetCoord(k, src.GetCoord(k + 3) + Coordinate(rng) * 0.1);
                    e.SetCoord(k + 3, src.GetCoord(k));
                }
        }
        // Values 0 to 3 out of 41 plant a NaN, 1e300, minus infinity, or a far-off pair, after
        // AddElement has run.
        const int o = odd(rng);
        if (o == 0) e.SetCoord(1, std::numeric_limits<double>::quiet_NaN());
        if (o == 1) e.SetCoord(2, 1e300);
        if (o == 2) e.SetCoord(4, -std::numeric_limits<double>::infinity());
        if (o == 3) {
            e.SetCoord(1, 4.5e12 + Coordinate(rng));
            e.SetCoord(2, -1e16);
        }
    }
}

TEST(DeleteDuplicates, MatchesThePairwiseRuleOnRandomDrawings) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        for (bool ignoreLayer : {false, true}) {
            std::mt19937 rng(seed);
            TElements el;
            FillRandom(el, rng, 400);
            const auto expected = PairwiseSurvivors(el, ignoreLayer);
            el.DeleteDuplicates(ignoreLayer);
            ASSERT_EQ(Tags(el), expected) << "seed " << seed << " ignoreLayer " << ignoreLayer;
            // Keeps the comparison from passing on drawings where nothing is removed.
            ASSERT_LT(expected.size(), 400u);  // the drawings do contain duplicates
        }
    }
}

// Matching within the tolerance is not transitive: only survivors remove later items.
TEST(DeleteDuplicates, OnlySurvivorsRemoveLaterItems) {
    TElements el;
    for (double x : {0.0, 0.0004, 0.0008, 0.0012}) {
        TElementArgs a;
        a.etype = etPoint;
        a.c = {x, 0, 0};
        AddElement(el, a);
        el[el.Count() - 1].SetTag(static_cast<std::int64_t>(x * 1e4));
    }
    el.DeleteDuplicates(false);
    // 0.0004 is within 0.0005 of 0 and goes; 0.0008 is not, and survives although it lies close to
    // the removed 0.0004; 0.0012 is within 0.0004 of 0.0008 and goes.
    EXPECT_EQ(Tags(el), (std::vector<std::int64_t>{0, 8}));
}

}  // namespace
}  // namespace plandor
