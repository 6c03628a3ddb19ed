// Layout-file reader on arbitrary bytes, under both decimal separators and every unit system: it
// must not crash, keep every count in its range, and what it loads must save and load back to
// the same file; calculated as a square-to-round it gives finite figures.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/LayoutFileForm.h"
#include "output/IniFile.h"

namespace {

std::string SaveText(plandor::TAppState& state) {
    plandor::TIniFile ini;
    plandor::WriteLayoutIni(state, ini);
    return ini.Serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plandor;
    const uint8_t mode = size > 0 ? data[0] : 0;
    TNumberFormat format;
    if (mode & 1) format = {",", "."};
    RecordingMessenger messenger;
    TAppState first(messenger, format);
    first.Units = (mode >> 1) % 3;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ApplyLayoutIni(first, TIniFile::Parse(text));
    const int perCorner = first.Cone.Bends_Per_Corner;
    const double seam = first.Form["SeamSpinBox"].value;
    if (perCorner < 4 || perCorner > 10 || first.Form["NumberOfBendsLabel"].text != std::to_string(perCorner))
        std::abort();
    if (seam < 0 || seam > 360 || first.Cone.dim_side < 0 || first.Cone.dim_side > 2) std::abort();
    if (!messenger.messages.empty()) std::abort();  // loading never asks the user anything

    const std::string saved = SaveText(first);
    TAppState second(messenger, format);
    second.Units = first.Units;
    second.Form["SideCutsCheckBox"].checked = !first.Form["SideCutsCheckBox"].checked;  // the file decides
    ApplyLayoutIni(second, TIniFile::Parse(saved));
    if (SaveText(second) != saved) std::abort();

    // What was loaded, calculated as a square-to-round: a message or a pattern, never a value that
    // is not a number on the surface or in a label.
    TSurfaces surfaces;
    second.Form.Ready = true;
    second.LayoutType = kLayoutSquareToRound;
    Calculate(second, surfaces, false);
    for (const char* label : {"WidthX", "HeightY", "WeightLabel", "BoundingBoxLabel"}) {
        const std::string& text = second.Form[label].text;
        if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos) std::abort();
    }
    for (const TElement& e : surfaces.CadDraw1.Elements().Items())
        for (int i = 1; i <= 6; ++i)
            if (!std::isfinite(e.GetCoord(i))) std::abort();
    return 0;
}
