/*
 * Checks build_square_model against the table it returns, for tilted and shifted inputs at three
 * sizes and two bend counts. The mesh must be one quad per table entry, scaled by model_scale, and
 * each top point must lie on the plane given by the top dummy's position and end_plane_normal.
 * With skip set, only the two end dummies are placed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/square/SquareModel.h"

namespace plandor {
namespace {

// Length, shifts and height scale with w, so all sizes give the same shape.
TSquareInputs Tilted(double d, double w, double h, int bends) {
    TSquareInputs in;
    in.topDiameter = d;
    in.width = w;
    in.length = 0.8 * w;
    in.height = h;
    in.xShift = 0.1 * w;
    in.zShift = -0.05 * w;
    in.tilt = 25;
    in.bends = bends;
    return in;
}

// The solid is the table's quad strip: top points over their corners, the top lying on the plane
// the scene's top dummy carries, and the table left in true size when the mesh is scaled.
TEST(SquareModel, MeshIsTheTableScaledAndTheTopLiesOnTheScenePlane) {
    for (double size : {1.0, 20.0, 200.0})
        for (int bends : {4, 10}) {
            const TSquareInputs in = Tilted(size / 2, size, size / 2, bends);
            TSolidModel model;
            const TSquareTable t = build_square_model(model, in, 0);
            // Four corner fans of `bends` entries each.
            const size_t n = size_t(4 * bends);
            ASSERT_EQ(t.points.size(), n);
            const TMesh3D& m = model.Mesh1;
            // Each entry gives one quad: four vertices and two triangles of three indices.
            ASSERT_EQ(m.vertices.size(), 4 * n);
            ASSERT_EQ(m.indices.size(), 6 * n);
            const float s = model.model_scale;
            // Only the size-20 case is left unscaled.
            EXPECT_EQ(s == 1, size == 20.0) << size;
            for (size_t i = 0; i < n; ++i) {
                const TSquarePoint& e = t.points[i];
                // The modulo joins the last entry back to entry 0, closing the strip.
                const TSquarePoint& next = t.points[(i + 1) % n];
                // Quad vertex order: corner, top, next top, next corner.
                EXPECT_FLOAT_EQ(m.vertices[4 * i].x, e.corner.x * s);
                EXPECT_FLOAT_EQ(m.vertices[4 * i + 1].y, e.top.y * s);
                EXPECT_FLOAT_EQ(m.vertices[4 * i + 2].z, next.top.z * s);
                EXPECT_FLOAT_EQ(m.vertices[4 * i + 3].x, next.corner.x * s);
                // On the plane through the top dummy with its normal.
                const TPoint3D at = model.TopEllipseDummy.position,
                               nrm = end_plane_normal(model.TopEllipseDummy);
                // Dot product of the offset from the dummy with the plane normal; the tolerance
                // grows with size.
                const double off =
                    (e.top.x - at.x) * nrm.x + (e.top.y - at.y) * nrm.y + (e.top.z - at.z) * nrm.z;
                EXPECT_NEAR(off, 0, 1e-5 * size) << size << " " << i;
            }
            EXPECT_EQ(model.top_outline.size(), n);
            // Summing the components catches a NaN or infinity in any one of them.
            for (const TPoint3D& nv : m.normals) EXPECT_TRUE(std::isfinite(nv.x + nv.y + nv.z));
        }
}

TEST(SquareModel, SkipPlacesTheEndPlanesOnly) {
    TSolidModel model;
    const TSquareTable t = build_square_model(model, Tilted(10, 20, 10, 4), 0, true);
    EXPECT_TRUE(t.points.empty());
    EXPECT_TRUE(model.Mesh1.vertices.empty());
    // Tilted(10, 20, 10, 4) gives xShift 2, height 10 and zShift -1, so the top dummy sits at (2,
    // -10, -1).
    EXPECT_FLOAT_EQ(model.TopEllipseDummy.position.x, 2);
    EXPECT_FLOAT_EQ(model.TopEllipseDummy.position.y, -10);
    EXPECT_FLOAT_EQ(model.TopEllipseDummy.position.z, -1);
    EXPECT_FLOAT_EQ(model.TopEllipseDummy.rotation.z, 25);
    EXPECT_EQ(model.BottomEllipseDummy.rotation.z, 0);
}

}  // namespace
}  // namespace plandor
