/*
 * Moves a layout between the main window's controls and a TLayoutDocument, and saves and loads
 * layout files through TIniFile. LayoutDocumentOfForm reads every text through the member-pointer
 * table kTextFields, and ApplyLayoutDocument writes back only the members a document holds. A save
 * merges the layout keys into any existing file and then records the clean layout. A load reads
 * the whole file first, clears all inputs while ChangeSuppressed is set and applies the document.
 * It then runs the caller's quiet calculation and records the clean layout from what that
 * calculation left.
 */
#include "app/LayoutFileForm.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/MainFormControls.h"
#include "app/UnitFields.h"
#include "app/WeightPanel.h"
#include "core/input/ErrorText.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"
#include "core/sheet/Weight.h"
#include "output/IniFile.h"

namespace plandor {

namespace {

// The document's texts and the fields that show them.
struct TextField {
    // Pointer to one optional-string member of the document, so a single loop over the table can
    // read or write every text.
    std::optional<std::string> TLayoutDocument::*member;
    const char* field;
};
using D = TLayoutDocument;
// Each row pairs a document member with the field that shows it. Both the save and the load walk
// this table, so a text member needs only one row here to travel both ways.
constexpr TextField kTextFields[] = {
    {&D::TopDiameter, "ConeTopDiameter"},
    {&D::ConeHeight, "ConeHeight"},
    {&D::TopAngle, "ConeTopAngle"},
    {&D::BottomAngle, "BottomAngle"},
    {&D::BottomDiameter, "ConeBottomDiameter"},
    {&D::TopShift, "ConeTopXShift"},
    {&D::TopEllipseWidth, "TopEllipseWidth"},
    {&D::BottomEllipseWidth, "BottomEllipseWidth"},
    {&D::SideLength, "SideLength"},
    {&D::SideAngle, "SideAngle"},
    {&D::Overlap, "Overlap"},
    {&D::SheetWidth, "SheetWidth"},
    {&D::SheetHeight, "SheetHeight"},
    {&D::XClearance, "XClearenceEdit"},
    {&D::YClearance, "YClearenceEdit"},
    {&D::TopCutWidth, "TopCutWidthEdit"},
    {&D::BottomCutWidth, "BottomCutWidthEdit"},
    {&D::TopArcLength, "TopArcLengthEdit"},
    {&D::BottomArcLength, "BottomArcLengthEdit"},
    {&D::SegmentAngle, "SegmentAngleEdit"},
    {&D::SquareTopDiameter, "SquareTopDiameter"},
    {&D::SquareHeight, "SquareHeight"},
    {&D::SquareTopAngle, "SquareTopAngle"},
    {&D::SquareLength, "SquareLength"},
    {&D::SquareWidth, "SquareWidth"},
    {&D::SquareTopXShift, "SquareTopXShift"},
    {&D::SquareTopYShift, "SquareTopYShift"},
    {&D::SpiralOD, "SpiralODEdit"},
    {&D::SpiralID, "SpiralIDEdit"},
    {&D::SpiralPitch, "SpiralPitchEdit"},
    {&D::PipeBigOD, "BigPipeDiaEdit"},
    {&D::PipeSmallOD, "SmallPipeDiaEdit"},
    {&D::PipeOffset, "PipeOffsetEdit"},
    {&D::SpiralLength, "SpiralLengthEdit"},
    {&D::PipeAngle, "PipeAngleEdit"},
};
// The spin boxes, check boxes and the label of the other members.
constexpr const char* kSeamAngleBox = "SeamSpinBox";
constexpr const char* kBendsBox = "BendConeSpinBox";
constexpr const char* kHalfPatternBox = "HalfPatternCheckBox";
constexpr const char* kBendsPerCornerLabel = "NumberOfBendsLabel";
constexpr const char* kSideCutsBox = "SideCutsCheckBox";
constexpr const char* kSideCutPanel = "SideCutDisplay";
constexpr const char* kThicknessField = "ThicknessEdit";
constexpr const char* kThicknessBox = "ThicknessCheckBox";
// The thickness sides' radio buttons, middle (0), outside (1) and inside (2).
constexpr const char* kThicknessSideRadios[] = {"MiddleRadio", "OutsideRadio", "InsideRadio"};

// Keeps the trailing slash: "dir/a.ini" gives "dir/", and a bare name gives an empty folder, which
// SaveLayoutFile takes to mean the application folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Outside is tested first, then inside; when neither is checked the side is middle (0).
int ThicknessSideOfRadios(const TAppState& state) {
    if (state.Form[kThicknessSideRadios[1]].checked) return 1;
    if (state.Form[kThicknessSideRadios[2]].checked) return 2;
    return 0;
}

}  // namespace

// Only '/' separates folders: "a/b/c.ini" gives "c.ini", and a path without '/' comes back whole.
std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TLayoutDocument LayoutDocumentOfForm(const TAppState& state) {
    const TFormState& form = state.Form;
    TLayoutDocument d;
    // Every text member is set, including empty ones, so a document built from the form holds a
    // value for each text.
    for (const TextField& t : kTextFields) d.*(t.member) = form[t.field].text;
    d.SeamAngle = static_cast<int>(form[kSeamAngleBox].value);
    d.Bends = static_cast<int>(form[kBendsBox].value);
    d.SquareHalfPattern = form[kHalfPatternBox].checked;
    // A label text that is not an integer falls back to the record's Bends_Per_Corner.
    d.BendsPerCorner =
        TIniFile::ParseInteger(form[kBendsPerCornerLabel].text).value_or(state.Cone.Bends_Per_Corner);
    d.ShowSideCut = form[kSideCutsBox].checked ? TSideCutChoice::On : TSideCutChoice::Off;
    // The thickness comes from the record, not from the field's text, written with the format's
    // decimal character as the file holds it.
    d.MaterialThickness =
        TIniFile::FormatFloat(state.Cone.thickness, state.Format.DecimalChar());
    d.ShowThickness = form[kThicknessBox].checked;
    d.ThicknessSide = ThicknessSideOfRadios(state);
    d.Units = state.Units;
    d.LayoutType = state.LayoutType;
    return d;
}

void ShowMaterialThickness(TAppState& state, const std::string& inches) {
    std::string text = inches;
    // Inches are shown as given; other units convert the parsed value with ToDisplay. A text that
    // does not parse, or whose magnitude exceeds the float maximum, stays as written.
    if (state.Units != kUnitsInches)
        // A value beyond the range of a field stays as written, to be refused as a bad number
        // when read.
        if (const auto value = TIniFile::ParseFloat(text, state.Format.DecimalChar());
            value && std::fabs(*value) <= std::numeric_limits<float>::max())
            text = FormatValue(ToDisplay(*value, state.Units), state.Format);
    state.Form[kThicknessField].text = text;
}

void CheckThicknessSide(TAppState& state, int side) {
    // Exactly one radio ends checked for a side from 0 to 2. A side outside that range unchecks
    // all three and is still stored in dim_side.
    for (int s = 0; s < 3; ++s) state.Form[kThicknessSideRadios[s]].checked = s == side;
    state.Cone.dim_side = side;
}

void ApplyLayoutDocument(TAppState& state, const TLayoutDocument& d) {
    TFormState& form = state.Form;
    // The layout type is applied before any field or panel, so the texts and panel settings below
    // are set after the type selection.
    if (d.LayoutType) {
        // As the settings file selects a type (spiral and pipe have no result panels), and before
        // the panels the file shows.
        if (*d.LayoutType == kLayoutSpiral || *d.LayoutType == kLayoutPipe) HideResultPanels(state);
        SelectLayoutType(state, *d.LayoutType);
    }
    for (const TextField& t : kTextFields)
        if (const auto& text = d.*(t.member)) form[t.field].text = *text;
    if (d.SeamAngle) form[kSeamAngleBox].value = *d.SeamAngle;
    if (d.Bends) form[kBendsBox].value = *d.Bends;
    if (d.BendsPerCorner) {
        // The label and the record both take the count, so LayoutDocumentOfForm reads back the
        // same number.
        form[kBendsPerCornerLabel].text = std::to_string(*d.BendsPerCorner);
        state.Cone.Bends_Per_Corner = *d.BendsPerCorner;
    }
    if (d.SquareHalfPattern) form[kHalfPatternBox].checked = *d.SquareHalfPattern;
    if (d.ShowSideCut) {
        // Keep leaves the check box as it is, but the side-cut panel's visibility is still brought
        // into line with it.
        if (*d.ShowSideCut != TSideCutChoice::Keep)
            form[kSideCutsBox].checked = *d.ShowSideCut == TSideCutChoice::On;
        form[kSideCutPanel].visible = form[kSideCutsBox].checked;
    }
    if (d.MaterialThickness) ShowMaterialThickness(state, *d.MaterialThickness);
    // The panel depends on the check box, so it comes after it.
    if (d.ShowThickness) {
        form[kThicknessBox].checked = *d.ShowThickness;
        ApplyThicknessPanel(state);
    }
    if (d.ThicknessSide) CheckThicknessSide(state, *d.ThicknessSide);
}

bool ApplyLayoutKey(TAppState& state, std::string_view key, const std::optional<std::string>& value) {
    TLayoutDocument d;
    // The key is read into an otherwise empty document, so ApplyLayoutDocument changes only what
    // that one key sets.
    if (!ReadLayoutKey(d, key, value, state.Format)) return false;
    ApplyLayoutDocument(state, d);
    return true;
}

void ApplyThicknessPanel(TAppState& state) {
    // Every layout shows a weight, so every one takes a thickness (the side choice is the cones').
    show_thickness_panel(state, true);
}

void ClearLayoutInputs(TAppState& state, int layoutType) {
    // Indexed by layout type 0 to 3. The cone's list and the spiral's list both hold
    // ThicknessEdit, so clearing either type empties it.
    static const std::vector<const char*> fields[4] = {
        {"ConeHeight", "ConeTopDiameter", "ConeTopAngle", "ConeBottomDiameter", "BottomAngle",
         "ConeTopXShift", "SideAngle", "SideLength", "TopEllipseWidth", "BottomEllipseWidth", "Overlap",
         "TopCutWidthEdit", "BottomCutWidthEdit", "TopArcLengthEdit", "BottomArcLengthEdit", "ThicknessEdit"},
        {"SquareWidth", "SquareLength", "SquareTopAngle", "SquareTopDiameter", "SquareTopXShift",
         "SquareTopYShift", "SquareHeight"},
        {"SpiralODEdit", "SpiralIDEdit", "SpiralPitchEdit", "SpiralLengthEdit", "ThicknessEdit"},
        {"BigPipeDiaEdit", "SmallPipeDiaEdit", "PipeOffsetEdit", "PipeAngleEdit"},
    };
    // Set before the fields are emptied so that their change handling ignores the clearing. It
    // stays set here, and the caller clears it.
    state.Form.ChangeSuppressed = true;
    for (int type = 0; type < 4; ++type) {
        if (layoutType != kAllLayoutTypes && layoutType != type) continue;
        for (const char* name : fields[type]) state.Form[name].text.clear();
        // Clearing the cone page (type 0) also zeroes the seam-angle and bend spin boxes.
        if (type == 0) state.Form[kSeamAngleBox].value = state.Form[kBendsBox].value = 0;
    }
}

void WriteLayoutIni(TAppState& state, TIniFile& ini) {
    // The document is built before the panels are re-applied, so the file gets the controls as
    // they stood.
    WriteLayoutDocument(LayoutDocumentOfForm(state), ini);
    ApplyThicknessPanel(state);
    state.Form[kSideCutPanel].visible = state.Form[kSideCutsBox].checked;
}

void ApplyLayoutIni(TAppState& state, const TIniFile& ini) {
    // All four types are cleared first, so a field the file lacks ends empty and does not keep the
    // previous layout's text.
    ClearLayoutInputs(state, kAllLayoutTypes);
    ApplyLayoutDocument(state, ReadLayoutDocument(ini, state.Format));
}

bool SaveLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName) {
    state.Form.ClearStatus();
    // A name without a folder goes into AppFolder: "a.ini" becomes AppFolder + "a.ini", while
    // "dir/a.ini" is used as given.
    const std::string path = FolderOf(fileName).empty() ? files.AppFolder + fileName : fileName;

    // Keys and sections of an existing file are kept; a file that exists but cannot be read is
    // not overwritten, since its foreign content would be lost.
    TIniFile ini;
    struct stat info {};
    // For a path that does not exist no read is tried, and the check below tests a default
    // TFileResult.
    const bool existed = ::stat(path.c_str(), &info) == 0;
    const TFileResult read = existed ? ini.LoadFromFile(path) : TFileResult{};
    if (!read) {
        state.Messages.ShowMessageWindow("Save Layout File",
                                         "Could not read the existing file " + path + ": " +
                                             SystemErrorText(read.SystemError) + ". Nothing was saved.",
                                         0);
        // Kept, so the error outlives the next ClearStatus once.
        state.Form.SetStatus(SystemIOErrorText(read.SystemError), true);  // as the exports report
        return false;
    }
    WriteLayoutIni(state, ini);
    // The old keys and the new are written together in one save. On failure the caption and
    // CurrentLayoutFile are not touched.
    if (const TFileResult written = ini.SaveToFile(path); !written) {
        state.Messages.ShowMessageWindow("Save Layout File",
                                         "Could not save the layout file " + path + ": " +
                                             SystemIOErrorText(written.SystemError) +
                                             (existed ? ". The file was left as it was." : "."),
                                         0);
        state.Form.SetStatus(SystemIOErrorText(written.SystemError), true);
        return false;
    }
    ShowLayoutFileName(files, FileNameOf(path));
    files.CurrentLayoutFile = path;
    AddRecentLayout(files, path);
    // Taken only after a successful save, so comparing the form with CleanLayout shows whether it
    // changed since.
    files.CleanLayout = LayoutDocumentOfForm(state);
    return true;
}

