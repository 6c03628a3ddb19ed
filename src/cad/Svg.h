#pragma once

#include <string>

namespace plandor {

class TElements;
class TSettings;

// An SVG drawing of the elements a DXF export holds (points, lines, arcs and circles that are not
// deleted and lie on visible layers), for cutting software that takes SVG: width and height in the
// export unit (in, cm or mm) with a viewBox of the same size so one user unit is one real unit,
// y pointing up, one group per layer with the id "layer-N", arcs as SVG arcs, the elements' colours.
std::string WriteSvg(const TElements& elements, const TSettings& settings);

}  // namespace plandor
