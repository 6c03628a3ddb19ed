#pragma once

#include <string>
#include <string_view>

#include "cad/CadTypes.h"

namespace plandor {

class TElements;
class TSettings;

// DXF colour number of an element colour, and the colour a number stands for when read. Black
// and silver share number 0 with the surface's background deciding which is meant.
int DxfColorNumber(TAlphaColor color);
TAlphaColor DxfColorFromNumber(int number, TAlphaColor background);

// A minimal release-12 DXF of the points, lines, arcs and circles that are not deleted and lie on
// visible layers. The header also names the drawing unit ($INSUNITS) so importers scale it right.
std::string WriteDxf(const TElements& elements, const TSettings& settings);

// Line-scanning DXF reader: picks LINE, ARC, CIRCLE, POINT and POLYLINE/VERTEX/SEQEND entities out
// of any section, ignores everything else and never reads past the end of the buffer. Replaces the
// collection unless `merge_cad` is set, then recomputes the extents.
void ReadDxf(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes);

}  // namespace plandor
