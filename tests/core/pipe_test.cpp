#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>

#include "cad/Angles.h"
#include "core/input/Units.h"
#include "core/pattern/DimensionListing.h"
#include "core/pipe/PipeIntersection.h"
#include "core/pipe/PipeModel.h"

namespace plandor {
namespace {

constexpr double kPi = std::numbers::pi;

T3DPipe Pipe(float D, float d, float e, float angle = 90) {
    T3DPipe p;
    p.Pipe_Big_OD = D;
    p.Pipe_Small_OD = d;
    p.Pipe_Offset = e;
    p.Pipe_Angle = angle;
    return p;
}

TVec3 operator+(const TVec3& a, const TVec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

double Radial(const TVec3& p) {  // distance from the main pipe's axis in the model frame
    return std::hypot(p.x, p.z);
}

// Every ordinate folds back onto the branch: the stretch-out is as wide as the branch's
// circumference, and each ordinate is the 3D length of its element from the free end (a circle
// square to the branch axis) to the first point where it meets the main pipe's surface.
TEST(PipeFoldBack, OrdinatesAreTheElementsFromFreeEndToMainPipe) {
    const struct {
        const char* name;
        float D, d, e, angle;  // display units
        int32_t units;
    } cases[] = {
        {"tee with offset", 12, 6, 1, 90, 0},
        {"centred tee", 12, 6, 0, 90, 0},
        {"negative offset", 12, 6, -2.5f, 90, 0},
        {"equal diameters", 12, 12, 0, 90, 0},
        {"lateral 45", 12, 6, 1, 45, 0},
        {"lateral 15 equal diameters", 10, 10, 0, 15, 0},
        {"lateral 60 offset to the side", 20, 4, -7.5f, 60, 0},
        {"millimetres", 304.8f, 152.4f, 25.4f, 45, 2},
        {"centimetres at the side limit", 30, 10, 10, 75, 1},
        {"tiny branch", 12, 0.01f, 5, 30, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const T3DPipe pipe = Pipe(ToInternal(k.D, k.units), ToInternal(k.d, k.units),
                                  ToInternal(k.e, k.units), k.angle);
        const TPipeDevelopment dev = DevelopPipe(pipe);
        ASSERT_TRUE(dev) << dev.error.text;
        const double Rm = pipe.Pipe_Big_OD / 2.0, r = pipe.Pipe_Small_OD / 2.0;

        ASSERT_EQ(dev.elements.size(), size_t(kPipeScreenDivisions + 1));
        const auto outline = dev.pattern.Part(PatternRole::Outline);
        ASSERT_EQ(outline.size(), size_t(kPipeScreenDivisions + 3));
        const TPatternLine freeEdge = outline[kPipeScreenDivisions + 1].line;
        EXPECT_NEAR(freeEdge.x2 - freeEdge.x1, kPi * pipe.Pipe_Small_OD, 1e-9);
        EXPECT_NEAR(dev.pipe.Flat_Width_X, kPi * pipe.Pipe_Small_OD, 1e-5);

        const TPipeBranch g(pipe.Pipe_Big_OD, pipe.Pipe_Small_OD, pipe.Pipe_Offset, pipe.Pipe_Angle);
        const TPipeRings rings = PipeRings(g, kPipeScreenDivisions);
        const TVec3 axis = (1 / Length(rings.freeEnd[0] - rings.cut[0])) * (rings.freeEnd[0] - rings.cut[0]);
        TVec3 centre;
        for (int i = 0; i < kPipeScreenDivisions; ++i) centre = TVec3{centre.x + rings.freeEnd[i].x / 40,
                                                                      centre.y + rings.freeEnd[i].y / 40,
                                                                      centre.z + rings.freeEnd[i].z / 40};
        for (int i = 0; i <= kPipeScreenDivisions; ++i) {
            SCOPED_TRACE(i);
            const TVec3 cut = rings.cut[i], end = rings.freeEnd[i];
            // The drawn ordinate (the curve's point i) is the element's length.
            const TPatternLine piece = outline[1 + std::min(i, kPipeScreenDivisions - 1)].line;
            const double drawn = i < kPipeScreenDivisions ? piece.y1 : piece.y2;
            EXPECT_NEAR(drawn, Length(end - cut), 1e-4);
            EXPECT_NEAR(Radial(cut), Rm, 1e-4);
            EXPECT_GE(cut.x, 0);  // on the side of the main pipe the branch leaves from
            // Every element runs along the branch axis, from a circle of radius r square to it.
            const TVec3 along = end - cut;
            EXPECT_NEAR(Length(Cross(along, axis)), 0, 1e-6 * (1 + Length(along)));
            EXPECT_NEAR(Dot(end - rings.freeEnd[0], axis), 0, 1e-9 * (1 + Rm));
            EXPECT_NEAR(Length(end - centre), r, 1e-6 * (1 + r));
            // The element meets the main pipe first at its cut: the piece up to it lies outside.
            for (double f : {0.0, 0.25, 0.5, 0.9, 0.999})
                EXPECT_GE(Radial(cut + f * along), Rm - 1e-9) << f;
            // Consecutive stations lie the stretch-out's step apart around the branch.
            if (i > 0) {
                const double chord = Length(end - rings.freeEnd[i - 1]);
                const double arc = 2 * r * std::asin(std::min(1.0, chord / (2 * r)));
                EXPECT_NEAR(arc, kPi * pipe.Pipe_Small_OD / kPipeScreenDivisions, 1e-6 * (1 + r));
            }
        }
    }
}

// The examples a fitter checks by hand, and the saddle of a centred tee repeating every half turn.
TEST(PipeStretchOut, HandCheckedOrdinates) {
    const TPipeDevelopment offset = DevelopPipe(Pipe(12, 6, 1));
    ASSERT_TRUE(offset);
    EXPECT_NEAR(offset.elements[0], 12 - std::sqrt(35.0), 1e-9);
    EXPECT_NEAR(offset.elements[0], 6.084, 5e-4);
    EXPECT_NEAR(offset.pipe.Flat_Width_X, 18.850, 5e-4);

    const TPipeDevelopment centred = DevelopPipe(Pipe(12, 6, 0));
    ASSERT_TRUE(centred);
    const auto& L = centred.elements;
    EXPECT_NEAR(L[0], 6, 1e-9);
    EXPECT_NEAR(L[20], 6, 1e-9);
    EXPECT_NEAR(L[10], 12 - std::sqrt(27.0), 1e-9);
    EXPECT_NEAR(L[30], 12 - std::sqrt(27.0), 1e-9);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(L[i], L[i + 20], 1e-12) << i;
    EXPECT_FLOAT_EQ(centred.pipe.Shortest_Element, 6);
    EXPECT_FLOAT_EQ(centred.pipe.Longest_Element, float(12 - std::sqrt(27.0)));
}

// A record with the angle at 90 (what an empty field reads as) gives the square tee's ordinates
// exactly, not one rounding of sin and cos away from them.
TEST(PipeStretchOut, SquareTeeIsExactlyThePlainSaddle) {
    for (const auto& [D, d, e] : {std::tuple{12.f, 6.f, 1.f}, {24.057f, 1.04856f, 11.50422f}, {7.f, 3.3f, -1.7f}}) {
        const TPipeDevelopment dev = DevelopPipe(Pipe(D, d, e));
        ASSERT_TRUE(dev);
        for (int i = 0; i <= kPipeScreenDivisions; ++i) {
            const double theta = 360.0 * i / kPipeScreenDivisions;
            const double z = double(e) - (double(d) / 2) * std::sin(DegToRad(theta));
            const double plain = (double(D) / 2 + d) - std::sqrt(std::max(0.0, (double(D) / 2) * (double(D) / 2) - z * z));
            EXPECT_EQ(dev.elements[i], plain) << i;
        }
    }
}

// At the side limit d/2 + |e| = D/2 the outermost element's radicand comes out a rounding below
// zero in single precision; the element then ends at the main pipe's side, not in NaN.
TEST(PipeStretchOut, SideLimitRadicandIsClamped) {
    const TPipeDevelopment dev = DevelopPipe(Pipe(24.057f, 1.04856f, 11.50422f));
    ASSERT_TRUE(dev) << dev.error.text;
    for (double L : dev.elements) EXPECT_TRUE(std::isfinite(L));
    EXPECT_TRUE(std::isfinite(dev.pipe.Flat_Area));
    EXPECT_NEAR(dev.elements[30], 24.057f / 2 + 1.04856f, 1e-3);  // the element grazing the side
}

// The full-size form is the cut curve alone in 100 pieces; the screen form adds the two seams and
// the free-end edge.
TEST(PipeStretchOut, PrintFormIsTheCurveInAHundredPieces) {
    const T3DPipe pipe = Pipe(12, 6, 1, 45);
    const TPipeDevelopment print = DevelopPipe(pipe, PatternStyle::FullSize);
    ASSERT_TRUE(print);
    const auto& strokes = print.pattern.Strokes();
    ASSERT_EQ(strokes.size(), size_t(kPipePrintDivisions));
    for (size_t i = 0; i < strokes.size(); ++i) {
        const TPatternLine l = strokes[i].line;
        EXPECT_EQ(strokes[i].role, PatternRole::Outline);
        EXPECT_NEAR(l.x2 - l.x1, 6 * kPi / 100, 1e-12);  // no seam (vertical) edge
        EXPECT_GT(std::min(l.y1, l.y2), 0);              // no free-end edge
        if (i > 0) {
            EXPECT_EQ(l.x1, strokes[i - 1].line.x2);
        }
    }

    const TPipeDevelopment screen = DevelopPipe(pipe);
    const auto& s = screen.pattern.Strokes();
    ASSERT_EQ(s.size(), size_t(kPipeScreenDivisions + 3));
    const TPatternLine seam = s.front().line, edge = s[s.size() - 2].line, closing = s.back().line;
    EXPECT_EQ(seam.x1, 0);
    EXPECT_EQ(seam.x2, 0);
    EXPECT_EQ(seam.y2, screen.elements.front());
    EXPECT_EQ(edge.y1, 0);
    EXPECT_EQ(edge.y2, 0);
    EXPECT_EQ(closing.x1, edge.x2);
    EXPECT_EQ(closing.y2, screen.elements.back());
    // The print form samples the same curve.
    EXPECT_NEAR(print.elements[25], screen.elements[10], 1e-12);
}

// The piece's area is the stretch-out's, and the weight follows the thickness and the material.
TEST(PipeStretchOut, AreaAndWeight) {
    T3DPipe pipe = Pipe(12, 6, 1, 60);
    const TPipeDevelopment fine = DevelopPipe(pipe, PatternStyle::FullSize);
    double trapezoids = 0;
    for (size_t i = 1; i < fine.elements.size(); ++i)
        trapezoids += (fine.elements[i - 1] + fine.elements[i]) / 2 * (6 * kPi / kPipePrintDivisions);
    EXPECT_NEAR(fine.pipe.Flat_Area, trapezoids, 1e-3 * trapezoids);

    pipe = fine.pipe;
    pipe.thickness = 0.25f;
    EXPECT_NEAR(pipe_weight(pipe, {}), pipe.Flat_Area * 0.25 * kDefaultDensity, 1e-9);
    EXPECT_NEAR(pipe_weight(pipe, {.MaterialMass = 0.1f, .MaterialName = ""}), pipe.Flat_Area * 0.25 * 0.1f, 1e-9);
    pipe.thickness = 0;
    EXPECT_EQ(pipe_weight(pipe, {}), 0);
}

// What the page's values allow: the result code, the message and whether anything is drawn.
TEST(PipeChecks, MessagesAndResultCodes) {
    const std::string notEnough = "Not Enough Dimensions", larger = "Error: Small pipe is larger than Main pipe",
                      outside = "Error: Small pipe is not within Main pipe",
                      angle = "Error: Branch angle must be from 15 to 90 degrees",
                      invalid = "Calculated dimensions are not valid numbers",
                      tooLarge = "Calculated dimensions are too large";
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        T3DPipe pipe;
        bool quiet;
        int32_t code;
        std::string message;  // empty: none
        bool drawn;
    } cases[] = {
        {"empty page", Pipe(0, 0, 0), false, 3, "", false},
        {"empty page with an offset", Pipe(0, 0, 2), false, 3, "", false},
        {"main pipe only", Pipe(12, 0, 0), false, 1, notEnough, false},
        {"main pipe only, quiet", Pipe(12, 0, 0), true, 1, "", false},
        {"branch only", Pipe(0, 6, 0), false, 1, notEnough, false},
        {"negative branch", Pipe(12, -6, 0), false, 1, notEnough, false},
        {"negative main pipe, quiet", Pipe(-12, 6, 0), true, 1, "", false},
        {"branch larger", Pipe(6, 12, 0), false, 0, larger, false},
        {"branch larger, quiet", Pipe(6, 12, 0), true, 0, larger, false},
        {"equal, centred", Pipe(12, 12, 0), false, 0, "", true},
        {"equal, offset", Pipe(12, 12, 0.01f), false, 0, outside, false},
        {"at the side", Pipe(12, 6, 3), false, 0, "", true},
        {"past the side", Pipe(12, 6, -4), false, 0, outside, false},
        {"offset beyond the main pipe", Pipe(12, 6, 1e30f), false, 0, outside, false},
        {"angle 0", Pipe(12, 6, 0, 0), false, 0, angle, false},
        {"angle 14.9", Pipe(12, 6, 0, 14.9f), false, 0, angle, false},
        {"angle 15", Pipe(12, 6, 0, 15), false, 0, "", true},
        {"angle 90.1", Pipe(12, 6, 0, 90.1f), false, 0, angle, false},
        {"angle 180", Pipe(12, 6, 0, 180), false, 0, angle, false},
        {"angle -45", Pipe(12, 6, 0, -45), false, 0, angle, false},
        {"angle not a number", Pipe(12, 6, 0, nan), false, 0, invalid, false},
        {"infinite main pipe", Pipe(inf, 6, 0), false, 0, invalid, false},
        {"huge main pipe", Pipe(1e30f, 6, 0), false, 0, tooLarge, false},
        {"huge both", Pipe(1e30f, 1e30f, 0), false, 0, tooLarge, false},
        {"largest main pipe", Pipe(1e5f, 1e5f, 0, 15), false, 0, "", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const TPipeDevelopment dev = CalculatePipe(k.pipe, k.quiet);
        EXPECT_EQ(dev.ResultCode(), k.code);
        EXPECT_EQ(dev.error.text, k.message);
        if (!k.message.empty()) {
            EXPECT_EQ(dev.error.channel, TEngineMessage::Channel::MessageWindow);
        }
        EXPECT_EQ(bool(dev), k.drawn);
        EXPECT_EQ(dev.pattern.Empty(), !k.drawn);
        if (!k.drawn) {
            EXPECT_EQ(dev.pipe.Flat_Width_X, 0);  // the results of the record stay as they were
            continue;
        }
        for (double L : dev.elements) EXPECT_TRUE(std::isfinite(L) && L > 0);
        for (float v : {dev.pipe.Flat_Width_X, dev.pipe.Shortest_Element, dev.pipe.Longest_Element,
                        dev.pipe.Flat_Area})
            EXPECT_TRUE(std::isfinite(v) && v > 0);
    }
}

// The solid: the main pipe upright, the branch's cut ring on its surface, the whole model scaled
// by the layout's rule (which looks at 2.5 D and D, while the factor comes from 4 D).
TEST(PipeSolid, BranchSitsOnTheMainPipe) {
    const struct {
        const char* name;
        T3DPipe pipe;
        float scale;         // model_scale
        bool scaled;         // the points were multiplied by it
        double mainHeight;   // before scaling
    } cases[] = {
        {"tee", Pipe(12, 6, 1), 1, false, 30},
        {"tee scaled by the rule alone", Pipe(16, 6, 1), 50.f / 64, false, 40},
        {"large tee", Pipe(24, 6, 1), 50.f / 96, true, 60},
        {"small tee", Pipe(0.25f, 0.125f, 0.02f), 2, true, 0.625},
        {"lateral", Pipe(12, 12, 0, 30), 1, false, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TSolidModel model;
        reset_scene(model);
        build_pipe_model(model, k.pipe);
        EXPECT_FLOAT_EQ(model.model_scale, k.scale);
        const double s = k.scaled ? k.scale : 1;
        const double Rm = k.pipe.Pipe_Big_OD / 2.0 * s;
        EXPECT_TRUE(model.SpiralPipe.visible);
        EXPECT_FLOAT_EQ(model.SpiralPipe.width, float(2 * Rm));
        EXPECT_EQ(model.SpiralPipe.rotation.z, 0);
        if (k.mainHeight > 0) {
            EXPECT_FLOAT_EQ(model.SpiralPipe.height, float(k.mainHeight * s));
        }
        EXPECT_EQ(model.Mesh1.material, MaterialId::Pipe);
        ASSERT_EQ(model.Mesh1.vertices.size(), size_t(4 * kPipeScreenDivisions));
        ASSERT_EQ(model.Mesh1.indices.size(), size_t(6 * kPipeScreenDivisions));
        ASSERT_EQ(model.bottom_outline.size(), size_t(kPipeScreenDivisions + 1));
        const TPipeDevelopment dev = DevelopPipe(k.pipe);
        for (size_t i = 0; i < model.bottom_outline.size(); ++i) {
            const TPoint3D c = model.bottom_outline[i], e = model.top_outline[i];
            EXPECT_NEAR(std::hypot(c.x, c.z), Rm, 1e-5 * (1 + Rm)) << i;
            EXPECT_NEAR(Distance(c, e), dev.elements[i] * s, 1e-5 * (1 + Rm)) << i;
            // The main pipe is long enough for the whole branch.
            EXPECT_LE(std::fabs(e.y), model.SpiralPipe.height / 2);
        }

        // The camera frames the main pipe.
        SolidInputs in;
        in.layoutType = kLayoutPipe;
        position_camera(model, in, CameraView::Reset);
        EXPECT_FLOAT_EQ(model.zoom.farthest, -8 * model.SpiralPipe.height);
        EXPECT_EQ(model.camera.cameraY, 0);
    }

    TSolidModel refused;
    reset_scene(refused);
    build_pipe_model(refused, Pipe(6, 12, 0));
    EXPECT_TRUE(refused.Mesh1.vertices.empty());
    EXPECT_FALSE(refused.SpiralPipe.visible);
}

// The wire model is the same branch: element i as long as the ordinate at station i, the cut ring
// on the main pipe (CAD Z along its axis), each ring closed.
TEST(PipeWireModel, ElementsAreTheOrdinates) {
    for (const T3DPipe& pipe : {Pipe(12, 6, 1), Pipe(12, 6, -2, 45)}) {
        const TPipeDevelopment dev = DevelopPipe(pipe);
        const auto lines = PipeWireModel(pipe);
        const size_t n = kPipeScreenDivisions + 1;
        ASSERT_EQ(lines.size(), n + 2 * (n - 1));
        for (size_t i = 0; i < n; ++i) {
            const TPipeWireLine& l = lines[i];
            EXPECT_NEAR(Length(l.a - l.b), dev.elements[i], 1e-9) << i;
            EXPECT_NEAR(std::hypot(l.b.x, l.b.y), 6, 1e-9) << i;
        }
        const TPipeWireLine& lastCut = lines.back();
        EXPECT_NEAR(Length(lastCut.b - lines[n + n - 1].a), 0, 1e-9);  // the cut ring closes
    }
    EXPECT_TRUE(PipeWireModel(Pipe(12, 6, 4)).empty());
}

// The ordinate table lists every station in the listing's unit.
TEST(PipeListing, OrdinateTable) {
    const TPipeDevelopment dev = DevelopPipe(Pipe(12, 6, 1));
    TDimensionListing inches("job", 0, TNumberFormat{});
    ListPipe(inches, dev);
    const std::string& t = inches.Text();
    EXPECT_EQ(t.substr(0, t.find("0, ")),
              "job\nPipe Branch Ordinates\nInches\n***************\n"
              "Station, Angle, Stretch-out Distance, Element Length\n");
    EXPECT_NE(t.find("\n0, 0.00, 0.00, 6.08\n"), std::string::npos);
    EXPECT_NE(t.find("\n40, 360.00, 18.85, 6.08\n"), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 5 + kPipeScreenDivisions + 1);

    TDimensionListing mm("", 2, TNumberFormat{.DecimalSeparator = ","});
    ListPipe(mm, dev);
    EXPECT_NE(mm.Text().find("\n0, 0,00, 0,00, 154,53\n"), std::string::npos) << mm.Text();
}

}  // namespace
}  // namespace plandor
