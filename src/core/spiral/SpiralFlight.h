#pragma once

#include <cstdint>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/DrawPattern.h"
#include "core/pattern/FlatPattern.h"
#include "core/sheet/Weight.h"

namespace plandor {

class TDimensionListing;

// One turn of a conveyor flight is cut as a ring sector and stretched into the helix: the outer arc
// becomes the outer helix of one turn, the inner arc the inner one, the ring's width the blade's.
// All lengths in inches, angles in degrees, in double precision as the record holds them.
struct TSpiralRing {
    double bladeWidth = 0;   // w = (OD - ID) / 2
    double outerHelix = 0;   // Lo, length of the outer helix of one turn
    double innerHelix = 0;   // Li
    double outerRadius = 0;  // R
    double innerRadius = 0;  // r = R - w
    double angle = 0;        // v, the sector ("Angle A"); Lo = R * v in radians
    double gapAngle = 0;     // 360 - v
    double outerChord = 0;   // chord of the gap on the outer arc
    double innerChord = 0;
    double width = 0;                                     // extents of the sector as drawn: Width X
    double height = 0;                                    //   and Height Y
    double startAngle() const { return 90 - angle / 2; }  // the sector is symmetric about +Y
    double endAngle() const { return 90 + angle / 2; }
};

// The ring of a flight with outer diameter D, inner diameter d and pitch P, all positive and d < D.
TSpiralRing SpiralRing(double D, double d, double P);

enum class SpiralOutcome {
    Developed,
    NoInput,              // outer, inner diameter and pitch all 0: nothing to develop, nothing to say
    NotEnoughDimensions,  // one or two of them given, or one not positive
    Refused,              // the inputs make no flight: inner not smaller than outer, a ring too large
};

// A development of a flight: the pattern and the record with its results (large and small radius,
// Angle A, chords, Width X and Height Y), or why it stopped. When it stopped the record is as given,
// so the results of an earlier flight stay.
struct TSpiralDevelopment {
    TFlatPattern pattern;
    T3DSpiral spiral;
    TSpiralRing ring;
    SpiralOutcome outcome = SpiralOutcome::NoInput;
    TEngineMessage error;  // empty for NoInput and for a quiet NotEnoughDimensions
    explicit operator bool() const { return outcome == SpiralOutcome::Developed; }
    // The calculation's result code: 0 developed or stopped with a message, 1 not enough
    // dimensions, 3 for an empty page (no field given).
    int32_t ResultCode() const;
};

// The flight from the record's Spiral_OD, Spiral_ID and Spiral_Pitch. On screen: the ring, the
// height and width marks when the sector is more than a half turn, and the angle mark. The
// full-size form is the same ring for the cutting table: its arcs are chords of at most
// kPrintChordLength, it has no marks and a grey frame at the ring's extents, and it refuses a
// sector under 1 degree.
TSpiralDevelopment DevelopSpiral(const T3DSpiral& spiral, PatternStyle form = PatternStyle::Screen);

// The calculation of the spiral page: the screen development; a quiet calculation (one started by a
// change of a control) says nothing about missing dimensions.
TSpiralDevelopment CalculateSpiral(const T3DSpiral& spiral, bool quiet);

// The largest developed outer radius (inches, about 2.5 km) a flight may have. The outer radius is
// at least half the outer diameter and grows with the square of the pitch over the diameter, so
// this refuses sizes typed in the wrong unit and pitches hundreds of diameters long, whose radii the
// record's single precision could no longer tell apart (nor the ring's area from them).
inline constexpr double kMaxSpiralRadius = 1e5;

// The numbers a flight is cut from by hand, after the listing's layout-name line: a title, the unit
// name, a rule, then one named value a line (lengths in the listing's unit, angles in degrees).
void ListSpiral(TDimensionListing& listing, const TSpiralRing& ring);

// Flights for a conveyor of the given length (inches): one per pitch, the last one cut short
// counted whole. A length of 0 or less means no conveyor was given: no flights, no message.
struct TConveyorFlights {
    int64_t turns = 0;
    double area = 0;    // square inches of sheet for all of them
    double weight = 0;  // pounds
    TEngineMessage error;
};
inline constexpr int64_t kMaxConveyorTurns = 1000000;
TConveyorFlights CountConveyorFlights(const T3DSpiral& developed, double conveyorLength,
                                      const TMaterialSettings& material);

}  // namespace plandor
