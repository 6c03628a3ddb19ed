#include "cad/Settings.h"

namespace plandor {

namespace {

bool FontSizeValid(float size) {
    return size >= 1 && size <= 100;
}

}  // namespace

TSettings::TSettings() {
    visible_layer.fill(true);
    for (int w = 1; w <= 4; ++w) {
        x_plot_origin[w] = 10;
        y_plot_origin[w] = 10;
        view_height[w] = 10;
        xscale[w] = 1;
        yscale[w] = -1;
    }
    for (tdarcview& v : arc_view) v.used = true;
    arc_view[1].ax = arc_view[1].by = arc_view[1].cz = 1;
    arc_view[2].ax = arc_view[2].bz = 1;
    arc_view[2].cy = -1;
    arc_view[3].ay = arc_view[3].bz = arc_view[3].cx = 1;
}

void TSettings::SetFontFamily(const std::string& family) {
    FFontFamily = family;
    if (!FontSizeValid(FFontSize)) FFontSize = 10;
    FFont = TFont{FFontFamily, FFontSize};
}

void TSettings::SetFontSize(float size) {
    FFontSize = FontSizeValid(size) ? size : 10;  // also catches NaN
    FFont.Size = FFontSize;
}

void TSettings::SetPenWidth(float width) {
    if (!(width >= 1)) width = 1;  // NaN draws with the thinnest pen
    if (width > 5) width = 5;
    FPenWidth = width;
}

void TSettings::Assign(const TSettings& source) {
    Draw_Pen = source.Draw_Pen;
    solid_brush = source.solid_brush;
    current_view = source.current_view;
    pick_filter = source.pick_filter;
    pick_tolerance = source.pick_tolerance;
    current_layer = source.current_layer;
    CurrentColor = source.CurrentColor;
    cdl_filename = source.cdl_filename;
    for (int w = 1; w <= 4; ++w) arc_view[w].used = source.arc_view[w].used;
    print_monochrome = source.print_monochrome;
    current_plot_window = source.current_plot_window;
    visible_layer = source.visible_layer;
    for (int w = 1; w <= 4; ++w) {
        xscale[w] = source.xscale[w];
        yscale[w] = source.yscale[w];
        x_plot_origin[w] = source.x_plot_origin[w];
        y_plot_origin[w] = source.y_plot_origin[w];
        view_height[w] = source.view_height[w];
        screen_center_x[w] = source.screen_center_x[w];
        screen_center_y[w] = source.screen_center_y[w];
        last_screen_center_x[w] = source.last_screen_center_x[w];
        last_screen_center_y[w] = source.last_screen_center_y[w];
    }
    view_x = source.view_x;
    view_y = source.view_y;
    view_z = source.view_z;
    old_view_x = source.old_view_x;
    old_view_y = source.old_view_y;
    old_view_z = source.old_view_z;
    mouse_pan = source.mouse_pan;
    metric_machine = source.metric_machine;
    draw_axis_flag = source.draw_axis_flag;
    linearcs = source.linearcs;
    pick1 = false;
    intersection_element1 = false;
    intersection_element2 = false;
    abort2 = false;
    pan_flag = false;
    pick_flag = false;
    type_of_pick = 0;
}

}  // namespace plandor
