// DXF reader on arbitrary bytes: must not crash or hang, and whatever it read must survive our own
// writer and reader with the same number of elements.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cad/Cdl.h"
#include "cad/Dxf.h"
#include "cad/Elements.h"
#include "cad/Iges.h"
#include "cad/Settings.h"
#include "cad/Svg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plandor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TElements elements;
    TSettings settings;
    ReadDxf(elements, settings, 0xFF000000, bytes);

    const std::string dxf = WriteDxf(elements, settings);
    (void)WriteCdl(elements, settings);
    (void)WriteIges(elements, settings, "fuzz.igs");
    (void)WriteSvg(elements, settings);

    TElements again;
    TSettings settings2;
    ReadDxf(again, settings2, 0xFF000000, dxf);
    if (again.Count() != elements.Count()) std::abort();
    return 0;
}
