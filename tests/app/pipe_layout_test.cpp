// The pipe layout through the window's commands: the calculation's panels, solid and camera, the
// quiet flag, and the layout file's branch angle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../TestFiles.h"
#include "app/LayoutFileForm.h"
#include "app/PipeLayout.h"
#include "calculate_fixture.h"
#include "core/input/Units.h"

namespace plandor {
namespace {

using testing::CalcBench;
namespace fs = std::filesystem;

// Sets the layout type to the pipe before filling the four pipe edits, so a calculation on this
// bench takes the pipe path; the defaults are main diameter 12, branch 6, offset 1 and an empty
// branch angle, which the layout file test treats as a square tee.
struct Pipe : CalcBench {
    explicit Pipe(const char* D = "12", const char* d = "6", const char* e = "1", const char* angle = "") {
        state.LayoutType = kLayoutPipe;
        Set("BigPipeDiaEdit", D).Set("SmallPipeDiaEdit", d).Set("PipeOffsetEdit", e).Set("PipeAngleEdit", angle);
    }
    // Reads only the control's visible flag, which is how these tests tell a shown panel row from
    // a hidden one.
    bool Shown(const char* name) const { return state.Form[name].visible; }
};

// A 60 degree branch with Use Thickness on must calculate without any message; the expected WidthX
// of 18.8496 is π times the branch diameter of 6.
TEST(PipeLayout, CalculationFillsPanelSolidAndPattern) {
    Pipe p("12", "6", "1", "60");
    p.Set("ThicknessEdit", "0.25").Check("ThicknessCheckBox");
    ASSERT_EQ(p.Calc(), CalcResult::Done);
    EXPECT_TRUE(p.messages.messages.empty());
    EXPECT_EQ(p.Text("RegularDataTitle"), "Pipe Intersection Dimensions");
    EXPECT_EQ(p.Text("WidthX"), "18.8496");
    for (const char* shown : {"RegularDataDisplay", "WidthX", "ShortestElementCaption", "ShortestElement",
                              "LongestElement", "ThicknessDisplay"})
        EXPECT_TRUE(p.Shown(shown)) << shown;
    for (const char* hidden : {"LargeRadius", "AngleA", "HeightY", "InnerCord", "SegmentAngleEdit", "Overlap",
                               "SheetDataDisplay", "SeamDisplay", "BendDisplay"})
        EXPECT_FALSE(p.Shown(hidden)) << hidden;
    // The typed angle and thickness reach the pipe record as numbers, and a non-zero thickness
    // yields a non-zero weight in the label.
    EXPECT_FLOAT_EQ(p.state.Pipe.Pipe_Angle, 60);
    EXPECT_FLOAT_EQ(p.state.Pipe.thickness, 0.25f);
    EXPECT_NE(p.Text("WeightLabel").find(" lb each Steel"), std::string::npos);
    EXPECT_EQ(p.Text("WeightLabel").find("= 0 lb"), std::string::npos) << "a thickness gives a weight";
    // The outline has three lines more than the screen divisions, and the solid mesh has four
    // vertices per division.
    EXPECT_EQ(p.Flat(etLine, kOutlineLayer).size(), size_t(kPipeScreenDivisions + 3));
    EXPECT_TRUE(p.surfaces.Solid.SpiralPipe.visible);
    EXPECT_EQ(p.surfaces.Solid.Mesh1.vertices.size(), size_t(4 * kPipeScreenDivisions));
    // The camera frames the main pipe, level with the main pipe's centre.
    EXPECT_FLOAT_EQ(p.surfaces.Solid.zoom.farthest, -8 * p.surfaces.Solid.SpiralPipe.height);
    EXPECT_EQ(p.surfaces.Solid.camera.cameraY, 0);

    // A cone calculated next shows none of the branch's rows.
    p.state.LayoutType = kLayoutCone;
    // Switching the layout type and recalculating on the same bench checks that the pipe's element
    // rows do not stay visible under a cone.
    p.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    ASSERT_EQ(p.Calc(), CalcResult::Done);
    for (const char* hidden : {"ShortestElementCaption", "ShortestElement", "LongestElementCaption", "LongestElement"})
        EXPECT_FALSE(p.Shown(hidden)) << hidden;
}

// A refused branch after a drawn one leaves the pattern, the solid and the panel empty; the quiet
// flag keeps back only the missing-dimension message.
TEST(PipeLayout, StopsLeaveNothingBehind) {
    // Each case gives the fields typed after a good default pipe, the quiet flag, the expected
    // result and message count; the first two rows differ only in quiet, which drops the one
    // missing-dimension message, while the quiet row with a branch larger than the main pipe still
    // reports its message.
    const struct {
        const char *D, *d, *e, *angle;
        bool quiet;
        CalcResult result;
        size_t messages;
    } cases[] = {
        {"12", "", "0", "", false, CalcResult::NotEnough, 1},
        {"12", "", "0", "", true, CalcResult::NotEnough, 0},
        {"", "", "5", "", false, CalcResult::BadField, 0},
        {"6", "12", "0", "", true, CalcResult::Done, 1},
        {"12", "6", "3.5", "", false, CalcResult::Done, 1},
        {"12", "6", "0", "14.9", false, CalcResult::Done, 1},
        {"12", "6", "0", "x", false, CalcResult::BadField, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.D) + "/" + k.d + "/" + k.e + "/" + k.angle + (k.quiet ? " quiet" : ""));
        Pipe p;
        // The first calculation must draw a pattern, so the empty checks after the second one
        // prove the stop cleared earlier output instead of never drawing.
        ASSERT_EQ(p.Calc(), CalcResult::Done);
        ASSERT_FALSE(p.Flat().empty());
        p.Set("BigPipeDiaEdit", k.D).Set("SmallPipeDiaEdit", k.d).Set("PipeOffsetEdit", k.e).Set("PipeAngleEdit", k.angle);
        EXPECT_EQ(p.Calc(k.quiet), k.result);
        EXPECT_EQ(p.messages.messages.size(), k.messages);
        EXPECT_TRUE(p.Flat().empty());
        EXPECT_TRUE(p.surfaces.Solid.Mesh1.vertices.empty());
        EXPECT_FALSE(p.surfaces.Solid.SpiralPipe.visible);
        EXPECT_FALSE(p.Shown("RegularDataDisplay"));
        // A case that ends Done here is still a refusal, so it must leave no element lengths
        // behind.
        EXPECT_TRUE(PipeElementLengths(p.state).empty() || k.result != CalcResult::Done);
    }
}

// The branch angle goes through a layout file; an empty one is not written, so a square tee's file
// is what it was before the field existed.
TEST(PipeLayout, BranchAngleInTheLayoutFile) {
    // The process id in the folder name keeps concurrent test runs from sharing files.
    const fs::path dir = fs::temp_directory_path() / ("plandor-pipe-layout-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string tee = (dir / "tee.layout").string(), lateral = (dir / "lateral.layout").string();
    {
        Pipe p;
        TLayoutFileState files;
        // The first save has the empty angle and the second has 45, both through the same layout
        // file state.
        ASSERT_TRUE(SaveLayoutFile(p.state, files, tee));
        p.Set("PipeAngleEdit", "45");
        ASSERT_TRUE(SaveLayoutFile(p.state, files, lateral));
    }
    EXPECT_EQ(testing_files::ReadAll(tee).find("PipeAngle"), std::string::npos);
    EXPECT_NE(testing_files::ReadAll(lateral).find("PipeAngle=45"), std::string::npos);

    // The loading bench starts with an angle of 30, so each load has to overwrite the field: 45
    // from the lateral file, then empty from the tee file that has no PipeAngle key.
    Pipe loaded("", "", "", "30");
    TLayoutFileState files;
    ASSERT_EQ(LoadLayoutFile(loaded.state, files, lateral), LayoutLoad::Loaded);
    EXPECT_EQ(loaded.Text("PipeAngleEdit"), "45");
    ASSERT_EQ(LoadLayoutFile(loaded.state, files, tee), LayoutLoad::Loaded);
    EXPECT_EQ(loaded.Text("PipeAngleEdit"), "") << "a file without the key is a square tee";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace plandor
