#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/spiral/SpiralModel.h"
#include "spiral_flight.h"

namespace plandor {
namespace {

using testing::Flight;

// The helices of one turn fold back into the flight: every point lies on the cylinder of its
// radius about the axis, the turn goes once round and closes, and it rises one pitch.
TEST(SpiralModel, HelixGoesOnceRoundAndRisesOnePitch) {
    for (double pitch : {12.0, 1e-3, 5000.0}) {
        const auto h = spiral_helix(4, pitch);
        ASSERT_EQ(h.size(), 41u);
        double turned = 0;
        for (size_t i = 0; i < h.size(); ++i) {
            EXPECT_NEAR(std::hypot(h[i].x, h[i].z), 4, 1e-5) << i;
            if (i > 0) {
                turned += std::remainder(std::atan2(h[i].z, h[i].x) - std::atan2(h[i - 1].z, h[i - 1].x),
                                         2 * std::numbers::pi);
                EXPECT_LT(h[i].y, h[i - 1].y) << "the model's Y points down: the helix rises";
            }
        }
        EXPECT_NEAR(turned, 2 * std::numbers::pi, 1e-6) << pitch;
        EXPECT_NEAR(h.front().y - h.back().y, pitch, pitch * 1e-6) << pitch;
        EXPECT_NEAR(h.front().x, h.back().x, 1e-5);
        EXPECT_NEAR(h.front().z, h.back().z, 1e-5);
    }
}

// Two turns of the flight on its shaft, scaled by the solid's rule: the blade's strip runs from
// the outer to the inner helix and is open, the second turn is a copy one pitch along, the shaft
// is ID wide and two pitches long.
TEST(SpiralModel, TwoTurnsOnTheShaftScaledByTheRule) {
    const struct {
        float od, id, pitch, scale;
    } cases[] = {
        {21, 8, 12, 1},           // the worked example, no scaling
        {1, 0.5f, 1.5f, 2 / 1.5f},  // small: 2 / max(OD, pitch)
        {100, 40, 30, 0.5f},      // large: 50 / max(OD, pitch)
        {10, 4, 200, 0.25f},      // a long pitch decides the scale
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.od << " " << k.id << " " << k.pitch);
        TSolidModel m;
        build_spiral_model(m, Flight(k.od, k.id, k.pitch), 0);
        EXPECT_FLOAT_EQ(m.model_scale, k.scale);
        const double s = k.scale;

        ASSERT_EQ(m.Mesh1.vertices.size(), 160u);
        ASSERT_EQ(m.Mesh1.indices.size(), 240u);
        ASSERT_EQ(m.Mesh1.normals.size(), 160u);
        for (uint32_t i : m.Mesh1.indices) ASSERT_LT(i, 160u);
        // Quad i: outer i, inner i, inner i+1, outer i+1; the last quad ends at point 40.
        for (size_t q = 0; q < 40; ++q) {
            EXPECT_NEAR(std::hypot(m.Mesh1.vertices[4 * q].x, m.Mesh1.vertices[4 * q].z), k.od / 2 * s, 1e-4);
            EXPECT_NEAR(std::hypot(m.Mesh1.vertices[4 * q + 1].x, m.Mesh1.vertices[4 * q + 1].z), k.id / 2 * s,
                        1e-4);
        }
        EXPECT_NEAR(m.Mesh1.vertices[159].y, -41 * k.pitch / 40 * s, 1e-4 * k.pitch * s);
        for (const TPoint3D& n : m.Mesh1.normals) EXPECT_NEAR(std::hypot(n.x, n.y, n.z), 1, 1e-4);

        EXPECT_EQ(m.Mesh2.vertices.size(), m.Mesh1.vertices.size());
        EXPECT_EQ(m.Mesh2.indices, m.Mesh1.indices);
        EXPECT_FLOAT_EQ(m.Mesh1.rotation.z, 90);
        EXPECT_FLOAT_EQ(m.Mesh2.rotation.z, 90);
        EXPECT_NEAR(m.Mesh1.position.x, -k.pitch * s, 1e-4) << "one pitch before the second turn";
        EXPECT_FLOAT_EQ(m.Mesh2.position.x, 0);

        EXPECT_TRUE(m.SpiralPipe.visible);
        EXPECT_FLOAT_EQ(m.SpiralPipe.rotation.z, 90);
        EXPECT_NEAR(m.SpiralPipe.width, k.id * s, 1e-5);
        EXPECT_NEAR(m.SpiralPipe.depth, k.id * s, 1e-5);
        EXPECT_NEAR(m.SpiralPipe.height, 2 * k.pitch * s, 1e-4);

        ASSERT_EQ(m.top_outline.size(), 41u);
        ASSERT_EQ(m.bottom_outline.size(), 41u);
        EXPECT_NEAR(m.top_outline[0].x, k.id / 2 * s, 1e-5) << "the inner helix is the top outline";
        EXPECT_NEAR(m.bottom_outline[0].x, k.od / 2 * s, 1e-5);
    }
}

// The outlines are drawn open (the two ends of a turn are a pitch apart), and the camera frames
// the flight by its outer diameter, level with the axis.
TEST(SpiralModel, OpenOutlinesAndTheCameraRule) {
    TSolidModel m;
    const T3DSpiral f = Flight(21, 8, 12);
    build_spiral_model(m, f, 0);
    const SolidInputs in = SpiralSolidInputs(f, 0);
    position_camera(m, in, CameraView::Reset);
    EXPECT_FLOAT_EQ(m.zoom.farthest, -8 * 21);
    EXPECT_FLOAT_EQ(m.zoom.nearest, -2 * 21);
    EXPECT_FLOAT_EQ(m.camera.cameraZ, -3 * 21);
    EXPECT_FLOAT_EQ(m.camera.cameraY, 0);
    EXPECT_FLOAT_EQ(m.camera.rotationX, -15);

    const auto lines = overlay_lines(m, in, {});
    EXPECT_EQ(lines.size(), 3u + 40u + 40u) << "axes and two open helices";
}

// A new flight replaces the last calculation's scene: planes hidden, nothing left of a cone.
TEST(SpiralModel, ReplacesAnEarlierScene) {
    TSolidModel m;
    m.TopPlane.visible = m.BottomPlane.visible = true;
    m.Mesh1.position.x = 7;
    build_spiral_model(m, Flight(21, 8, 12), 0);
    EXPECT_FALSE(m.TopPlane.visible);
    EXPECT_FALSE(m.BottomPlane.visible);
    EXPECT_FLOAT_EQ(m.Mesh1.position.x, -12);
}

}  // namespace
}  // namespace plandor
