/*
 * Checks the solid-model helpers: point rings for circles and ellipses, the scale rule, and the
 * cone mesh with its normals. It also covers tilted end planes, grid planes, the scene reset, the
 * camera, mouse and wheel handling, and the overlay lines. build_cone_model fills a TSolidModel
 * with the scale, mesh, outlines and end-plane dummies. cone_edge_points, size_cone_grid_planes,
 * position_camera and overlay_lines then read that model, so in these tests a model is always
 * built before they are called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/solid/SolidModel.h"

namespace plandor {
namespace {

// Only the three cone dimensions are set; every other field keeps its SolidInputs default.
SolidInputs Cone(float top, float bottom, float height) {
    SolidInputs in;
    in.topDiameter = top;
    in.bottomSize = bottom;
    in.height = height;
    return in;
}

// Widened to double so that the exact-zero checks compare the float coordinates without extra
// rounding.
double Dist(const TPoint3D& a, const TPoint3D& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z);
}

// Projects p minus the dummy's position onto end_plane_normal(dummy); a result of zero puts p on
// that end plane.
double PlaneDistance(const TPoint3D& p, const TObject3D& dummy) {
    const TPoint3D n = end_plane_normal(dummy);
    return n.x * (double(p.x) - dummy.position.x) + n.y * (double(p.y) - dummy.position.y) +
           n.z * (double(p.z) - dummy.position.z);
}

// With 40 points, point 10 is a quarter turn from point 0, and the ring is left open rather than
// repeating its first point.
TEST(SolidModelTest, CirclesAreOpenAndEllipsesKeepTheAngle) {
    const auto c = circle_points(5, 2, 40);
    ASSERT_EQ(c.size(), 40u);
    EXPECT_FLOAT_EQ(c[0].x, 7);
    EXPECT_NEAR(c[10].z, 5, 1e-5);  // a quarter turn towards +Z
    // The last point is one step short of the start: the chord 2·5·sin(4.5°) ≈ 0.78 is above 0.5.
    EXPECT_GT(Dist(c.front(), c.back()), 0.5);

    auto e = circle_points(5, 2, 8);
    ellipse_points(e, 10, 4, 2);
    EXPECT_NEAR(e[0].x, 7, 1e-5);
    EXPECT_NEAR(e[2].z, 2, 1e-5);  // short semi-axis along Z
    EXPECT_NEAR(e[2].x, 2, 1e-5);
    // Point 1 of 8 sits at 45°: x = 2 + 5·cos45 and z = 2·sin45, so the ellipse reuses the
    // circle's parameter angle.
    EXPECT_NEAR(e[1].x, 2 + 5 * std::sqrt(0.5), 1e-5);  // the circle's angle taken on the ellipse
    EXPECT_NEAR(e[1].z, 2 * std::sqrt(0.5), 1e-5);
}

// Rows give the layout type, the sizes the rule reads and the expected factor. For type 3, a main
// pipe of 15 gives 50/60. A cone 100 high gives 0.5, while one 21 wide and 12 high stays at 1.
// Zero or NaN sizes give 1.
TEST(SolidModelTest, ScaleRule) {
    struct Case {
        int type;
        float bottom, height, spiralOD, pitch, pipeBig, pipeSmall, expected;
    } cases[] = {
        {0, 21, 12, 0, 0, 0, 0, 1},         {0, 21, 100, 0, 0, 0, 0, 0.5f},
        {1, 1, 0.5f, 0, 0, 0, 0, 2},        {2, 99, 99, 1, 1.5f, 0, 0, 2 / 1.5f},
        {3, 0, 0, 0, 0, 15, 3, 50 / 60.0f}, {0, 0, 0, 0, 0, 0, 0, 1},  // no size: unscaled, not 2/0
        {0, NAN, 0, 0, 0, 0, 0, 1},
    };
    // Every case passes a top of 0, so only the bottom, height and layout-specific fields vary.
    for (const auto& c : cases) {
        SolidInputs in = Cone(0, c.bottom, c.height);
        in.layoutType = c.type;
        in.spiralOD = c.spiralOD;
        in.spiralPitch = c.pitch;
        in.pipeBigOD = c.pipeBig;
        in.pipeSmallOD = c.pipeSmall;
        EXPECT_FLOAT_EQ(fit_model_scale(in), c.expected) << "type " << c.type << " bottom " << c.bottom;
    }
}

// Each of the 40 quads owns 4 vertices (160) and two triangles (240 indices). The bottom ring is
// at y 0 with radius 10 and the top ring at y -12 with radius 5.
TEST(SolidModelTest, RegularConeMeshIsAClosedQuadStrip) {
    TSolidModel model;
    build_cone_model(model, Cone(10, 20, 12));
    const auto& m = model.Mesh1;
    ASSERT_EQ(m.vertices.size(), 160u);
    ASSERT_EQ(m.indices.size(), 240u);
    ASSERT_EQ(m.normals.size(), 160u);
    EXPECT_FLOAT_EQ(model.model_scale, 1);
    // quad i: bottom i, top i, top i+1, bottom i+1; the last quad wraps to point 0
    EXPECT_FLOAT_EQ(m.vertices[0].y, 0);
    EXPECT_FLOAT_EQ(m.vertices[1].y, -12);
    EXPECT_FLOAT_EQ(m.vertices[1].x, 5);
    EXPECT_FLOAT_EQ(m.vertices[0].x, 10);
    // Quad 39 (vertices 156 to 159) ends on exact copies of vertices 1 and 0, which closes the
    // strip with no gap.
    EXPECT_EQ(Dist(m.vertices[4 * 39 + 2], m.vertices[1]), 0);
    EXPECT_EQ(Dist(m.vertices[4 * 39 + 3], m.vertices[0]), 0);
    // Vertex order is bottom i, top i, top i+1, bottom i+1, so quad 0 is split along its top-0 to
    // bottom-1 diagonal.
    const uint32_t firstQuad[6] = {1, 2, 3, 3, 0, 1};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(m.indices[k], firstQuad[k]);
    // Quad 39 begins at index 6·39 with its top vertex, 4·39+1 = 157, which confirms the
    // four-vertices-per-quad layout.
    EXPECT_EQ(m.indices[6 * 39], 4u * 39 + 1);
    ASSERT_EQ(model.top_outline.size(), 40u);
    ASSERT_EQ(model.bottom_outline.size(), 40u);
    EXPECT_FLOAT_EQ(model.bottom_outline[0].x, 10);
}

// On a cylinder every normal must be unit length, horizontal and radial. Counting the outward ones
// shows whether all quads wind the same way.
TEST(SolidModelTest, SmoothNormalsAreSharedAcrossQuadsAndPointOneWay) {
    TSolidModel model;
    SolidInputs in = Cone(10, 10, 10);
    in.isCylinder = true;
    build_cone_model(model, in);
    const auto& m = model.Mesh1;
    int outward = 0;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const TPoint3D& p = m.vertices[i];
        const TPoint3D& n = m.normals[i];
        EXPECT_NEAR(std::hypot(n.x, n.y, n.z), 1, 1e-5);
        EXPECT_NEAR(n.y, 0, 1e-5);  // a cylinder wall's normal is radial
        // This is the normal's component along the horizontal direction from the axis to the
        // vertex; it is ±1 when the normal is purely radial.
        const double radial = (n.x * p.x + n.z * p.z) / std::hypot(p.x, p.z);
        EXPECT_NEAR(std::fabs(radial), 1, 1e-4) << "vertex " << i;
        outward += radial > 0;
    }
    // Either every normal points out or every one points in; a mix would mean quads with opposite
    // winding.
    EXPECT_TRUE(outward == 0 || outward == int(m.vertices.size())) << "inconsistent winding";

    // Fastest shades each quad flat: the shared edge carries two different normals.
    const auto flat = calc_smooth_normals(m.vertices, m.indices, NormalMethod::Fastest);
    // Vertices 2 and 5 share a position. With 40 faces, neighbouring face normals differ by 9°, a
    // chord of about 0.157, while the default method averages them into one.
    EXPECT_GT(Dist(flat[2], flat[5]), 0.05);  // top 1 of quad 0 and of quad 1
    EXPECT_LT(Dist(m.normals[2], m.normals[5]), 1e-6);
}

// The first triangle has zero area, and the second refers to index 9, beyond the four vertices.
// The result still has one normal per vertex, and every one of them is zero.
TEST(SolidModelTest, NormalsSurviveDegenerateAndBadTriangles) {
    const std::vector<TPoint3D> v = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    const auto n = calc_smooth_normals(v, {0, 1, 2, 0, 1, 9}, NormalMethod::Default);
    ASSERT_EQ(n.size(), 4u);
    for (const auto& p : n) EXPECT_EQ(Dist(p, {}), 0);
}

// The scale is 0.5, so the top ring sits at -100·0.5 = -50 and the bottom radius is 20/2·0.5 = 5.
TEST(SolidModelTest, BigConeIsScaledAndTheTopDiameterPreCheckDecides) {
    TSolidModel model;
    build_cone_model(model, Cone(10, 20, 100));
    EXPECT_FLOAT_EQ(model.model_scale, 0.5f);
    EXPECT_FLOAT_EQ(model.top_outline[0].y, -50);
    EXPECT_FLOAT_EQ(model.bottom_outline[0].x, 5);

    // top 10 and height 10 pass the pre-check, so a bottom of 80 stays unscaled
    build_cone_model(model, Cone(10, 80, 10));
    // A bottom radius of 40 comes through unchanged: the wide bottom alone does not trigger
    // scaling.
    EXPECT_FLOAT_EQ(model.model_scale, 1);
    EXPECT_FLOAT_EQ(model.bottom_outline[0].x, 40);
}

TEST(SolidModelTest, TiltedConeTopLiesOnItsPlaneAlongTheGenerators) {
    TSolidModel model;
    SolidInputs in = Cone(10, 20, 10);
    in.topXShift = 3;
    in.topTilt = 20;
    in.bottomTilt = -15;
    build_cone_model(model, in, /*skipMesh=*/true);
    EXPECT_TRUE(model.Mesh1.vertices.empty());
    const ConeEdges e = cone_edge_points(model, in);
    const ConeEdges flat = cone_edge_points(model, Cone(10, 20, 10));
    // Apex of the side line (10,0)-(8,10) and the axis (0,0)-(3,10): u = 10/5 = 2 -> (6, -20).
    const TPoint3D apex{6, -20, 0};
    // Tracks the largest departure of a top point from y -10, the height the top would have
    // without the tilt.
    double spread = 0;
    for (size_t i = 0; i < e.top.size(); ++i) {
        EXPECT_NEAR(PlaneDistance(e.top[i], model.TopEllipseDummy), 0, 1e-4);
        EXPECT_NEAR(PlaneDistance(e.bottom[i], model.BottomEllipseDummy), 0, 1e-4);
        // each bottom point stays on its generator through the apex
        const TPoint3D a{e.bottom[i].x - apex.x, e.bottom[i].y - apex.y, e.bottom[i].z - apex.z};
        const TPoint3D b{flat.bottom[i].x - apex.x, flat.bottom[i].y - apex.y, flat.bottom[i].z - apex.z};
        const double cross = std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        EXPECT_NEAR(cross / (std::hypot(a.x, a.y, a.z) * std::hypot(b.x, b.y, b.z)), 0, 1e-5);
        spread = std::max(spread, std::fabs(e.top[i].y + 10.0));
    }
    EXPECT_GT(spread, 0.5);  // the top really tilts
    // The top plane passes through the axis end shifted by 3, at the full height -10.
    EXPECT_FLOAT_EQ(model.TopEllipseDummy.position.x, 3);
    EXPECT_FLOAT_EQ(model.TopEllipseDummy.position.y, -10);
}

