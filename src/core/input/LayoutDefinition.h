#pragma once

#include <cstdint>

#include "cad/CadTypes.h"

namespace plandor {

// A point of the 3D model frame, single precision.
struct TPoint3D {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Inputs and results of the cone and square-to-round layouts and the nesting inputs. Lengths in
// inches, angles in degrees. The field order is part of the layout definition's identity.
struct T3DCone {
    float CONE_TOP_ANGLE = 0;
    float CONE_BOTTOM_ANGLE = 0;
    float Cone_Top_Diameter = 0;
    float Cone_Bottom_Diameter = 0;
    float Cone_Height = 0;
    float Cone_X_Top_Shift = 0;
    float Seam_Angle = 0;
    float Side_Angle = 0;
    float Top_Ellipse_Width = 0;
    float Bottom_Ellipse_Width = 0;
    float Side_Length = 0;
    float Overlap_Side_Amount = 0;  // half the overlap the user entered
    bool Top_Dia_Used = false;
    bool Bot_Dia_Used = false;
    bool Cone_Height_Used = false;
    bool Side_Angle_Used = false;
    bool Side_Length_Used = false;
    float Flat_Angle = 0;
    float Inner_Corner_X = 0;
    float Outer_Corner_X = 0;
    float Flat_Large_Radius = 0;
    float Flat_Small_Radius = 0;
    float Overlap_Cone_Width = 0;
    float Overlap_Cone_Height = 0;
    float Flat_Width_X = 0;
    float Flat_Height_Y = 0;
    float Inner_Cord = 0;
    float Outer_Cord = 0;
    float Overlap_Inner_Cord = 0;
    float Overlap_Outer_Cord = 0;
    TDPoint overlap_large_rad_point;
    TDPoint overlap_small_rad_point;
    float Sheet_Width = 0;
    float Sheet_Height = 0;
    int32_t First_Sheet_Cones = 0;
    int32_t Second_Sheet_Cones = 0;
    int32_t Num_Segments = 0;
    float Y_Clearence = 0;
    float X_Clearence = 0;
    float Flat_eliptical_small_radius = 0;
    float flat_eliptical_big_radius = 0;
    float x_min_plot_extents = 0;
    float x_max_plot_extents = 0;
    float y_min_plot_extents = 0;
    float y_max_plot_extents = 0;
    bool is_cylinder = false;
    TPoint3D top_seam_3d_point;
    TPoint3D bottom_seam_3d_point;
    int32_t seam_index = 0;
    float thickness = 0;   // 0 or below 0.01: thickness ignored
    int32_t dim_side = 0;  // 0 middle, 1 outside, 2 inside
    float Top_Cut_Width = 0;
    float Bot_Cut_Width = 0;
    float top_cut_angle = 0;
    float bot_cut_angle = 0;
    int32_t Bends_Per_Corner = 4;
    float square_Bottom_width = 0;
    float square_bottom_length = 0;
    float square_x_top_shift = 0;
    float square_y_top_shift = 0;
    float Square_Top_Angle = 0;
    float square_height = 0;
    float square_top_dia = 0;
    float segment_angle = 0;  // 0: one piece
    float Full_Flat_Angle = 0;
};

struct T3DSpiral {
    float Spiral_OD = 0;
    float Spiral_ID = 0;
    float Spiral_Pitch = 0;
    float Flat_Large_Radius = 0;
    float Flat_Small_Radius = 0;
    float Flat_Angle = 0;
    float Outer_Cord = 0;
    float Inner_Cord = 0;
    float Spiral_points = 0;
    float Spiral_Angle = 0;
    float Flat_Height_Y = 0;
    float Flat_Width_X = 0;
    float thickness = 0;
};

struct T3DPipe {
    float Pipe_Big_OD = 0;
    float Pipe_Small_OD = 0;
    float Pipe_Offset = 0;  // signed
    float thickness = 0;
    float Pipe_Angle = 90;  // between the branch axis and the main pipe's axis, degrees; 90 a square tee
    // Results of the last development: stretch-out width (the branch's circumference), shortest and
    // longest element, area of the branch piece.
    float Flat_Width_X = 0;
    float Shortest_Element = 0;
    float Longest_Element = 0;
    float Flat_Area = 0;
};

// Layout types, equal to the item index of the layout selector and of the input page.
enum : int32_t { kLayoutCone = 0, kLayoutSquareToRound = 1, kLayoutSpiral = 2, kLayoutPipe = 3 };

// A layout type read from outside (settings file) that is not one of the four selects the cone.
inline int32_t ValidLayoutType(int32_t layoutType) {
    return layoutType >= kLayoutCone && layoutType <= kLayoutPipe ? layoutType : kLayoutCone;
}

}  // namespace plandor
