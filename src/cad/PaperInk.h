#pragma once

#include "cad/CadTypes.h"

namespace plandor {

// The screen draws patterns white on black; paper and the programs that show a drawing file are
// white. Everything that leaves the screen (printing, SVG) draws white as black, so the outline
// is never white on white; every other colour stays as it is.
constexpr TAlphaColor OnPaper(TAlphaColor color) {
    return color == 0xFFFFFFFF ? 0xFF000000 : color;
}

}  // namespace plandor
