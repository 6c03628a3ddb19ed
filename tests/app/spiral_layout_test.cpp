#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "calculate_fixture.h"
#include "app/DataSheet.h"
#include "app/DimensionFileCommand.h"
#include "app/ExportCommands.h"
#include "app/LayoutFileForm.h"
#include "app/MainFormControls.h"
#include "app/SettingsCommands.h"
#include "app/SpiralLayout.h"
#include "cad/Angles.h"
#include "core/input/Units.h"
#include "output/IniFile.h"
#include "output/LayoutFile.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;
using testing::CalcBench;

constexpr double kPi = std::numbers::pi;
constexpr const char* kResultLabels[] = {"LargeRadius", "SmallRadius", "AngleA",   "WidthX",
                                         "HeightY",     "InnerCord",   "OuterCord"};

// The spiral page with its three sizes typed (display units), the spiral layout chosen.
struct Flight : CalcBench {
    explicit Flight(const char* od = "21", const char* id = "8", const char* pitch = "12",
                    int32_t units = kUnitsInches) {
        SelectLayoutType(state, kLayoutSpiral);
        SelectUnits(state, units);
        Set("SpiralODEdit", od).Set("SpiralIDEdit", id).Set("SpiralPitchEdit", pitch);
        messages.messages.clear();
    }
    double Number(const char* label) const { return std::stod(Text(label)); }
};

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("plandor-spiral-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const char* name) const { return (path / name).string(); }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The worked example end to end: the ring on the flat surface, the panel with its rows, the
// weight of one flight without the thickness side choice, two turns on the shaft.
TEST(SpiralLayout, ExampleFillsTheResultsAndTheSolid) {
    Flight f;
    f.Set("ThicknessEdit", "0.25").Check("ThicknessCheckBox");
    f.state.Cone.Cone_X_Top_Shift = 3;  // a shifted cone calculated before takes no weight from the flight
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    EXPECT_TRUE(f.messages.messages.empty());
    EXPECT_EQ(f.state.Form.Status(), "");

    const TFormState& form = f.state.Form;
    EXPECT_TRUE(form["RegularDataDisplay"].visible);
    EXPECT_EQ(f.Text("RegularDataTitle"), "Spiral Flight Dimensions");
    for (const char* label : kResultLabels) {
        EXPECT_TRUE(form[label].visible) << label;
        EXPECT_TRUE(form[(std::string(label) + "Caption").c_str()].visible) << label;
    }
    for (const char* hidden : {"SegmentAngleEdit", "SegmentAngleCaption", "Overlap", "OverlapCaption",
                               "OutsideRadio", "MiddleRadio", "InsideRadio", "DimensionsFromCaption",
                               "SheetDataDisplay", "ConveyorLabel"})
        EXPECT_FALSE(form[hidden].visible) << hidden;
    EXPECT_TRUE(form["ThicknessDisplay"].visible);

    EXPECT_EQ(f.Text("LargeRadius"), "11.1175");
    EXPECT_EQ(f.Text("SmallRadius"), "4.6175");
    EXPECT_EQ(f.Text("AngleA"), "345.5847");
    EXPECT_EQ(f.Text("OuterCord"), "2.7897");
    EXPECT_EQ(f.Text("InnerCord"), "1.1587");
    EXPECT_EQ(f.Text("WidthX"), "22.2349");
    EXPECT_EQ(f.Text("HeightY"), "22.1471");
    // One turn's ring: (v / 360) pi (R^2 - r^2), 0.25 in thick, steel.
    const double area = 345.58466 / 360 * kPi * (11.117452 * 11.117452 - 4.617452 * 4.617452);
    EXPECT_NEAR(area, 308.446, 1e-3);
    EXPECT_EQ(f.Text("WeightLabel"), "Area 308.4461 = 21.8457 lb each Steel");

    EXPECT_EQ(f.Flat(etArc, 1).size(), 2u) << "outer and inner arc";
    EXPECT_EQ(f.Flat(etLine, 1).size(), 2u) << "two radial edges";
    EXPECT_FALSE(f.Flat(etLine, 7).empty()) << "the X and Y marks of a sector past a half turn";
    const TSolidModel& solid = f.surfaces.Solid;
    EXPECT_EQ(solid.Mesh1.vertices.size(), 160u);
    EXPECT_EQ(solid.Mesh2.vertices.size(), 160u);
    EXPECT_TRUE(solid.SpiralPipe.visible);
    EXPECT_FLOAT_EQ(solid.camera.cameraZ, -3 * 21) << "camera framed by the outer diameter";
    EXPECT_EQ(f.state.CircleDivisions, 40);
}

// The panel and the record carry the extents of the drawn sector: past a half turn 2R by
// R + |N|, up to a half turn 2R sin(v/2) by R - r sin c (D 21, d 8, P 100: v 147.14 degrees,
// 89.49 x 35.29, not 93.30 x 59.85).
TEST(SpiralLayout, WidthAndHeightAreTheDrawnSectorsExtents) {
    const struct {
        const char* pitch;
        double width, height;
    } cases[] = {{"12", 22.2349, 22.1471}, {"100", 89.49, 35.29}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pitch);
        Flight f("21", "8", k.pitch);
        ASSERT_EQ(f.Calc(), CalcResult::Done);
        EXPECT_NEAR(f.Number("WidthX"), k.width, 0.005);
        EXPECT_NEAR(f.Number("HeightY"), k.height, 0.005);
        EXPECT_NEAR(f.state.Spiral.Flat_Width_X, f.Number("WidthX"), 1e-4);
        EXPECT_NEAR(f.state.Spiral.Flat_Height_Y, f.Number("HeightY"), 1e-4);
        // The ring as drawn: the radial edges' ends, and the outer arc's top and (past a half turn)
        // its sides.
        const double R = f.state.Spiral.Flat_Large_Radius;
        const bool wide = f.state.Spiral.Flat_Angle > 180;
        double minX = wide ? -R : 1e9, maxX = wide ? R : -1e9, minY = 1e9;
        for (const TElement& e : f.Flat(etLine, 1))
            for (int i : {1, 4}) {
                minX = std::min(minX, e.GetCoord(i));
                maxX = std::max(maxX, e.GetCoord(i));
                minY = std::min(minY, e.GetCoord(i + 1));
            }
        EXPECT_NEAR(maxX - minX, f.Number("WidthX"), 1e-3);
        EXPECT_NEAR(R - minY, f.Number("HeightY"), 1e-3);
        EXPECT_EQ(f.Flat(etLine, 7).empty(), !wide) << "X and Y marks only past a half turn";
    }
}

