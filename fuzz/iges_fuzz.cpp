// IGES reader on arbitrary bytes: must not crash, and whatever was read must survive our own
// writer and reader.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cad/Elements.h"
#include "cad/Iges.h"
#include "cad/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plandor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TElements elements;
    TSettings settings;
    ReadIges(elements, settings, 0xFFFFFFFF, bytes);

    const std::string iges = WriteIges(elements, settings, "fuzz.igs");
    TElements again;
    TSettings settings2;
    ReadIges(again, settings2, 0xFFFFFFFF, iges);
    // An arc is stored by its end points: its radius comes back within rounding, which only matters
    // at the edge of the coordinate range, where the element may then be refused.
    int expected = 0;
    for (const TElement& e : elements.Items())
        if (e.Etype() != etArc || e.GetCoord(4) < 0.999e9) ++expected;
    if (again.Count() < expected || again.Count() > elements.Count()) std::abort();
    return 0;
}
