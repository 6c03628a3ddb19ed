#pragma once

#include <cstdint>
#include <string>

namespace plandor {

struct TAppState;

// "Convert the entered dimensions to millimetres?" (or centimetres, inches): the question asked
// when the unit system changes.
std::string ConvertUnitsQuestion(int32_t units);

// Rewrites every length field that holds a readable number (the four layout pages, overlap,
// side cuts, material thickness, sheet size and clearances) from the unit system `from` to `to`
// by the unit factors: 10 in becomes 254 mm. Empty fields and texts that do not read as a
// number are left as they are; angles are not lengths. True when a field changed.
bool ConvertLengthFields(TAppState& app, int32_t from, int32_t to);

// True when a length field holds a number other than 0, so a unit change has something to
// convert.
bool AnyLengthEntered(const TAppState& app);

// The unit system changes from `from` to `to`: when some length is entered, asks whether to
// convert it and converts on Yes; on No the numbers stay and are read in the new unit.
void OfferLengthConversion(TAppState& app, int32_t from, int32_t to);

}  // namespace plandor
