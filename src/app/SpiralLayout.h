#pragma once

#include <string>
#include <string_view>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Surfaces.h"
#include "core/spiral/SpiralFlight.h"

namespace plandor {

class TCadDraw;
class TDimensionListing;

// The spiral page's path of the calculation driver: reads the page's own fields (outer and inner
// diameter, pitch, thickness, conveyor length), then develops the flight, builds its solid and
// fills the results, or says why not. An empty page hides the results (BadField, as for a field
// that cannot be read); one or two sizes given is NotEnough, with its message unless quiet.
CalcResult SpiralPath(TAppState& state, TSurfaces& surfaces, bool quiet);

// Fills and shows the results panel ("Spiral Flight Dimensions") from the record, with the weight
// label and, when a conveyor length is given, the conveyor's flights; false hides the panel.
void show_spiral_results(TAppState& state, const TSurfaces& surfaces, bool show);

// Flights for the conveyor length typed on the spiral page ("SpiralLengthEdit", read without a
// message; empty or not a positive length: no conveyor) with the developed record.
TConveyorFlights SpiralConveyor(const TAppState& state, const TMaterialSettings& material);

// The flight developed again from the record's sizes for an output of its own (full-size print,
// dimension file), leaving the record and the window as they are; a stop is shown in a message
// window.
TSpiralDevelopment DevelopSpiralForOutput(TAppState& state, PatternStyle form);

// The flight's 3D wire model in display units for "Save 3D CAD": the inner and the outer helix of
// one turn in true size, each point written as the model's (x, y, z) (the axis along -Y, one pitch
// per turn), joined point by point (41 + 40 + 40 lines). False, with a status-line note, when the
// record holds no flight.
bool DrawSpiralWireModel(TAppState& state, TCadDraw& draw);

// The dimension file of a flight after its save dialog (empty path: cancelled): the layout name,
// a title, the unit name, a rule, then the sizes a flight is cut from by hand, one a line. A file
// that cannot be written is reported on the status line. True when it was written.
bool SpiralDimensionFile(TAppState& state, std::string_view layoutName, const std::string& path);

}  // namespace plandor
