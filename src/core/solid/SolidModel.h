#pragma once

#include <cstdint>
#include <vector>

#include "core/input/LayoutDefinition.h"

// Model frame of the solid: Y points down (the bottom end of a part lies in y = 0, its top at
// y = -height), X across, Z in depth.

namespace plandor {

enum class MaterialId { Light, Pipe, Color };

struct TMaterial {
    bool lit = true;  // false: flat colour (diffuse only)
    uint32_t diffuse = 0;
    uint32_t ambient = 0;
    uint32_t emissive = 0;
    uint32_t specular = 0;
    float shininess = 0;
};

inline constexpr TMaterial kLightMaterial{true, 0xFFC0C0C0, 0xFF000000, 0xFF484750, 0xFF606060, 30};
inline constexpr TMaterial kPipeMaterial{true, 0xFF00FFFF, 0xFF202020, 0xFF484750, 0xFF606060, 30};
inline constexpr TMaterial kColorMaterial{false, 0xFF0000FF, 0, 0, 0, 0};
const TMaterial& MaterialOf(MaterialId id);

// Position, rotation (degrees about X, Y and Z) and size of one object of the scene.
struct TObject3D {
    TPoint3D position;
    TPoint3D rotation;
    float width = 1;
    float height = 1;
    float depth = 1;
    bool visible = true;
};

struct TMesh3D : TObject3D {
    std::vector<TPoint3D> vertices;
    std::vector<TPoint3D> normals;  // one per vertex, unit length (zero for a vertex of no area)
    std::vector<uint32_t> indices;  // triangle list
    MaterialId material = MaterialId::Light;
    bool twoSided = true;
};

struct TGridPlane : TObject3D {
    float frequency = 1;  // spacing of the grid lines
    float marks = 1;
};

// Orbit rig: CameraX turns about X, CameraY (inside it) about Y, Camera1 sits on the -Z axis.
struct TCameraRig {
    float rotationX = 0;
    float rotationY = 0;
    float cameraY = 0;
    float cameraZ = -30;     // the window places the camera here at start-up
    float fieldOfView = 20;  // degrees, as the window sets it at start-up
};

// Camera Z values grow towards the model: nearest > farthest.
struct TZoomRange {
    float farthest = -50;
    float nearest = -5;
    float step = 100;
};

// Derived quantities of the current layout (the layout definition's view of the part) that the
// solid builders, the camera and the cone developments use, in the records' double precision.
// The calculation driver fills it from the records.
struct SolidInputs {
    int layoutType = 0;  // 0 cone, 1 square to round, 2 spiral, 3 pipe
    int units = 0;       // 0 in, 1 cm, 2 mm
    int circleDivisions = 40;
    double topDiameter = 0;  // square_top_dia or Cone_Top_Diameter
    double bottomSize = 0;   // square_Bottom_width or Cone_Bottom_Diameter
    double height = 0;       // square_height or Cone_Height
    double topXShift = 0;    // square_x_top_shift or Cone_X_Top_Shift
    double topYShift = 0;    // square_y_top_shift, else 0
    double topTilt = 0;      // Square_Top_Angle or CONE_TOP_ANGLE
    double bottomTilt = 0;   // CONE_BOTTOM_ANGLE
    double topEllipseWidth = 0;
    double bottomEllipseWidth = 0;
    bool isCylinder = false;
    double spiralOD = 0;
    double spiralPitch = 0;
    double pipeBigOD = 0;
    double pipeSmallOD = 0;
};

// The whole 3D scene as plain data; a view uploads and draws it.
struct TSolidModel {
    TMesh3D Mesh1;
    TMesh3D Mesh2;
    TObject3D SpiralPipe;
    TObject3D TopEllipseDummy;
    TObject3D BottomEllipseDummy;
    TGridPlane TopPlane;
    TGridPlane BottomPlane;
    TCameraRig camera;
    TZoomRange zoom;
    float model_scale = 1;
    std::vector<TPoint3D> top_outline;
    std::vector<TPoint3D> bottom_outline;
    float downX = 0;  // last pointer position of a button press over the viewport
    float downY = 0;
    unsigned repaintCount = 0;  // raised whenever the viewport must be repainted

    TSolidModel();
};

enum class NormalMethod { Default, Fastest };
enum class CameraView { Top = 1, Front = 2, Reset = 3 };

void reset_scene(TSolidModel& model);
void place_end_planes(TSolidModel& model, const SolidInputs& in);

// Unit normal of an end plane: the plane's horizontal normal turned with its dummy about Z.
TPoint3D end_plane_normal(const TObject3D& dummy);

// n points of a circle of radius r centred at (x0, 0, 0), not closed.
std::vector<TPoint3D> circle_points(float r, float x0, int n);
// Each point moved to the same polar angle (about (x0, 0)) on the ellipse of semi-axes
// diameter/2 along X and width/2 along Z.
void ellipse_points(std::vector<TPoint3D>& points, float diameter, float width, float x0);
// o + t*v on the plane through p with normal n; o itself when the ray runs parallel to the plane.
TPoint3D ray_plane(const TPoint3D& o, const TPoint3D& v, const TPoint3D& p, const TPoint3D& n);

// Top and bottom edge points of a cone or plain cylinder, tilted and elliptical ends placed on
// their planes (the end planes must be placed first). Shared by the solid and the patterns.
struct ConeEdges {
    std::vector<TPoint3D> top;
    std::vector<TPoint3D> bottom;
};
ConeEdges cone_edge_points(const TSolidModel& model, const SolidInputs& in);

float fit_model_scale(const SolidInputs& in);
void build_mesh(TSolidModel& model, const SolidInputs& in, std::vector<TPoint3D> top,
                std::vector<TPoint3D> bottom, NormalMethod method = NormalMethod::Default);
void build_cone_model(TSolidModel& model, const SolidInputs& in, bool skipMesh = false);

// Smooth vertex normals of a triangle list: face normals (weighted by the angle at the vertex) summed over
// every vertex that shares a position within the tolerance (Default) or only over the same vertex (Fastest).
std::vector<TPoint3D> calc_smooth_normals(const std::vector<TPoint3D>& vertices,
                                          const std::vector<uint32_t>& indices, NormalMethod method,
                                          float tolerance = 0.001f);

void size_cone_grid_planes(TSolidModel& model, const SolidInputs& in);
void position_camera(TSolidModel& model, const SolidInputs& in, CameraView view);

void viewport_mouse_down(TSolidModel& model, float x, float y);
void viewport_mouse_move(TSolidModel& model, float x, float y, bool leftButton);
void viewport_mouse_wheel(TSolidModel& model, int delta);

// One coloured line of the overlays drawn over the solid at every render.
struct TOverlayLine {
    TPoint3D a;
    TPoint3D b;
    uint32_t color = 0;
};
struct OverlayOptions {
    bool showSeam = false;      // "Show Cone Seam Line"
    bool showSideCuts = false;  // "Show Cone Side Cuts"
    double seamAngle = 0;
    double topCutAngle = 0;
    double botCutAngle = 0;
};
// Axis, end outlines, seam and side-cut lines (the square-to-round wire frame is drawn from the
// mesh itself).
std::vector<TOverlayLine> overlay_lines(const TSolidModel& model, const SolidInputs& in,
                                        const OverlayOptions& options);

}  // namespace plandor
