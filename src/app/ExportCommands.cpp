#include "app/ExportCommands.h"

#include <algorithm>
#include <initializer_list>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/ConeDrawing.h"
#include "app/LayoutQueries.h"
#include "app/PipeLayout.h"
#include "app/SpiralLayout.h"
#include "app/SquareLayout.h"
#include "app/Surfaces.h"
#include "app/UnitFields.h"
#include "cad/CadDraw.h"
#include "cad/CadFile.h"
#include "core/input/ErrorText.h"
#include "core/cone/PartEdges.h"
#include "core/input/Units.h"
#include "core/solid/SolidModel.h"
#include "output/FullSizePrint.h"

namespace plandor {

namespace {

constexpr double kInchesPerUnit[] = {1.0, 0.393700787401575, 0.0393700787401575};

double DisplayScale(const TAppState& app) {
    return 1.0 / kInchesPerUnit[ValidUnits(app.Units)];
}

bool Contains(std::initializer_list<int> set, int value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Lengths of points, lines, arcs and circles on the given layers into display units; arc angles stay.
void ConvertToDisplay(TElements& elements, double k, std::initializer_list<int> layers, bool points) {
    for (TElement& e : elements.Items()) {
        if (!Contains(layers, e.Layer())) continue;
        int lengths = 0;  // how many leading coordinates are lengths
        switch (e.Etype()) {
            case etPoint:
                lengths = points ? 3 : 0;
                break;
            case etLine:
                lengths = 6;
                break;
            case etArc:
            case etCircle:
                lengths = 4;
                break;
            default:
                break;
        }
        for (int i = 1; i <= lengths; ++i) e.SetCoord(i, e.GetCoord(i) * k);
    }
}

// Writes `draw` in the format of the path's extension with the unit system as export unit; a
// failed write goes to the status line with the path.
bool WriteSurface(TAppState& app, TCadDraw& draw, const std::string& path) {
    TSettings& s = draw.CadSettings();
    s.cad_type = CadTypeForFileName(path);
    s.number_unit = ValidUnits(app.Units);
    s.metric_machine = false;
    const TFileResult written = SaveToFile(draw, path);
    if (written) return true;
    app.Form.SetStatus(ExportFailureText(path, written.SystemError), true);
    return false;
}

// The converted copy of a flat surface that the file is written from.
bool WriteFlatCopy(TAppState& app, const TCadDraw& source, TFlatSurface which, const std::string& path) {
    TCadDraw copy;
    copy.CadSettings() = source.CadSettings();
    copy.SetElements(source.Elements());
    const double k = DisplayScale(app);
    auto& visible = copy.CadSettings().visible_layer;
    if (which == TFlatSurface::Pattern) {
        // Layers 9 and 10 are converted too, for the layouts that will draw on them.
        ConvertToDisplay(copy.Elements(), k,
                         {kOutlineLayer, kOverlapLayer, kSideCutLayer, kBendLayer, kFrameLayer, 9, 10}, true);
        for (int layer : {kDimensionLayer, kTileLayer, kArrowLayer}) visible[layer] = false;
    } else {
        // The sheet converts the layers its pieces are drawn on.
        ConvertToDisplay(copy.Elements(), k, {kOutlineLayer, kOverlapLayer}, false);
        for (int layer : {kDimensionLayer, kTileLayer, kArrowLayer, kFrameLayer}) visible[layer] = false;
    }
    return WriteSurface(app, copy, path);
}

// A calculation clears the status line; a lost file matters more than what it would show there.
void KeepFailure(TAppState& app, const std::string& failure) {
    if (!failure.empty()) app.Form.SetStatus(failure, true);
}

// The Calculate command of the main window.
void CalculateCommand(TAppState& app, TSurfaces& surfaces) {
    app.Form.ClearStatus();
    ResetOutputs(app, surfaces);
    app.Form.ChangeSuppressed = false;
    Calculate(app, surfaces, false);
}

// A wire model drawn in inches, written in display units.
bool WriteWireModel(TAppState& app, TCadDraw& wire, const std::string& path) {
    const double k = DisplayScale(app);
    for (TElement& e : wire.Elements().Items())
        for (int i = 1; i <= 6; ++i) e.SetCoord(i, e.GetCoord(i) * k);
    return WriteSurface(app, wire, path);
}

bool IsModifiedOrCylinder(const TAppState& app) {
    return app.LayoutType == kLayoutCone && (app.Cone.is_cylinder || IsModifiedCone(app.Cone));
}

}  // namespace

std::string ExportFailureText(const std::string& path, int systemError) {
    return "Could not write " + path + ": " + SystemIOErrorText(systemError);
}

bool FlatCadExport(TAppState& app, TSurfaces& surfaces, TFlatSurface which, const std::string& path) {
    app.Form.ClearStatus();
    if (path.empty()) return false;
    const TCadDraw& source = which == TFlatSurface::Pattern ? surfaces.CadDraw1 : surfaces.CadDraw2;
    return WriteFlatCopy(app, source, which, path);
}

bool ModifiedFlatCadExport(TAppState& app, TSurfaces& surfaces, const std::string& path) {
    if (path.empty()) return false;
    // Developed on its own, so the window's drawing, record and solid stay as they are.
    bool written = false;
    if (const TConeDevelopment d = DevelopConeForOutput(app, {.divisions = kFlatCadExportDivisions})) {
        TCadDraw fine;
        DrawPattern(fine, d.pattern);
        written = WriteFlatCopy(app, fine, TFlatSurface::Pattern, path);
    }
    const std::string failure = written ? std::string() : app.Form.Status();
    CalculateCommand(app, surfaces);
    KeepFailure(app, failure);
    return written;
}

bool SaveFlatPatternCad(TAppState& app, TSurfaces& surfaces, const std::string& path) {
    app.Form.ClearStatus();
    if (path.empty()) return false;
    if (IsModifiedOrCylinder(app)) return ModifiedFlatCadExport(app, surfaces, path);
    const bool written = FlatCadExport(app, surfaces, TFlatSurface::Pattern, path);
    const std::string failure = written ? std::string() : app.Form.Status();
    Calculate(app, surfaces, false);
    KeepFailure(app, failure);
    return written;
}

bool SaveSheetCad(TAppState& app, TSurfaces& surfaces, const std::string& path) {
    app.Form.ClearStatus();
    if (path.empty()) return false;
    const bool written = FlatCadExport(app, surfaces, TFlatSurface::Sheet, path);
    const std::string failure = written ? std::string() : app.Form.Status();
    Calculate(app, surfaces, true);
    KeepFailure(app, failure);
    return written;
}

void DrawConeWireModel(const TAppState& app, TCadDraw& draw) {
    // The part's edges in double precision, the points the solid shows.
    const SolidInputs in = ConeLayoutSolidInputs(app);
    const TPartEdges edges = PartEdges(in, in.circleDivisions);
    const std::size_t n = std::min(edges.top.size(), edges.bottom.size());
    if (n == 0) return;
    draw.SetDrawColor(kGreen);
    auto line = [&](const TVec3& a, const TVec3& b) { draw.MakeLine(a.x, a.z, -a.y, b.x, b.z, -b.y); };
    // Each rim starts at its second point and closes once, from the last point to the first.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            line(edges.top[i - 1], edges.top[i]);
            line(edges.bottom[i - 1], edges.bottom[i]);
        }
        line(edges.top[i], edges.bottom[i]);
    }
    if (n > 1) {
        line(edges.top[n - 1], edges.top[0]);
        line(edges.bottom[n - 1], edges.bottom[0]);
    }
}

