/*
 * Sets default settings and checks the font size and pen width setters. Every plot window starts
 * with origin 10, view height 10 and scales 1 and -1, all layers are visible, and arc views 1 to 3
 * get unit axis mappings.
 */
#include "cad/Settings.h"

namespace plandor {

namespace {

bool FontSizeValid(float size) {
    return size >= 1 && size <= 100;
}

}  // namespace

TSettings::TSettings() {
    visible_layer.fill(true);
    for (int w = pwTop; w <= pwIso; ++w) {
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

void TSettings::SetFontSize(float size) {
    FFont.Size = FontSizeValid(size) ? size : 10;  // also catches NaN
}

void TSettings::SetPenWidth(float width) {
    if (!(width >= 1)) width = 1;  // NaN draws with the thinnest pen
    // Example: 7 stores 5 and 0.5 stores 1.
    if (width > 5) width = 5;
    FPenWidth = width;
}

}  // namespace plandor