TEST(SolidModelTest, TiltedCylinderTopIsTheBottomOutlineRaisedOntoThePlane) {
    TSolidModel model;
    SolidInputs in = Cone(12, 12, 10);
    in.isCylinder = true;
    in.topTilt = 25;
    in.bottomEllipseWidth = 6;
    build_cone_model(model, in, true);
    const ConeEdges e = cone_edge_points(model, in);
    // Each top point keeps the x and z of its bottom point and only moves in y until it reaches
    // the tilted plane.
    for (size_t i = 0; i < e.top.size(); ++i) {
        EXPECT_NEAR(e.top[i].x, e.bottom[i].x, 1e-4);
        EXPECT_NEAR(e.top[i].z, e.bottom[i].z, 1e-4);
        EXPECT_NEAR(PlaneDistance(e.top[i], model.TopEllipseDummy), 0, 1e-4);
        EXPECT_FLOAT_EQ(e.bottom[i].y, 0);
    }
    // Point 10 is a quarter turn, so its z of 3 is half the bottom ellipse width of 6.
    EXPECT_NEAR(e.bottom[10].z, 3, 1e-5);  // the elliptical bottom's short semi-axis
}

// The grid planes follow the 0.5 scale: the top plane width is 10·0.5 = 5 and the bottom plane
// height is 20·0.5 = 10.
TEST(SolidModelTest, ResetEmptiesTheSceneAndGridPlanesFollowTheScale) {
    TSolidModel model;
    build_cone_model(model, Cone(10, 20, 100));
    size_cone_grid_planes(model, Cone(10, 20, 100));
    EXPECT_TRUE(model.TopPlane.visible && model.BottomPlane.visible);
    EXPECT_FLOAT_EQ(model.BottomPlane.frequency, 1);  // 20 * 0.5 / 10
    EXPECT_FLOAT_EQ(model.TopPlane.width, 5);
    EXPECT_FLOAT_EQ(model.BottomPlane.height, 10);
    // After the reset, the mesh and outlines are empty and no plane or pipe is visible.
    reset_scene(model);
    EXPECT_TRUE(model.Mesh1.vertices.empty() && model.Mesh1.indices.empty() && model.top_outline.empty());
    EXPECT_FALSE(model.TopPlane.visible || model.BottomPlane.visible || model.SpiralPipe.visible);
}