bool Save3DCad(TAppState& app, TSurfaces& surfaces, const std::string& path) {
    (void)surfaces;
    app.Form.ClearStatus();
    if (path.empty()) return false;
    if (app.LayoutType == kLayoutSquareToRound) {
        TCadDraw wire;
        return DrawSquareWireModel(app, wire) && WriteWireModel(app, wire, path);
    }
    if (app.LayoutType == kLayoutSpiral) {
        TCadDraw wire;  // drawn in display units
        return DrawSpiralWireModel(app, wire) && WriteSurface(app, wire, path);
    }
    if (app.LayoutType == kLayoutPipe) {
        TCadDraw wire;
        return DrawPipeWireModel(app, wire) && WriteWireModel(app, wire, path);
    }
    if (app.LayoutType != kLayoutCone) {
        app.Form.SetStatus("3D CAD export of this layout is not available yet.");
        return false;
    }
    const T3DCone& c = app.Cone;
    if (!(c.Cone_Height > 0) || !(c.Cone_Top_Diameter > 0 || c.Cone_Bottom_Diameter > 0)) {
        app.Form.SetStatus("Calculate the cone before saving its 3D CAD file.");
        return false;
    }
    TCadDraw wire;
    DrawConeWireModel(app, wire);
    const double k = DisplayScale(app);
    for (TElement& e : wire.Elements().Items())
        for (int i = 1; i <= 6; ++i) e.SetCoord(i, e.GetCoord(i) * k);
    return WriteSurface(app, wire, path);
}

