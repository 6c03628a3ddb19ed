#pragma once

#include <string>
#include <string_view>

#include "cad/CadTypes.h"

namespace plandor {

class TElements;
class TSettings;

// CDL colour code of an element colour (10, lime, for colours without a code of their own) and
// the colour a code stands for when read.
int CdlColorCode(TAlphaColor color);
TAlphaColor CdlColorFromCode(int code, TAlphaColor background);

// Value of field `field` (numbered from 1) of a CDL record or an IGES parameter card. A CDL line
// loses its keyword (everything before the first space) and gains a closing ","; an IGES card has
// its first ";" turned into ","; then spaces are dropped. Fields are the texts between commas; "D"
// separates a mantissa from a power of ten. Missing fields, text that is not a number and lines
// with 23 or more commas read 0.
double FieldValue(std::string_view line, int field, bool iges = false);

// The points, lines, arcs, circles, arrows, leaders and witness lines that are not deleted and lie
// on visible layers, after one VIEW record per arc-plane orientation in use.
std::string WriteCdl(const TElements& elements, const TSettings& settings);

// Reads CDL records (keywords found anywhere in a line); replaces the collection unless
// `merge_cad` is set, clears `merge_cad`, and recomputes the extents.
void ReadCdl(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes);

}  // namespace plandor
