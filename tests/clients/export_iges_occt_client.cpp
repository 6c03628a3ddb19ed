// IGES files written by plandor-cli's export options through OpenCASCADE's IGES reader: every
// entity transfers and the shapes' bounding box is the part's, in OpenCASCADE's millimetres.
#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libTK\n";
}

namespace plandor {
namespace {

namespace fs = std::filesystem;

struct Box {
    double x0, y0, z0, x1, y1, z1;
    int entities = 0;
    int shapes = 0;
};

// Loads and transfers the file; fails the test when OpenCASCADE refuses it.
Box Read(const std::string& path) {
    Box b{};
    IGESControl_Reader reader;
    EXPECT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone) << path;
    b.entities = reader.IGESModel()->NbEntities();
    reader.TransferRoots();
    b.shapes = reader.NbShapes();
    Bnd_Box box;
    BRepBndLib::AddOptimal(reader.OneShape(), box, Standard_False, Standard_False);
    box.Get(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
    return b;
}

TEST(ExportIgesOcctClient, CliExportsOfAConeTransferWithTheirSize) {
    const fs::path dir = fs::temp_directory_path() / ("plandor-export-iges-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string flat = (dir / "flat.igs").string(), solid = (dir / "solid.iges").string();
    // 10 and 20 cm diameters, 10 cm high; the files are in centimetres, OpenCASCADE answers in mm.
    const std::string command = std::string(PLANDOR_CLI) +
                                " --units cm --set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10"
                                " --flat " +
                                flat + " --solid " + solid;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Box wire = Read(solid);
    EXPECT_EQ(wire.entities, 1 + 120);  // the matrix and 3 x 40 lines
    EXPECT_EQ(wire.shapes, 120);
    const double tol = 0.5;  // mm: the rims are 40-sided polygons
    EXPECT_NEAR(wire.x0, -100, tol);
    EXPECT_NEAR(wire.x1, 100, tol);
    EXPECT_NEAR(wire.y0, -100, tol);
    EXPECT_NEAR(wire.y1, 100, tol);
    EXPECT_NEAR(wire.z0, 0, 1e-3);
    EXPECT_NEAR(wire.z1, 100, 1e-3) << "CAD Z is the height";

    // The developed segment: radii 223.6 and 111.8 mm; its outline arcs and two sides transfer.
    const Box pattern = Read(flat);
    EXPECT_EQ(pattern.shapes, pattern.entities - 1);
    EXPECT_GE(pattern.shapes, 4);
    EXPECT_NEAR(pattern.x1 - pattern.x0, 441.078, 0.05);
    fs::remove_all(dir);
}

// A lateral's files in millimetres: the wire model's 41 elements and two rings of 40 lines, sitting
// on the main pipe (CAD Z along its axis, so the cut ring lies within its radius of the axis), and
// the stretch-out as wide as the branch's circumference.
TEST(ExportIgesOcctClient, CliExportsOfAPipeBranchTransferWithTheirSize) {
    const fs::path dir = fs::temp_directory_path() / ("plandor-export-iges-pipe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string flat = (dir / "flat.igs").string(), solid = (dir / "solid.igs").string();
    const std::string command = std::string(PLANDOR_CLI) +
                                " --type pipe --units mm --set PipeBigOD=300 --set PipeSmallOD=100"
                                " --set PipeOffset=50 --set PipeAngle=45 --flat " +
                                flat + " --solid " + solid;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Box wire = Read(solid);
    EXPECT_EQ(wire.entities, 1 + 41 + 2 * 40);
    EXPECT_EQ(wire.shapes, 41 + 2 * 40);
    EXPECT_GE(wire.x0, -0.01);  // the branch leaves the main pipe on its +X side
    EXPECT_LE(wire.x1, 150.01 + 100 * 3);
    EXPECT_GE(wire.y0, -150.01);  // offset 50 across the main pipe, branch radius 50
    EXPECT_LE(wire.y1, 150.01);
    EXPECT_NEAR(wire.y1 - wire.y0, 100, 0.05) << "the branch's diameter across the main pipe";

    const Box pattern = Read(flat);
    EXPECT_EQ(pattern.shapes, 43);
    EXPECT_NEAR(pattern.x1 - pattern.x0, 100 * M_PI, 0.05);
    fs::remove_all(dir);
}

// A square-to-round of 20 x 16 cm to a round top of 10 cm, 10 cm high: the wire model (16 top
// chords, the four sides, 16 bend lines, the origin and the top centre) spans the rectangle and
// the height; every line of the flat pattern transfers.
TEST(ExportIgesOcctClient, CliExportsOfASquareToRoundTransferWithTheirSize) {
    const fs::path dir = fs::temp_directory_path() / ("plandor-export-iges-sq-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string flat = (dir / "flat.igs").string(), solid = (dir / "solid.igs").string();
    const std::string command = std::string(PLANDOR_CLI) +
                                " --type square --units cm --set SquareTopDiameter=10 --set SquareWidth=20"
                                " --set SquareLength=16 --set SquareHeight=10 --flat " +
                                flat + " --solid " + solid;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Box wire = Read(solid);
    EXPECT_EQ(wire.entities, 1 + 36 + 2);
    EXPECT_EQ(wire.shapes, 36 + 2);
    EXPECT_NEAR(wire.x0, -100, 1e-3);
    EXPECT_NEAR(wire.x1, 100, 1e-3);
    EXPECT_NEAR(wire.y0, -80, 1e-3);
    EXPECT_NEAR(wire.y1, 80, 1e-3);
    EXPECT_NEAR(wire.z0, 0, 1e-3);
    EXPECT_NEAR(wire.z1, 100, 1e-3) << "CAD Z is the height";
    const Box pattern = Read(flat);
    EXPECT_EQ(pattern.shapes, pattern.entities - 1);
    EXPECT_EQ(pattern.shapes, 24 + 16 + 4);  // outline, bend lines, frame
    fs::remove_all(dir);
}

// A spiral flight in millimetres: the wire model's two helices (radius 101.6 and 266.7 mm about the
// Y axis, one 304.8 mm pitch from y = -7.62 to -312.42) and the flat ring (Width X 564.77 mm).
TEST(ExportIgesOcctClient, SpiralFlightTransfersWithItsSize) {
    const fs::path dir = fs::temp_directory_path() / ("plandor-spiral-iges-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string flat = (dir / "flat.igs").string(), solid = (dir / "solid.igs").string();
    const std::string command = std::string(PLANDOR_CLI) +
                                " --type spiral -u mm --set SpiralOD=533.4 --set SpiralID=203.2"
                                " --set SpiralPitch=304.8 --flat " +
                                flat + " --solid " + solid;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Box wire = Read(solid);
    EXPECT_EQ(wire.entities, 1 + 121);
    EXPECT_EQ(wire.shapes, 121);
    EXPECT_NEAR(wire.x0, -266.7, 0.5);
    EXPECT_NEAR(wire.x1, 266.7, 1e-2);
    EXPECT_NEAR(wire.z0, -266.7, 0.5);
    EXPECT_NEAR(wire.z1, 266.7, 0.5);
    EXPECT_NEAR(wire.y0, -304.8 * 41 / 40, 1e-2);
    EXPECT_NEAR(wire.y1, -304.8 / 40, 1e-2);

    const Box ring = Read(flat);
    EXPECT_EQ(ring.shapes, ring.entities - 1);
    EXPECT_NEAR(ring.x1 - ring.x0, 564.77, 0.05);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace plandor
