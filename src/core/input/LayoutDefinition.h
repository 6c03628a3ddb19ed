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
// inches, angles in degrees, held in double precision as read from the fields (a near-cylinder's
// large radius depends on the last digits of its diameters). The field order is part of the layout
// definition's identity.
struct T3DCone {
    double CONE_TOP_ANGLE = 0;
    double CONE_BOTTOM_ANGLE = 0;
    double Cone_Top_Diameter = 0;
    double Cone_Bottom_Diameter = 0;
    double Cone_Height = 0;
    double Cone_X_Top_Shift = 0;
    double Seam_Angle = 0;
    double Side_Angle = 0;
    double Top_Ellipse_Width = 0;
    double Bottom_Ellipse_Width = 0;
    double Side_Length = 0;
    double Overlap_Side_Amount = 0;  // half the overlap the user entered
    bool Top_Dia_Used = false;
    bool Bot_Dia_Used = false;
    bool Cone_Height_Used = false;
    bool Side_Angle_Used = false;
    bool Side_Length_Used = false;
    double Flat_Angle = 0;
    double Inner_Corner_X = 0;
    double Outer_Corner_X = 0;
    double Flat_Large_Radius = 0;
    double Flat_Small_Radius = 0;
    double Overlap_Cone_Width = 0;
    double Overlap_Cone_Height = 0;
    double Flat_Width_X = 0;
    double Flat_Height_Y = 0;
    double Inner_Cord = 0;
    double Outer_Cord = 0;
    double Overlap_Inner_Cord = 0;
    double Overlap_Outer_Cord = 0;
    TDPoint overlap_large_rad_point;
    TDPoint overlap_small_rad_point;
    double Sheet_Width = 0;
    double Sheet_Height = 0;
    int32_t First_Sheet_Cones = 0;
    int32_t Second_Sheet_Cones = 0;
    int32_t Num_Segments = 0;
    double Y_Clearence = 0;
    double X_Clearence = 0;
    double Flat_eliptical_small_radius = 0;
    double flat_eliptical_big_radius = 0;
    double x_min_plot_extents = 0;
    double x_max_plot_extents = 0;
    double y_min_plot_extents = 0;
    double y_max_plot_extents = 0;
    bool is_cylinder = false;
    TPoint3D top_seam_3d_point;
    TPoint3D bottom_seam_3d_point;
    int32_t seam_index = 0;
    double thickness = 0;   // 0 or below 0.01: thickness ignored
    int32_t dim_side = 0;  // 0 middle, 1 outside, 2 inside
    double Top_Cut_Width = 0;
    double Bot_Cut_Width = 0;
    double top_cut_angle = 0;
    double bot_cut_angle = 0;
    int32_t Bends_Per_Corner = 4;
    double square_Bottom_width = 0;
    double square_bottom_length = 0;
    double square_x_top_shift = 0;
    double square_y_top_shift = 0;
    double Square_Top_Angle = 0;
    double square_height = 0;
    double square_top_dia = 0;
    double segment_angle = 0;  // 0: one piece
    double Full_Flat_Angle = 0;
};

struct T3DSpiral {
    double Spiral_OD = 0;
    double Spiral_ID = 0;
    double Spiral_Pitch = 0;
    double Flat_Large_Radius = 0;
    double Flat_Small_Radius = 0;
    double Flat_Angle = 0;
    double Outer_Cord = 0;
    double Inner_Cord = 0;
    double Spiral_points = 0;
    double Spiral_Angle = 0;
    double Flat_Height_Y = 0;
    double Flat_Width_X = 0;
    double thickness = 0;
};

struct T3DPipe {
    double Pipe_Big_OD = 0;
    double Pipe_Small_OD = 0;
    double Pipe_Offset = 0;  // signed
    double thickness = 0;
    double Pipe_Angle = 90;  // between the branch axis and the main pipe's axis, degrees; 90 a square tee
    // Results of the last development: stretch-out width (the branch's circumference), shortest and
    // longest element, area of the branch piece.
    double Flat_Width_X = 0;
    double Shortest_Element = 0;
    double Longest_Element = 0;
    double Flat_Area = 0;
};

// Layout types, equal to the item index of the layout selector and of the input page.
enum : int32_t { kLayoutCone = 0, kLayoutSquareToRound = 1, kLayoutSpiral = 2, kLayoutPipe = 3 };

// A layout type read from outside (settings file) that is not one of the four selects the cone.
inline int32_t ValidLayoutType(int32_t layoutType) {
    return layoutType >= kLayoutCone && layoutType <= kLayoutPipe ? layoutType : kLayoutCone;
}

}  // namespace plandor
