#pragma once

#include <array>
#include <string>

#include "cad/CadTypes.h"

namespace plandor {

// The font a surface draws its text with.
struct TFont {
    std::string Family = "Tahoma";
    float Size = 10;
};

// Plot windows (`current_plot_window`); they index the per-window arrays, whose slot 0 is unused.
inline constexpr int pwTop = 1;
inline constexpr int pwFront = 2;
inline constexpr int pwSide = 3;
inline constexpr int pwIso = 4;

template <typename T>
using TWindowArray = std::array<T, pwIso + 1>;

inline constexpr int kLayerCount = 255;  // layers 0..254

// Values of `redraw_mode`: what the next Redraw draws. A redraw with elements returns it to rmVisible.
inline constexpr int rmAll = 0;          // every element, hidden layers too
inline constexpr int rmVisible = 1;      // the elements of visible layers
inline constexpr int rmGroup = 2;        // the members of the group
inline constexpr int rmNewCopies = 3;    // the copies a group shift or rotation has just made
inline constexpr int rmInteractive = 4;  // as rmVisible, but the first 200 at most (while dragging)
// rmLayer(n) draws layer n alone, hidden or not; layers 1..91 have such a mode.
inline constexpr int rmFirstLayer = 10;
inline constexpr int rmLastLayer = 100;
constexpr int rmLayer(int layer) {
    return rmFirstLayer - 1 + layer;
}

// Everything a drawing surface needs besides its elements: attributes of new elements, layer
// visibility, the per-window view transform and rotation, pick and print options and the state
// of the CAD file readers. Callers set the plain fields directly; a copy is a whole copy.
class TSettings {
  public:
    TSettings();

    const std::string& FontFamily() const { return FFont.Family; }
    void SetFontFamily(const std::string& family) { FFont.Family = family; }
    float FontSize() const { return FFont.Size; }
    void SetFontSize(float size);  // outside 1..100 stores 10
    float PenWidth() const { return FPenWidth; }
    void SetPenWidth(float width);  // clamped to 1..5
    const TFont& Font() const { return FFont; }

    float Mouse_x = 0;
    float Mouse_y = 0;
    std::array<bool, kLayerCount> visible_layer{};
    bool print_monochrome = false;
    bool print_on = false;
    double coff_ax = 0, coff_bx = 0, coff_cx = 0;
    double coff_ay = 0, coff_by = 0, coff_cy = 0;
    bool clipboard_on = false;
    bool merge_cad = false;
    int cad_type = 0;
    TWindowArray<float> x_plot_origin{};
    TWindowArray<float> y_plot_origin{};
    TWindowArray<double> screen_center_x{};
    TWindowArray<double> screen_center_y{};
    TWindowArray<double> last_screen_center_x{};
    TWindowArray<double> last_screen_center_y{};
    TWindowArray<float> view_height{};
    TWindowArray<float> last_view_height{};
    TWindowArray<double> xscale{};
    TWindowArray<double> yscale{};
    int current_plot_window = pwTop;
    TAlphaColor CurrentColor = 0xFF32CD32;
    int current_linetype = 0;
    int current_layer = 1;
    double view_x = -70, view_y = 0, view_z = -20;
    int pick_filter = 0;
    double min_x = 0, min_y = 0, min_z = 0;
    double max_x = 0, max_y = 0, max_z = 0;
    std::string cdl_filename;
    TWindowArray<tdarcview> arc_view{};
    bool abort2 = false;
    bool pan_flag = false;
    bool dynamic_rotate_flag = false;
    double old_view_x = -70, old_view_y = 0, old_view_z = -20;
    bool pick_flag = false;
    double pick_tolerance = 6;
    int current_view = 1;
    bool metric_machine = false;
    bool draw_axis_flag = false;
    bool linearcs = false;
    int redraw_mode = rmVisible;
    double ChainTolerance = 0.0001;
    float print_stroke_width = 1;
    int number_unit = 0;

  private:
    TFont FFont;
    float FPenWidth = 1;
};

}  // namespace plandor