// For this cone at scale 1, the zoom runs from -160 to -40 with step 0.08. The camera sits at z
// -60 and is lifted by half the height (-5) with a -15° tilt.
TEST(SolidModelTest, CameraFitsTheModel) {
    TSolidModel model;
    SolidInputs in = Cone(10, 20, 10);
    build_cone_model(model, in);
    position_camera(model, in, CameraView::Reset);
    EXPECT_FLOAT_EQ(model.zoom.farthest, -160);
    EXPECT_FLOAT_EQ(model.zoom.nearest, -40);
    EXPECT_FLOAT_EQ(model.zoom.step, 0.08f);
    EXPECT_FLOAT_EQ(model.camera.cameraZ, -60);
    EXPECT_FLOAT_EQ(model.camera.cameraY, -5);
    EXPECT_FLOAT_EQ(model.camera.rotationX, -15);

    // The top view turns the rig straight down and drops the height lift; the front view levels
    // it.
    position_camera(model, in, CameraView::Top);
    EXPECT_FLOAT_EQ(model.camera.rotationX, -90);
    EXPECT_FLOAT_EQ(model.camera.cameraY, 0);
    position_camera(model, in, CameraView::Front);
    EXPECT_FLOAT_EQ(model.camera.rotationX, 0);

    // square to round in centimetres lifts the camera by the whole height
    SolidInputs sq = in;
    sq.layoutType = 1;
    sq.units = 1;
    position_camera(model, sq, CameraView::Reset);
    EXPECT_FLOAT_EQ(model.camera.cameraY, -10);

    // a cone of no height only repaints
    const unsigned before = model.repaintCount;
    // cameraZ is set to -7 first; the zero-height call leaves it there and only adds one repaint.
    model.camera.cameraZ = -7;
    position_camera(model, Cone(10, 20, 0), CameraView::Reset);
    EXPECT_EQ(model.repaintCount, before + 1);
    EXPECT_FLOAT_EQ(model.camera.cameraZ, -7);
}