LayoutLoad LoadLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName,
                          const std::function<void()>& calculateQuietly) {
    // Set before anything else; every return below clears it before leaving, except Loaded, where
    // ApplyLayoutDocument runs first.
    state.Form.ChangeSuppressed = true;
    state.Form.ClearStatus();
    struct stat info {};
    // A path that stat cannot reach is Missing: only the status has been cleared.
    if (::stat(fileName.c_str(), &info) != 0) {
        state.Form.ChangeSuppressed = false;
        return LayoutLoad::Missing;
    }
    // Read the whole file before touching a field, so a file that cannot be read changes nothing.
    TIniFile ini;
    // Only regular files are read. A directory fails with EISDIR and any other kind with
    // kNotRegularFile, and both come back as Unreadable.
    const TFileResult read = S_ISREG(info.st_mode)
                                 ? ini.LoadFromFile(fileName)
                                 : TFileResult::Failure(S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile);
    if (!read) {
        state.Form.ChangeSuppressed = false;
        state.Form.SetStatus("Could not open layout file " + fileName + ": " +
                                 SystemErrorText(read.SystemError) + "; nothing was loaded",
                             true);
        return LayoutLoad::Unreadable;
    }

    // The document is parsed before ClearLayoutInputs, so a parse happens while the old inputs are
    // still in place.
    const TLayoutDocument document = ReadLayoutDocument(ini, state.Format);
    ClearLayoutInputs(state, kAllLayoutTypes);
    ApplyLayoutDocument(state, document);
    state.Form.ChangeSuppressed = false;
    ShowLayoutFileName(files, FileNameOf(fileName));
    files.CurrentLayoutFile = fileName;

    // The texts are taken in the units now in force; a file typed in other units says so, and the
    // note survives the recalculation's clearing of the status line.
    if (document.Units && *document.Units != state.Units)
        state.Form.SetStatus("Layout file was saved in " + std::string(UnitLongName(*document.Units)) +
                                 "; its values are read as " + std::string(UnitLongName(state.Units)),
                             true);
    AddRecentLayout(files, fileName);
    // An empty function is skipped, and the load then records the fields without a calculation.
    if (calculateQuietly) calculateQuietly();
    // What the calculation writes back into the fields is part of the layout as loaded.
    files.CleanLayout = LayoutDocumentOfForm(state);
    return LayoutLoad::Loaded;
}

}  // namespace plandor