TPdfOptions PdfOptionsFromForm(const TAppState& app) {
    const TFormState& f = app.Form;
    TPdfOptions o;
    const int index = static_cast<int>(f["PDFCombo"].value);
    o.paper = index >= 0 && index < kPaperSizeCount ? index : 0;
    o.landscape = f["LandscapeRadio"].checked;
    o.lineWidth = f["LineThin"].checked ? 0 : f["LineThick"].checked ? 2 : 1;
    return o;
}

namespace {

// The current pattern again, in its full-size form at print sampling, into `flat`, without the
// dimension lines; `shown` holds the window's drawing.
bool DrawForPrint(TAppState& app, const TSurfaces& shown, TCadDraw& flat, int divisions) {
    if (app.LayoutType == kLayoutSquareToRound) return DrawSquareForPrint(app, flat);
    if (app.LayoutType == kLayoutPipe) return DrawPipeForPrint(app, flat);
    if (app.LayoutType == kLayoutSpiral) {
        const TSpiralDevelopment d = DevelopSpiralForOutput(app, PatternStyle::FullSize);
        if (d) DrawPattern(flat, d.pattern, PatternStyle::FullSize);
        return static_cast<bool>(d);
    }
    if (app.LayoutType != kLayoutCone) {  // layouts without a print form of their own print as drawn
        flat.SetElements(shown.CadDraw1.Elements());
        TElements& elements = flat.Elements();
        const int deletion = elements.BeginDeletion();
        for (int i = 0; i < elements.Count(); ++i)
            if (elements[i].Layer() == kDimensionLayer && !elements[i].Deleted())
                elements.SoftDelete(i, deletion);
        return true;
    }
    const TConeDevelopment d =
        DevelopConeForOutput(app, {.divisions = divisions, .form = PatternStyle::FullSize});
    if (!d) return false;
    DrawPattern(flat, d.pattern, PatternStyle::FullSize);
    return true;
}

TPrintSampling SamplingOf(const TAppState& app) {
    const TFormState& f = app.Form;
    const T3DCone& c = app.Cone;
    TPrintSampling s;
    s.bendLinesShown = f["ConeBendLinesCheckBox"].checked;
    s.bends = BendCount(app);
    s.sideCutsShown = f["SideCutsCheckBox"].checked;
    auto given = [&](const char* field) { return !f[field].text.empty(); };
    s.sideCutsGiven = (given("TopArcLengthEdit") && given("BottomArcLengthEdit")) ||
                      (given("TopCutWidthEdit") && given("BottomCutWidthEdit")) ||
                      (c.Top_Cut_Width > 0 && c.Bot_Cut_Width > 0);
    s.seamShown = f["SeamLineCheckBox"].checked;
    s.seamAngle = c.Seam_Angle;
    return s;
}

}  // namespace

TPdfResult SaveFlatPatternPdf(TAppState& app, TSurfaces& surfaces, const TPdfOptions& options,
                              const std::string& path) {
    app.Form.ClearStatus();
    // The print form (chords, no dimension lines, the page tiles) is developed and drawn on a
    // surface of its own: the window keeps the pattern, the record and the results it showed.
    TCadDraw flat;
    if (!DrawForPrint(app, surfaces, flat, FullSizeCircleDivisions(SamplingOf(app))))
        return TPdfResult::NotDeveloped;
    flat.SetExtents();

    const TPaperSize paper = PaperSize(options.paper, options.landscape);
    const double w = paper.WidthInches - 2 * kPrintMarginInches;
    const double h = paper.HeightInches - 2 * kPrintMarginInches;
    const TTiling tiling = TilePattern(flat, w, h, true);
    if (tiling.tooMany) {
        app.Form.SetStatus(TooManyPagesStatus());
        return TPdfResult::TooManyPages;
    }
    app.Form.SetStatus(PageCountStatus(tiling.PageCount(), paper.Name));
    if (path.empty()) return TPdfResult::Cancelled;

    TFullSizeDocument doc;
    doc.title = options.title;
    doc.fileName = path;
    const int lineWidth = std::clamp(options.lineWidth, 0, 2);
    if (const TFileResult written = WriteFullSizePdf(flat, tiling, paper, lineWidth, doc); !written) {
        app.Form.SetStatus(ExportFailureText(path, written.SystemError), true);
        return TPdfResult::WriteFailed;
    }
    return TPdfResult::Written;
}

}  // namespace plandor
