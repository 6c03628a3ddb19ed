/*
 * Draws dimension arrowheads and the letters X, Y and A as line strokes on a flat pattern, each
 * mark sized from the smaller of width and height.
 */
#include "core/pattern/PatternMarks.h"

#include <algorithm>

namespace plandor {

void AddArrowHead(TFlatPattern& pattern, double width, double height, ArrowDirection direction, double x,
                  double y) {
    // With width 30 and height 45, e is 2, so each leg starts 2 back and 2 across from the tip.
    const double e = std::min(width, height) / 15;
    double ax = 0, ay = 0, bx = 0, by = 0;
    switch (direction) {
        // Both legs start e below the tip, so the head points up; the other cases mirror this.
        case ArrowDirection::Up:
            ax = x + e, ay = y - e, bx = x - e, by = y - e;
            break;
        case ArrowDirection::Down:
            ax = x + e, ay = y + e, bx = x - e, by = y + e;
            break;
        case ArrowDirection::Right:
            ax = x - e, ay = y - e, bx = x - e, by = y + e;
            break;
        case ArrowDirection::Left:
            ax = x + e, ay = y - e, bx = x + e, by = y + e;
            break;
    }
    pattern.Line(PatternRole::DimensionArrow, ax, ay, x, y);
    pattern.Line(PatternRole::DimensionArrow, bx, by, x, y);
}

void AddLetter(TFlatPattern& pattern, PatternRole role, double width, double height, char letter, double x,
               double y) {
    const double u = std::min(width, height) / 18;
    // Any other character is neither placed nor stroked.
    if (letter == 'X' || letter == 'Y' || letter == 'A') pattern.PlaceLetter({letter, x, y, u});
    switch (letter) {
        case 'X':
            pattern.Line(role, x + u, y + u, x - u, y - u);
            pattern.Line(role, x - u, y + u, x + u, y - u);
            break;
        case 'Y':
            pattern.Line(role, x + u, y + u, x, y);
            pattern.Line(role, x - u, y + u, x, y);
            pattern.Line(role, x, y, x, y - u);
            break;
        case 'A':
            // The apex is u above (x, y), the feet u below, and the crossbar reaches u/2 either
            // side at y.
            pattern.Line(role, x + u, y - u, x, y + u);
            pattern.Line(role, x - u, y - u, x, y + u);
            pattern.Line(role, x + u / 2, y, x - u / 2, y);
            break;
        default:
            break;
    }
}

}  // namespace plandor