// What each kind of page gives: the result the command line exits with, the message, and an
// empty drawing with hidden results when no flight was developed.
TEST(SpiralLayout, ResultCodesAndMessages) {
    const struct {
        const char *od, *id, *pitch;
        bool quiet;
        CalcResult result;
        const char* message;  // "" none
    } cases[] = {
        {"21", "8", "", false, CalcResult::NotEnough, "Not Enough Dimensions"},
        {"21", "8", "", true, CalcResult::NotEnough, ""},
        {"", "", "12", false, CalcResult::NotEnough, "Not Enough Dimensions"},
        {"21", "-8", "12", false, CalcResult::NotEnough, "Not Enough Dimensions"},
        {"", "", "", false, CalcResult::BadField, ""},
        {"21", "21", "12", false, CalcResult::Done, "Error: Small radius is larger than big radius"},
        {"8", "21", "12", true, CalcResult::Done, "Error: Small radius is larger than big radius"},
        {"21", "8", "twelve", false, CalcResult::BadField, "Bad number in Pitch"},
        {"1E30", "8", "12", false, CalcResult::Done, "Calculated dimensions are too large"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.od << " / " << k.id << " / " << k.pitch << (k.quiet ? " quiet" : ""));
        Flight f(k.od, k.id, k.pitch);
        EXPECT_EQ(f.Calc(k.quiet), k.result);
        const auto titles = f.Bodies();
        if (*k.message)
            EXPECT_EQ(titles, std::vector<std::string>{k.message});
        else
            EXPECT_TRUE(titles.empty()) << titles.front();
        EXPECT_TRUE(f.Flat().empty());
        EXPECT_FALSE(f.state.Form["RegularDataDisplay"].visible);
        EXPECT_TRUE(f.surfaces.Solid.Mesh1.vertices.empty());
    }
}

