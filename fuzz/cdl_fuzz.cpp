// CDL reader and field splitter on arbitrary bytes: must not crash, and whatever was read must
// survive our own writer and reader.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cad/Cdl.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plandor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int field = 0; field <= 24; ++field) {
        (void)FieldValue(bytes, field, false);
        (void)FieldValue(bytes, field, true);
    }
    TElements elements;
    TSettings settings;
    ReadCdl(elements, settings, 0xFFFFFFFF, bytes);

    const std::string cdl = WriteCdl(elements, settings);
    TElements again;
    TSettings settings2;
    ReadCdl(again, settings2, 0xFFFFFFFF, cdl);
    // Arcs whose radius rounds to zero at 4 decimals are dropped on reading, as every zero radius is.
    int expected = 0;
    for (const TElement& e : elements.Items())
        if (e.Etype() != etArc || e.GetCoord(4) >= 0.00005) ++expected;
    if (again.Count() != expected) std::abort();
    return 0;
}
