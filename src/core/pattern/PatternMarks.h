#pragma once

#include "core/pattern/FlatPattern.h"

namespace plandor {

// Arrowheads of the dimension marks, sized from the pattern's width and height.
enum class ArrowDirection { Up, Down, Right, Left };
void AddArrowHead(TFlatPattern& pattern, double width, double height, ArrowDirection direction, double x,
                  double y);

// "X", "Y" or "A" as strokes of the given role; any other letter adds nothing.
void AddLetter(TFlatPattern& pattern, PatternRole role, double width, double height, char letter, double x,
               double y);

}  // namespace plandor
