// The drawing surface's VectorAngle and the construction geometry's direction angle must follow
// one rule, so a pick, a rotation and a construction agree on every direction.
#include <gtest/gtest.h>

#include <random>

#include "cad/Elements.h"
#include "geometry/GeometryOps.h"

namespace plandor {
namespace {

TEST(DirectionAgreement, VectorAngleEqualsTheConstructionRuleBitForBit) {
    const double axes[][4] = {{0, 0, 10, 0}, {0, 0, -10, 0}, {0, 0, 0, 10},          {0, 0, 0, -10},
                              {3, 3, 3, 3},  {1, 1, 2, 2},   {5, -2, 5, -2.0000001}, {1e9, -1e9, -1e9, 1e9}};
    for (const auto& a : axes)
        EXPECT_EQ(VectorAngle(a[0], a[1], a[2], a[3]), geom::DirectionAngle(a[0], a[1], a[2], a[3]));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> v(-1000, 1000);
    std::uniform_int_distribution<int> grid(-3, 3);
    for (int i = 0; i < 20000; ++i) {
        // Half the cases on a small grid, so equal coordinates and axis directions are common.
        const bool onGrid = i % 2 == 0;
        const double x1 = onGrid ? grid(rng) : v(rng), y1 = onGrid ? grid(rng) : v(rng);
        const double x2 = onGrid ? grid(rng) : v(rng), y2 = onGrid ? grid(rng) : v(rng);
        ASSERT_EQ(VectorAngle(x1, y1, x2, y2), geom::DirectionAngle(x1, y1, x2, y2))
            << x1 << " " << y1 << " " << x2 << " " << y2;
    }
}

}  // namespace
}  // namespace plandor