// At 0.3° per pixel, a drag from (10,10) to (20,5) adds 10·0.3 = 3 to rotationY. The y change of
// -5 gives rotationX +1.5, the opposite sign.
TEST(SolidModelTest, MouseTurnsTheRigByPointThreeDegreesPerPixel) {
    TSolidModel model;
    viewport_mouse_down(model, 10, 10);
    viewport_mouse_move(model, 20, 5, true);
    EXPECT_FLOAT_EQ(model.camera.rotationX, 1.5f);
    EXPECT_FLOAT_EQ(model.camera.rotationY, 3);
    // A move with the flag false turns nothing and does not update the last position, so the next
    // drag measures from (20,5).
    viewport_mouse_move(model, 50, 50, false);
    EXPECT_FLOAT_EQ(model.camera.rotationY, 3);
    viewport_mouse_move(model, 21, 5, true);  // measured from the last position, not the press
    EXPECT_FLOAT_EQ(model.camera.rotationY, 3.3f);
}

TEST(SolidModelTest, WheelZoomsWithinTheLimits) {
    struct Case {
        float startZ;
        int delta;
        float expected;
    } cases[] = {
        {-100, -120, -88},                    // 120 * 0.1 nearer
        {-100, 120, -112}, {-45, -120, -40},  // one step would pass the near limit
        {-155, 120, -160}, {-30, -120, -40},  // already nearer than the limit: placed on it
        {-170, 120, -160}, {-100, 0, -100},
    };
    // Each case uses a fresh model with limits -160 and -40 and a step of 0.1. A delta of ±120
    // moves the camera by 12, and results past a limit are placed on it.
    for (const auto& c : cases) {
        TSolidModel model;
        model.zoom = {-160, -40, 0.1f};
        model.camera.cameraZ = c.startZ;
        viewport_mouse_wheel(model, c.delta);
        EXPECT_FLOAT_EQ(model.camera.cameraZ, c.expected) << c.startZ << " " << c.delta;
    }
    TSolidModel fresh;  // before any model: step 100, limits -5 and -50
    EXPECT_FLOAT_EQ(fresh.zoom.step, 100);
    // Even a delta of one times the initial step of 100 passes the near limit, so the camera
    // settles on -5.
    viewport_mouse_wheel(fresh, -1);
    EXPECT_FLOAT_EQ(fresh.camera.cameraZ, -5);
}