// A stopped calculation leaves the last flight's results in the record (and never half-read
// sizes); a field that cannot be read changes no size at all.
TEST(SpiralLayout, StoppedCalculationKeepsTheEarlierFlight) {
    Flight f;
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    const T3DSpiral before = f.state.Spiral;
    f.Set("SpiralODEdit", "30").Set("SpiralPitchEdit", "x");
    EXPECT_EQ(f.Calc(), CalcResult::BadField);
    EXPECT_FLOAT_EQ(f.state.Spiral.Spiral_OD, before.Spiral_OD);
    f.Set("SpiralPitchEdit", "12").Set("SpiralIDEdit", "30");
    EXPECT_EQ(f.Calc(), CalcResult::Done);
    EXPECT_FLOAT_EQ(f.state.Spiral.Flat_Large_Radius, before.Flat_Large_Radius);
}

bool Finite(const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

// Every field of the page against bad and extreme texts, and the sizes against each other: a
// message or a drawn ring, never a NaN or inf in a label, the record or the drawing, and a
// full-size print that either fits the page limit or says it has too many pages.
TEST(SpiralLayout, BadInputSweepNeverGivesNanInfOrAnEndlessPrint) {
    const char* fields[] = {"SpiralODEdit", "SpiralIDEdit", "SpiralPitchEdit", "ThicknessEdit", "SpiralLengthEdit"};
    const char* texts[] = {"abc", "1/0", "1E30", "-5", "0", "3E38", "1E-30", "21e6", "(((", "2*"};
    std::vector<std::vector<std::pair<const char*, std::string>>> pages;
    for (const char* field : fields)
        for (const char* text : texts) pages.push_back({{field, text}});
    // Sizes against each other: ID = OD, ID > OD, pitches a million times and a millionth of OD.
    pages.push_back({{"SpiralIDEdit", "21"}});
    pages.push_back({{"SpiralIDEdit", "22"}});
    pages.push_back({{"SpiralPitchEdit", "21e6"}});
    pages.push_back({{"SpiralPitchEdit", "21e-6"}});
    pages.push_back({{"SpiralIDEdit", "20.99999"}});
    pages.push_back({{"SpiralLengthEdit", "1E12"}});
    for (int32_t units : {kUnitsInches, kUnitsMillimeters})
        for (const auto& page : pages) {
            Flight f("21", "8", "12", units);
            for (const auto& [field, text] : page) f.Set(field, text);
            SCOPED_TRACE(::testing::Message() << page.front().first << "=" << page.front().second << " units " << units);
            const CalcResult r = f.Calc();
            EXPECT_TRUE(r == CalcResult::Done || r == CalcResult::NotEnough || r == CalcResult::BadField);
            for (const char* label : kResultLabels) EXPECT_TRUE(Finite(f.Text(label))) << label << f.Text(label);
            EXPECT_TRUE(Finite(f.Text("WeightLabel"))) << f.Text("WeightLabel");
            EXPECT_TRUE(Finite(f.Text("ConveyorLabel"))) << f.Text("ConveyorLabel");
            const T3DSpiral& s = f.state.Spiral;
            for (float v : {s.Flat_Large_Radius, s.Flat_Small_Radius, s.Flat_Angle, s.Outer_Cord, s.Inner_Cord,
                            s.Flat_Width_X, s.Flat_Height_Y})
                EXPECT_TRUE(std::isfinite(v));
            for (const TElement& e : f.Flat())
                for (int i = 1; i <= 6; ++i) ASSERT_TRUE(std::isfinite(e.GetCoord(i)));
            if (f.Flat().empty()) {
                EXPECT_FALSE(f.messages.messages.empty() && r == CalcResult::Done) << "stopped without a word";
                continue;
            }
            const TPdfResult print = SaveFlatPatternPdf(f.state, f.surfaces, {}, "");
            EXPECT_TRUE(print == TPdfResult::Cancelled || print == TPdfResult::TooManyPages ||
                        print == TPdfResult::NotDeveloped);
            if (print == TPdfResult::Cancelled) {
                EXPECT_NE(f.state.Form.Status().find(" Letter Pages"), std::string::npos) << f.state.Form.Status();
            }
        }
}

// The conveyor: length over pitch rounded up, that many flights' area and weight in the unit
// system's units, and nothing without a length.
TEST(SpiralLayout, ConveyorLengthCountsFlights) {
    const struct {
        int32_t units;
        const char *od, *id, *pitch, *length;
        int flights;
    } cases[] = {
        {kUnitsInches, "21", "8", "12", "120", 10},   {kUnitsInches, "21", "8", "12", "121", 11},
        {kUnitsInches, "21", "8", "12", "5", 1},      {kUnitsMillimeters, "533.4", "203.2", "304.8", "3048", 10},
        {kUnitsInches, "21", "8", "12", "", 0},       {kUnitsInches, "21", "8", "12", "-5", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.length);
        Flight f(k.od, k.id, k.pitch, k.units);
        f.Set("ThicknessEdit", k.units == kUnitsInches ? "0.25" : "6.35").Set("SpiralLengthEdit", k.length);
        ASSERT_EQ(f.Calc(), CalcResult::Done);
        const std::string& label = f.Text("ConveyorLabel");
        EXPECT_EQ(f.state.Form["ConveyorLabel"].visible, k.flights > 0);
        if (k.flights == 0) {
            EXPECT_EQ(label, "");
            continue;
        }
        // "Conveyor: N flights, Area A = W unit Steel", A and W N times the weight label's.
        const std::string prefix = "Conveyor: " + std::to_string(k.flights) + (k.flights == 1 ? " flight, Area " : " flights, Area ");
        ASSERT_EQ(label.rfind(prefix, 0), 0u) << label;
        double area = 0, weight = 0, oneArea = 0, oneWeight = 0;
        std::string eq, unit, oneUnit;
        std::istringstream(label.substr(prefix.size())) >> area >> eq >> weight >> unit;
        std::istringstream(f.Text("WeightLabel").substr(5)) >> oneArea >> eq >> oneWeight >> oneUnit;
        EXPECT_NEAR(area, k.flights * oneArea, 1e-4 * area);
        EXPECT_NEAR(weight, k.flights * oneWeight, 1e-3 * weight);
        EXPECT_EQ(unit, k.units == kUnitsInches ? "lb" : "kg");
        EXPECT_EQ(unit, oneUnit);
    }
    Flight f;
    f.Set("SpiralLengthEdit", "1E12");
    EXPECT_EQ(f.Calc(), CalcResult::Done);
    EXPECT_EQ(f.Bodies(), std::vector<std::string>{"Conveyor length needs too many flights"});
    EXPECT_EQ(f.Text("ConveyorLabel"), "");
}

// The page's keys go through a layout file and back; the optional conveyor length is written only
// when given, or when the file had it (so a cleared length does not come back).
TEST(SpiralLayout, LayoutFileKeepsThePageAndTheConveyor) {
    TempDir dir;
    TLayoutFileState files;
    Flight f("21.5", "8", "12*2");
    f.Set("SpiralLengthEdit", "100");
    ASSERT_TRUE(SaveLayoutFile(f.state, files, dir / "a.layout"));
    const std::string saved = ReadAll(dir / "a.layout");
    EXPECT_NE(saved.find("SpiralOD=21.5\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("SpiralPitch=12*2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("SpiralLength=100\n"), std::string::npos) << saved;

    Flight g("", "", "");
    ASSERT_EQ(LoadLayoutFile(g.state, files, dir / "a.layout"), LayoutLoad::Loaded);
    for (const char* field : {"SpiralODEdit", "SpiralIDEdit", "SpiralPitchEdit", "SpiralLengthEdit"})
        EXPECT_EQ(g.Text(field), f.Text(field)) << field;

    // Cleared and saved over the same file: the key stays, empty.
    g.Set("SpiralLengthEdit", "");
    ASSERT_TRUE(SaveLayoutFile(g.state, files, dir / "a.layout"));
    EXPECT_NE(ReadAll(dir / "a.layout").find("SpiralLength=\n"), std::string::npos);
    // A new file without a conveyor has no such key, and loading it clears the field.
    ASSERT_TRUE(SaveLayoutFile(g.state, files, dir / "b.layout"));
    EXPECT_EQ(ReadAll(dir / "b.layout").find("SpiralLength"), std::string::npos);
    f.Set("SpiralLengthEdit", "50");
    ASSERT_EQ(LoadLayoutFile(f.state, files, dir / "b.layout"), LayoutLoad::Loaded);
    EXPECT_EQ(f.Text("SpiralLengthEdit"), "");
}

// The dimension file lists what a flight is cut from, in the unit system, after the layout name.
TEST(SpiralLayout, DimensionFileListsTheCuttingSizes) {
    TempDir dir;
    Flight f("533.4", "203.2", "304.8", kUnitsMillimeters);
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    ASSERT_TRUE(DimensionFileCommand(f.state, f.surfaces, "job", dir / "flight.txt"));
    EXPECT_TRUE(f.messages.messages.empty());
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(dir / "flight.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "job");
    EXPECT_EQ(lines[2], "Millimeters");
    EXPECT_EQ(lines[4], "Outer Radius = 282.38");
    EXPECT_EQ(lines[12], "Blade Width = 165.10");
    // Cancelled: nothing.
    EXPECT_FALSE(DimensionFileCommand(f.state, f.surfaces, "job", ""));
}

// The 3D wire model: two helices of radius ID/2 and OD/2 about the Y axis rising one pitch per
// turn, joined point by point, in display units.
TEST(SpiralLayout, WireModelHelicesInDisplayUnits) {
    Flight f("533.4", "203.2", "304.8", kUnitsMillimeters);
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    TCadDraw wire;
    ASSERT_TRUE(DrawSpiralWireModel(f.state, wire));
    const auto lines = CalcBench::Live(wire, etLine);
    ASSERT_EQ(lines.size(), 41u + 40u + 40u);
    double minY = 0, maxY = -1e9;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TElement& e = lines[i];
        const double r1 = std::hypot(e.GetCoord(1), e.GetCoord(3)), r2 = std::hypot(e.GetCoord(4), e.GetCoord(6));
        if (i < 41) {  // the rungs from the inner to the outer helix, level
            EXPECT_NEAR(r1, 101.6, 1e-3);
            EXPECT_NEAR(r2, 266.7, 1e-3);
            EXPECT_NEAR(e.GetCoord(2), e.GetCoord(5), 1e-3);
        } else {
            const double r = i < 81 ? 101.6 : 266.7;
            EXPECT_NEAR(r1, r, 1e-3);
            EXPECT_NEAR(r2, r, 1e-3);
        }
        minY = std::min({minY, e.GetCoord(2), e.GetCoord(5)});
        maxY = std::max({maxY, e.GetCoord(2), e.GetCoord(5)});
        EXPECT_EQ(e.LineColor(), kGreen);
    }
    EXPECT_NEAR(maxY - minY, 304.8, 1e-3) << "one pitch for one turn";

    Flight none("", "", "");
    TCadDraw empty;
    EXPECT_FALSE(DrawSpiralWireModel(none.state, empty));
    EXPECT_FALSE(none.state.Form.Status().empty());
}

// The full-size PDF of the example: the ring's chords tiled on Letter, the window left as it was;
// a ring far larger than any page count allows is refused with the limit message.
TEST(SpiralLayout, FullSizePdfTilesTheRingAndRefusesTooManyPages) {
    TempDir dir;
    Flight f;
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    const int shown = f.surfaces.CadDraw1.Elements().Count();
    ASSERT_EQ(SaveFlatPatternPdf(f.state, f.surfaces, {}, dir / "flight.pdf"), TPdfResult::Written);
    EXPECT_EQ(f.state.Form.Status(), "9 Letter Pages");  // 22.2 x 22.1 in over 7.9 x 10.4 in tiles
    EXPECT_EQ(f.surfaces.CadDraw1.Elements().Count(), shown);
    EXPECT_EQ(f.Text("LargeRadius"), "11.1175");
    EXPECT_EQ(ReadAll(dir / "flight.pdf").rfind("%PDF-1.4", 0), 0u);

    Flight big("2000", "100", "12");
    ASSERT_EQ(big.Calc(), CalcResult::Done);
    EXPECT_EQ(SaveFlatPatternPdf(big.state, big.surfaces, {}, dir / "big.pdf"), TPdfResult::TooManyPages);
    EXPECT_EQ(big.state.Form.Status(), "Max 60 pages. - Printed Pattern Has Too Many Pages");
    EXPECT_FALSE(fs::exists(dir / "big.pdf"));
}

// 3D CAD and flat CAD of a flight are written with the unit system as the file's unit.
TEST(SpiralLayout, CadFilesCarryTheUnit) {
    TempDir dir;
    Flight f("533.4", "203.2", "304.8", kUnitsMillimeters);
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    ASSERT_TRUE(Save3DCad(f.state, f.surfaces, dir / "solid.dxf"));
    ASSERT_TRUE(SaveFlatPatternCad(f.state, f.surfaces, dir / "flat.igs"));
    EXPECT_NE(ReadAll(dir / "solid.dxf").find("$INSUNITS\n70\n4\n"), std::string::npos);
    EXPECT_FALSE(ReadAll(dir / "flat.igs").empty());
    EXPECT_TRUE(f.state.Form["RegularDataDisplay"].visible) << "the window recalculated after the flat export";
}

// The data sheet of a flight prints its sizes and the results panel's rows, no file name.
TEST(SpiralLayout, DataSheetPrintsTheResultsRows) {
    Flight f;
    ASSERT_EQ(f.Calc(), CalcResult::Done);
    RecordingCanvas canvas(8.5 * 300, 11 * 300);
    PrintDataSheet(f.state, f.surfaces, {}, canvas, 300, "12/16/26");
    std::vector<std::string> texts;
    for (const auto& t : canvas.Of(RecordingCanvas::Kind::Text)) texts.push_back(t.text);
    for (const char* cell : {"Outside Diameter: 21 in", "Pitch: 12 in", "Large Radius: 11.1175 in",
                             "Angle A: 345.5847", "Width X: 22.2349 in", "Outer Cord: 2.7897 in"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), cell), texts.end()) << cell;
    for (const std::string& t : texts) EXPECT_EQ(t.rfind("File Name:", 0), std::string::npos);
    EXPECT_FALSE(canvas.Of(RecordingCanvas::Kind::Line).empty()) << "the ring is printed";
}

}  // namespace
}  // namespace plandor
