/*
 * Exercises the element collection through the free helpers AddElement, RotateElement and
 * PlanarDistance, and through a TCadDraw that owns both the collection and the settings it writes
 * extents into. Most tests build elements with the Args helper and read them back by index and
 * coordinate slot 1 to 6. They therefore depend on AddElement returning the index it stored at, or
 * 0 when it rejects the input. Group operations act on what AddToGroup selected, so each group
 * test selects first and then shifts, rotates or deletes. Changes are reported through the
 * OnChange callback, which may be left empty.
 */
#include "cad/Elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cad/CadDraw.h"

namespace plandor {
namespace {

// Non-finite inputs used by the rejection loop and the PlanarDistance guard.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills only the fields the tests vary, with a fixed opaque line colour. The layer defaults to 1,
// which AddElement keeps as 1.
TElementArgs Args(int type, coordsx c, int layer = 1, int linetype = 0) {
    TElementArgs a;
    a.etype = type;
    a.lineColor = 0xFF112233;
    a.c = c;
    a.layer = layer;
    a.linetype = linetype;
    return a;
}

TEST(AddElement, ValidatesAndMendsWhatItStores) {
    TCadDraw cad;
    TElements& el = cad.Elements();
    // The first two adds return 0 and 1, so the return value is the index the element was stored
    // at.
    EXPECT_EQ(AddElement(el, Args(etLine, {0, 0, 0, 1, 1, 0})), 0);
    EXPECT_EQ(AddElement(el, Args(etLine, {0, 0, 0, 2, 2, 0})), 1);

    // A point beyond 1e9 is rejected; a z beyond it is stored as 0.
    EXPECT_EQ(AddElement(el, Args(etPoint, {2e9, 0, 0})), 0);
    // Count is still 2, so the 0 returned for the point at 2e9 signals rejection rather than an
    // index.
    EXPECT_EQ(el.Count(), 2);
    const int p = AddElement(el, Args(etPoint, {1, 2, 2e9}));
    EXPECT_EQ(el[p].GetCoord(3), 0);

    // An arc whose ends nearly coincide is a full circle.
    const int a = AddElement(el, Args(etArc, {0, 0, 0, 5, 30, 30.00005}));
    // The ends 30 and 30.00005 differ by 5e-5 degrees, and the stored arc becomes start 0, end
    // 360.
    EXPECT_EQ(el[a].GetCoord(5), 0);
    EXPECT_EQ(el[a].GetCoord(6), 360);

    struct LayerCase {
        int in, stored;
    };
    // Layers 0, 255 and -4 all fall back to 252, while 254 and 1 are kept. The accepted range seen
    // here therefore includes 1 and 254 but not 0 or 255.
    for (LayerCase c : {LayerCase{0, 252}, {255, 252}, {-4, 252}, {254, 254}, {1, 1}}) {
        const int i = AddElement(el, Args(etPoint, {0, 0, 0}, c.in));
        EXPECT_EQ(el[i].Layer(), c.stored) << c.in;
    }

    TElementArgs text = Args(etText, {3, 4, 0});
    text.text = "Seam";
    text.highlight = 2;
    text.view = -3;
    // On text, highlight 2 is stored as 0 and view -3 as 1.
    const int t = AddElement(el, text);
    EXPECT_EQ(el[t].text(), "Seam");
    EXPECT_EQ(el[t].Highlight(), 0);
    EXPECT_EQ(el[t].view(), 1);

    TElementArgs hl = Args(etLine, {0, 0, 0, 1, 0, 0});
    hl.highlight = 5;
    // A line keeps highlight 5, so the reset above depends on the element type or the value, not
    // on highlight as such.
    EXPECT_EQ(el[AddElement(el, hl)].Highlight(), 5);
}

TEST(AddElement, LineTypesTenAndTwentyAreStoredAsOneAndTwoOutsideTheExtents) {
    TCadDraw cad;
    TSettings& s = cad.CadSettings();
    // Linetype 20 is stored as 2, and max_x stays 0, so such a line does not widen the settings'
    // extents.
    const int i = AddElement(cad.Elements(), Args(etLine, {500, 600, 0, 700, 800, 0}, 1, 20));
    EXPECT_EQ(cad.Elements()[i].linetype(), 2);
    EXPECT_EQ(s.max_x, 0);
    const int j = AddElement(cad.Elements(), Args(etLine, {500, 600, 0, 700, 800, 0}, 1, 10));
    EXPECT_EQ(cad.Elements()[j].linetype(), 1);
    EXPECT_EQ(s.max_y, 0);
    // A linetype-0 line with the same coordinates does widen them, to its far corner at 700, 800.
    AddElement(cad.Elements(), Args(etLine, {500, 600, 0, 700, 800, 0}));
    EXPECT_EQ(s.max_x, 700);
    EXPECT_EQ(s.max_y, 800);
}

// Guards against non-finite values entering the collection, where angle loops and pixel
// conversions could hang or overflow.
TEST(AddElement, RejectsNonFiniteValuesInEverySlot) {
    // Eight types, six slots and three bad values give 144 fresh collections. Each add must return
    // 0 and leave Count at 0.
    for (int type : {etPoint, etLine, etArc, etCircle, etText, etRectangle, etCandle, etLeader}) {
        for (int slot = 0; slot < 6; ++slot) {
            for (double bad : {kNaN, kInf, -kInf}) {
                TElements el;
                // All other slots are finite, so the one bad slot is the only reason for a
                // rejection.
                coordsx c{1, 2, 3, 4, 5, 6};
                c.c[slot] = bad;
                EXPECT_EQ(AddElement(el, Args(type, c)), 0);
                EXPECT_EQ(el.Count(), 0) << type << " slot " << slot;
            }
        }
    }
}

TEST(Extents, WidenPerTypeAndClampToTenThousand) {
    TCadDraw cad;
    TSettings& s = cad.CadSettings();
    // An empty drawing leaves the box inverted: max -9000 and min 9000 on both axes.
    cad.SetExtents();
    EXPECT_EQ(s.max_x, -9000);
    EXPECT_EQ(s.min_x, 9000);
    EXPECT_EQ(s.max_y, -9000);
    EXPECT_EQ(s.min_y, 9000);

    cad.MakeArc(4, 0, 0, 0, 10, 0, 90);  // a circle-like arc is fine, but type 4 circles never widen:
    // This circle at (100,100) with radius 50 would reach 150, yet max_x stays 10, so etCircle
    // elements are not counted in the extents.
    AddElement(cad.Elements(), Args(etCircle, {100, 100, 0, 50}));
    cad.SetExtents();
    EXPECT_NEAR(s.max_x, 10, 1e-9);
    EXPECT_NEAR(s.max_y, 10, 1e-9);
    EXPECT_NEAR(s.min_x, 0, 1e-9);

    // More than 180 degrees: the bounding square of the full circle.
    cad.Elements().Clear();
    // Start 10 and end 200 sweep 190 degrees, so the box is the circle's full square, -10 to 10 on
    // both axes.
    cad.MakeArc(1, 0, 0, 0, 10, 10, 200);
    cad.SetExtents();
    EXPECT_DOUBLE_EQ(s.min_x, -10);
    EXPECT_DOUBLE_EQ(s.max_y, 10);
    EXPECT_DOUBLE_EQ(s.min_y, -10);
    // Up to 180 degrees: only the two end points.
    cad.Elements().Clear();
    // Start 10 and end 100 sweep 90 degrees, and only the end points count. max_x is the start
    // point's 10·cos 10°, and min_x is the end's 10·cos 100°, about -1.74. max_y is 10·sin 100°,
    // about 9.85, not 10, even though 90° lies inside the sweep.
    cad.MakeArc(1, 0, 0, 0, 10, 10, 100);
    cad.SetExtents();
    EXPECT_NEAR(s.max_x, 10 * std::cos(10 / kDegPerRad), 1e-9);
    EXPECT_NEAR(s.max_y, 10 * std::sin(100 / kDegPerRad), 1e-9);
    EXPECT_NEAR(s.min_x, 10 * std::cos(100 / kDegPerRad), 1e-9);

    cad.Elements().Clear();
    // The box is clamped to ±10000, so x 50000 becomes 10000 and y -70000 becomes -10000.
    cad.MakePoint(50000, -70000, 0);
    cad.SetExtents();
    EXPECT_EQ(s.max_x, 10000);
    EXPECT_EQ(s.min_y, -10000);

    // Deleted elements and hidden layers do not count.
    cad.Elements().Clear();
    cad.MakePoint(1, 1, 0);
    cad.Elements()[cad.MakePoint(5, 5, 0)].SetDeleted(true);
    // Later Make calls take current_layer, so the point at 7,7 lands on layer 9, which is then
    // hidden.
    cad.CadSettings().current_layer = 9;
    cad.MakePoint(7, 7, 0);
    s.visible_layer[9] = false;
    // With the deleted point and the hidden layer skipped, only (1,1) remains, so max and min are
    // both 1.
    cad.DoMaxMin();
    EXPECT_EQ(s.max_x, 1);
    EXPECT_EQ(s.min_x, 1);
}

TEST(Elements, MakeMethodsUseTheCurrentAttributes) {
    TCadDraw cad;
    TSettings& s = cad.CadSettings();
    s.CurrentColor = 0xFF0000FF;
    s.current_layer = 4;
    s.current_linetype = 3;
    s.current_view = 2;
    const TElements& el = cad.Elements();
    const int l = cad.MakeLineX({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(el[l].Etype(), etLine);
    EXPECT_EQ(el[l].LineColor(), 0xFF0000FFu);
    EXPECT_EQ(el[l].Layer(), 4);
    EXPECT_EQ(el[l].linetype(), 3);
    // current_view is 2, yet the line reads view 1 while the arc below reads 2.
    EXPECT_EQ(el[l].view(), 1);
    EXPECT_EQ(el[l].GetCoord(6), 6);
    const int a = cad.MakeArcX({{1, 1, 0}, 2, 10, 20});
    EXPECT_EQ(el[a].view(), 2);
    EXPECT_EQ(el[a].GetCoord(4), 2);
    // The fill colour comes first and the line colour second. The last two numbers land in slots 4
    // and 5.
    const int r = cad.MakeRectangle(0xFF00FF00, 0xFF000000, 5, 6, 7, 8);
    EXPECT_EQ(el[r].Etype(), etRectangle);
    EXPECT_EQ(el[r].FillColor(), 0xFF00FF00u);
    EXPECT_EQ(el[r].LineColor(), 0xFF000000u);
    EXPECT_EQ(el[r].GetCoord(4), 7);
    EXPECT_EQ(el[r].GetCoord(5), 8);
    const int t = cad.MakeText("A", 3, 4);
    EXPECT_EQ(el[t].text(), "A");
    EXPECT_EQ(el[cad.MakePointX({9, 8, 7})].GetCoord(3), 7);
    // Out-of-range coordinate indices read 0 and ignore writes.
    TElement e = el[l];
    // Valid coordinate slots are 1 to 6, so 0 and 7 fall outside.
    e.SetCoord(0, 99);
    e.SetCoord(7, 99);
    EXPECT_EQ(e.GetCoord(0), 0);
    EXPECT_EQ(e.GetCoord(7), 0);
}

TEST(Elements, AssignCopiesContentAndKeepsTheOwner) {
    TCadDraw a, b;
    a.MakeLine(0, 0, 0, 1, 1, 0);
    a.Elements()[0].SetTag(77);
    a.Elements().Tag = 5;
    // SetElements copies the items and the collection's Tag, but the copy keeps pointing its
    // extents at b's own settings.
    b.SetElements(a.Elements());
    ASSERT_EQ(b.Elements().Count(), 1);
    EXPECT_EQ(b.Elements()[0].Tag(), 77);
    EXPECT_EQ(b.Elements().Tag, 5);
    EXPECT_EQ(b.Elements().ExtentSettings(), &b.CadSettings());

    TElementChain c1, c2;
    c1.Add().SetEtype(etLine);
    c1.ChainStartPoint = {1, 2, 3};
    c1.ChainEndPoint = {4, 5, 6};
    // Assign copies the chain's start and end points along with its items.
    c2.Assign(c1);
    EXPECT_EQ(c2.Count(), 1);
    EXPECT_EQ(c2.ChainEndPoint.y, 5);
    EXPECT_EQ(c2.ChainStartPoint.z, 3);
}

// The collection reports what a view must show again: the items whose highlight changed, or
// that items went away; a collection nobody watches works the same.
TEST(Elements, ChangesAreReported) {
    TElements el;
    AddElement(el, Args(etLine, {0, 0, 0, 1, 1, 0}));
    AddElement(el, Args(etLine, {0, 0, 0, 2, 2, 0}));
    struct Seen {
        const TElement* first;
        std::size_t count;
        bool removed;
    };
    std::vector<Seen> seen;
    // Each report gives a contiguous run of items, recorded here as its first address and size,
    // plus a Removed flag.
    el.OnChange = [&](const TElementsChange& c) {
        seen.push_back({c.Items.empty() ? nullptr : c.Items.data(), c.Items.size(), c.Removed});
    };
    el.AddToGroup(1);
    ASSERT_EQ(seen.size(), 1u);
    // The one report points at the stored element itself, not at a copy.
    EXPECT_EQ(seen[0].first, &el[1]);
    EXPECT_EQ(seen[0].count, 1u);
    EXPECT_FALSE(seen[0].removed);
    el.AddToGroup(0);  // every item, one report
    el.ClearGroup();
    ASSERT_EQ(seen.size(), 3u);
    // Selecting all and clearing the group each produce one report covering both items.
    EXPECT_EQ(seen[1].count, 2u);
    EXPECT_EQ(seen[2].count, 2u);
    el.AddToGroup(1);
    // DeleteGroup sends the fifth report, with Removed set and no items.
    el.DeleteGroup();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[4].removed);
    EXPECT_EQ(seen[4].count, 0u);
    el.SoftDelete(0);  // a bare deletion shows only at the next redraw
    EXPECT_EQ(seen.size(), 5u);

    el.OnChange = nullptr;
    el.AddToGroup(0);
    el.DeleteGroup();
    // Without a callback the same calls still run, and Count stays 2, so DeleteGroup marks items
    // deleted instead of erasing them.
    EXPECT_EQ(el.Count(), 2);
}

TEST(Elements, InsertFindAndDelete) {
    TElements el;
    el.Add().SetTag(1);
    el.Add().SetTag(3);
    // Insert(1) places a new item between the two and returns it. An index past the end, such as
    // 9, returns null.
    TElement* mid = el.Insert(1);
    ASSERT_NE(mid, nullptr);
    mid->SetTag(2);
    EXPECT_EQ(el.Insert(9), nullptr);
    EXPECT_EQ(el[1].Tag(), 2);
    // The ID is taken before Delete(0) shifts the indices, and FindItemID still finds the same
    // item, now at index 1.
    const int id = el[2].ID();
    el.Delete(0);
    ASSERT_NE(el.FindItemID(id), nullptr);
    EXPECT_EQ(el.FindItemID(id)->Tag(), 3);
    EXPECT_EQ(el.FindItemID(12345), nullptr);
    // Two items remain, so index 2 and index -1 are both out of range.
    EXPECT_EQ(el.GetElement(2), nullptr);
    EXPECT_EQ(el.GetElement(-1), nullptr);
}

// Deletions are numbered: UndeleteLast restores what the most recent deletion removed.
TEST(Elements, UndeleteLastRestoresTheMostRecentDeletion) {
    TCadDraw cad;
    for (int i = 0; i < 4; ++i) cad.MakePoint(i, 0, 0);
    TElements& el = cad.Elements();
    // SoftDelete(0) is one deletion. The DeleteGroup below marks both group members under a
    // second, higher number.
    el.SoftDelete(0);
    el.AddToGroup(2);
    el.AddToGroup(3);
    el.DeleteGroup();
    EXPECT_TRUE(el[2].Deleted() && el[3].Deleted());
    // Only the most recent deletion, points 2 and 3, is restored. Point 0 stays deleted until the
    // next call.
    el.UndeleteLast();
    EXPECT_FALSE(el[2].Deleted() || el[3].Deleted());
    EXPECT_TRUE(el[0].Deleted());
    el.UndeleteLast();
    EXPECT_FALSE(el[0].Deleted());
    el.UndeleteLast();  // nothing left: no effect
    EXPECT_EQ(el.HighestDeleteNumber(), 0);

    el.SoftDelete(1);
    el.SoftDelete(2);
    // ClearDeleted erases points 1 and 2. Points 0 and 3 remain, so index 1 now holds the point
    // with x = 3.
    el.ClearDeleted();
    EXPECT_EQ(el.Count(), 2);
    EXPECT_EQ(el[1].GetCoord(1), 3);
    el.UndeleteLast();  // the numbered items are gone: nothing to restore, no crash
    EXPECT_EQ(el.Count(), 2);
}

TEST(DeleteDuplicates, LinesReversedAndLayerRules) {
    struct Case {
        bool ignoreLayer;
        int secondLayer;
        int survivors;
    };
    // The same layer merges to one line, another layer keeps both, and ignoreLayer merges across
    // layers.
    for (Case c : {Case{false, 1, 1}, Case{false, 2, 2}, Case{true, 2, 1}}) {
        TElements el;
        AddElement(el, Args(etLine, {0, 0, 0, 10, 5, 0}, 1));
        // This line is reversed and its ends are off by 0.0004 and 0.0005, yet it still matches
        // the first. So direction is ignored and the tolerance is at least 0.0005.
        AddElement(el, Args(etLine, {10.0004, 5, 0, 0, -0.0005, 0}, c.secondLayer));
        el.DeleteDuplicates(c.ignoreLayer);
        EXPECT_EQ(el.Count(), c.survivors) << c.ignoreLayer << " " << c.secondLayer;
    }
}

TEST(DeleteDuplicates, ComparesOnlyPointsLinesAndArcsOfTheSameType) {
    TElements el;
    AddElement(el, Args(etPoint, {1, 1, 0}));
    AddElement(el, Args(etPoint, {1, 1, 0.0006}));  // z differs beyond the tolerance
    AddElement(el, Args(etArc, {1, 1, 0, 2, 10, 50}));
    // End angles 50 and 50.0004 are within the tolerance, so one of the two arcs is removed.
    AddElement(el, Args(etArc, {1, 1, 0, 2, 10, 50.0004}));
    AddElement(el, Args(etCircle, {1, 1, 0, 2}));
    // Two identical circles are both kept, because circles are not compared.
    AddElement(el, Args(etCircle, {1, 1, 0, 2}));
    AddElement(el, Args(etLine, {1, 1, 0, 1, 1, 0}));  // same numbers as the point, other type
    el.DeleteDuplicates(true);
    // Seven elements were added and one arc removed. The first circle therefore shifts to index 3.
    ASSERT_EQ(el.Count(), 6);
    EXPECT_EQ(el[2].Etype(), etArc);
    EXPECT_EQ(el[3].Etype(), etCircle);
}

TEST(Groups, AddToGroupSelectsAllWithIndexZeroAndIgnoresOutOfRange) {
    TCadDraw cad;
    for (int i = 0; i < 3; ++i) cad.MakePoint(i, 0, 0);
    TElements& el = cad.Elements();
    el[1].SetDeleted(true);
    // Index 3 equals Count and -1 is negative, and both are ignored without selecting anything.
    el.AddToGroup(3);
    el.AddToGroup(-1);
    for (const TElement& e : el.Items()) EXPECT_EQ(e.Highlight(), 0);
    el.AddToGroup(0);
    EXPECT_EQ(el[0].Highlight(), hlGroup);
    EXPECT_EQ(el[1].Highlight(), 0);  // deleted items are not selected
    EXPECT_EQ(el[2].Highlight(), hlGroup);
    el.ClearGroup();
    EXPECT_EQ(el[2].Highlight(), 0);
}

TEST(Groups, RotateGroupMakesCopiesAtMultiplesOfTheAngle) {
    TCadDraw cad;
    cad.MakeLine(1, 0, 0, 2, 0, 0);
    cad.MakeArc(1, 3, 0, 0, 1, 10, 20);
    TElements& el = cad.Elements();
    el.AddToGroup(0);
    // Count 3, not kept, 150° about the origin: the copies sit at 150, 300 and 450 ≡ 90, giving 2
    // + 3·2 = 8 items. Copies are grouped per member, with the lines at 2 to 4 and the arcs at 5
    // to 7.
    el.RotateGroup(3, false, 150, 0, 0);
    ASSERT_EQ(el.Count(), 8);
    const double expected[] = {150, 300, 90};
    for (int k = 0; k < 3; ++k) {
        const TElement& line = el[2 + k];
        EXPECT_EQ(line.Highlight(), hlNewCopy);
        EXPECT_NEAR(line.GetCoord(1), std::cos(expected[k] / kDegPerRad), 1e-6) << k;
        EXPECT_NEAR(line.GetCoord(2), std::sin(expected[k] / kDegPerRad), 1e-6) << k;
        EXPECT_NEAR(line.GetCoord(4), 2 * std::cos(expected[k] / kDegPerRad), 1e-6) << k;
        const TElement& arc = el[5 + k];
        EXPECT_NEAR(arc.GetCoord(1), 3 * std::cos(expected[k] / kDegPerRad), 1e-6) << k;
        // An arc copy's start angle grows by the step, so the first is 10 + 150 = 160.
        EXPECT_NEAR(arc.GetCoord(5), 10 + expected[k], 1e-9) << k;
    }
    // Not kept: the originals are erased, no longer in the group.
    EXPECT_TRUE(el[0].Deleted());
    EXPECT_EQ(el[0].Highlight(), 0);
    EXPECT_TRUE(el[1].Deleted());
}

TEST(Groups, RotateGroupArcAnglesWrapAndCountZeroMeansOne) {
    TCadDraw cad;
    cad.MakeArc(1, 0, 0, 0, 1, 300, 350);
    TElements& el = cad.Elements();
    el.AddToGroup(0);
    // Count 0 acts as 1, and keep leaves the original in place. Start 300 + 100 = 400 wraps to 40,
    // and end 350 + 100 = 450 wraps to 90.
    el.RotateGroup(0, true, 100, 0, 0);
    ASSERT_EQ(el.Count(), 2);
    EXPECT_DOUBLE_EQ(el[1].GetCoord(5), 40);
    EXPECT_DOUBLE_EQ(el[1].GetCoord(6), 90);
    EXPECT_FALSE(el[0].Deleted());
    el.RotateGroup(2, true, 0, 0, 0);  // angle 0: nothing
    EXPECT_EQ(el.Count(), 2);
}

TEST(Groups, ShiftGroupCopiesPointsLinesAndArcs) {
    TCadDraw cad;
    cad.CadSettings().current_linetype = 3;
    cad.MakePoint(0, 0, 0);
    cad.MakeLine(0, 0, 0, 1, 1, 1);
    cad.MakeText("T", 0, 0);
    TElements& el = cad.Elements();
    el.AddToGroup(0);
    // Two steps of (1,2,3). Text is not copied, so 3 + 2·2 = 7 items.
    el.ShiftGroup(2, false, 1, 2, 3);
    ASSERT_EQ(el.Count(), 7);
    // k outer, members inner: point+1, line+1, point+2, line+2.
    EXPECT_EQ(el[3].Etype(), etPoint);
    EXPECT_EQ(el[3].linetype(), 0);
    // After the first step the line's end x is 1 + 1 = 2 and its end z is 1 + 3 = 4.
    EXPECT_EQ(el[4].GetCoord(4), 2);
    EXPECT_EQ(el[4].GetCoord(6), 4);
    EXPECT_EQ(el[4].linetype(), 3);
    // After the second step the point's z is 0 + 2·3 = 6, and the line's end y is 1 + 2·2 = 5.
    EXPECT_EQ(el[5].GetCoord(3), 6);
    EXPECT_EQ(el[6].GetCoord(5), 5);
    EXPECT_EQ(el[6].Highlight(), hlNewCopy);
    // The originals are deleted but keep their group highlight, whereas RotateGroup cleared it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(el[i].Deleted());
        EXPECT_EQ(el[i].Highlight(), hlGroup);
    }
    el.ShiftGroup(0, true, 1, 1, 1);  // no members left, no count: nothing
    EXPECT_EQ(el.Count(), 7);
}

TEST(Elements, RotateElementInTheSideAndFrontPlanes) {
    TElements el;
    AddElement(el, Args(etPoint, {5, 1, 0}));
    RotateElement(el, 0, 2, 0, 0, 90);  // (x, z) = (5, 0) -> (0, 5)
    RotateElement(el, 0, 3, 0, 0, 90);  // (y, z) = (1, 0) -> (0, 1)
    // Each call adds a rotated copy and leaves the source alone. Plane 2 turns x and z, plane 3
    // turns y and z, and the third axis is unchanged.
    ASSERT_EQ(el.Count(), 3);
    EXPECT_NEAR(el[1].GetCoord(1), 0, 1e-6);
    EXPECT_NEAR(el[1].GetCoord(3), 5, 1e-6);
    EXPECT_EQ(el[1].GetCoord(2), 1);
    EXPECT_NEAR(el[2].GetCoord(2), 0, 1e-6);
    EXPECT_NEAR(el[2].GetCoord(3), 1, 1e-6);
    EXPECT_EQ(el[2].GetCoord(1), 5);
    AddElement(el, Args(etCircle, {0, 0, 0, 1}));
    RotateElement(el, 3, 1, 0, 0, 90);  // circles are not rotated
    EXPECT_EQ(el.Count(), 4);
}

TEST(Elements, NewOriginMovesEachTypeByItsOwnCoordinates) {
    TCadDraw cad;
    TElements& el = cad.Elements();
    AddElement(el, Args(etPoint, {10, 10, 10}));
    AddElement(el, Args(etLine, {10, 10, 10, 20, 20, 20}));
    AddElement(el, Args(etCircle, {10, 10, 10, 5}));
    AddElement(el, Args(etText, {10, 10, 10}));
    AddElement(el, Args(etLeader, {10, 10, 10, 10}));
    AddElement(el, Args(etPoint, {10, 10, 10}));
    el[5].SetDeleted(true);
    // The origin is subtracted: point z 10 - 3 = 7, line end y 20 - 2 = 18, line end z 20 - 3 =
    // 17.
    cad.NewOrigin(1, 2, 3);
    EXPECT_EQ(el[0].GetCoord(3), 7);
    EXPECT_EQ(el[1].GetCoord(5), 18);
    EXPECT_EQ(el[1].GetCoord(6), 17);
    EXPECT_EQ(el[2].GetCoord(1), 10);  // circles stay
    EXPECT_EQ(el[3].GetCoord(2), 8);
    EXPECT_EQ(el[3].GetCoord(3), 10);  // text moves in x and y only
    // The leader's slot 3 moves by x (10 - 1 = 9) and its slot 4 by y (10 - 2 = 8).
    EXPECT_EQ(el[4].GetCoord(3), 9);
    EXPECT_EQ(el[4].GetCoord(4), 8);
    EXPECT_EQ(el[5].GetCoord(1), 10);  // deleted: untouched
}

TEST(KernelMath, PlanarDistanceGuards) {
    EXPECT_DOUBLE_EQ(PlanarDistance(0, 0, 3, 4), 5);
    // A coordinate beyond 100000 in either direction returns 0. Coincident points and NaN also
    // return 0.
    EXPECT_EQ(PlanarDistance(0, 0, 100001, 0), 0);
    EXPECT_EQ(PlanarDistance(0, 0, 0, -100001), 0);
    EXPECT_EQ(PlanarDistance(1, 1, 1, 1), 0);
    EXPECT_EQ(PlanarDistance(kNaN, 0, 0, 0), 0);
}

}  // namespace
}  // namespace plandor