TEST(SolidModelTest, OverlaysDrawOutlinesSeamAndSideCuts) {
    TSolidModel model;
    SolidInputs in = Cone(10, 20, 10);
    build_cone_model(model, in);
    auto count = [](const std::vector<TOverlayLine>& lines, uint32_t color) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const TOverlayLine& l) { return l.color == color; });
    };
    // Without options: three axis lines, then 40 segments for each closed outline; 40 of the lines
    // are orange.
    auto lines = overlay_lines(model, in, {});
    EXPECT_EQ(lines.size(), 3u + 80u);  // axes, both closed outlines
    EXPECT_EQ(count(lines, 0xFFFFA500), 40);

    OverlayOptions o{
        .showSeam = true, .showSideCuts = true, .seamAngle = 360, .topCutAngle = 45, .botCutAngle = 45};
    // With 40 points per ring each step is 9°. A seam at 360° wraps to point 0, and 45° side cuts
    // land on points 45/9 = 5 and (360-45)/9 = 35.
    lines = overlay_lines(model, in, o);
    ASSERT_EQ(count(lines, 0xFFFFFF00), 1);
    const auto seam =
        *std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.color == 0xFFFFFF00; });
    EXPECT_EQ(Dist(seam.a, model.top_outline[0]), 0);  // 360 lands on point 0
    ASSERT_EQ(count(lines, 0xFF00FFFF), 2);
    const auto cut =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.color == 0xFF00FFFF; });
    EXPECT_EQ(Dist(cut->a, model.top_outline[5]), 0);
    EXPECT_EQ(Dist((cut + 1)->a, model.top_outline[35]), 0);

    in.layoutType = 2;  // the spiral's helices are open
    // For the spiral layout the outline is left open, so it has 39 segments instead of 40.
    EXPECT_EQ(count(overlay_lines(model, in, {}), 0xFFFFA500), 39);
}

}  // namespace
}  // namespace plandor
