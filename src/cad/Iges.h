#pragma once

#include <string>
#include <string_view>

#include "cad/CadTypes.h"

namespace plandor {

class TElements;
class TSettings;

// IGES colour number of an element colour.
int IgesColorNumber(TAlphaColor color);

// An 80-column IGES file: start, global, directory, parameter and terminate sections holding an
// identity transformation matrix and one entity per point, line and arc that is not deleted and
// lies on a visible layer. The layer goes into the level field; parameter data longer than a card
// continues on further cards. `fileName` fills the start card.
std::string WriteIges(const TElements& elements, const TSettings& settings, const std::string& fileName);

// Reads the points (116), lines (110) and arcs (100) of an IGES file, pairing each directory entry
// with its parameter record by the record's back pointer. Replaces the collection unless
// `merge_cad` is set; a global section naming millimetres sets `metric_machine`.
void ReadIges(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes);

}  // namespace plandor
