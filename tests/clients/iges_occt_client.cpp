// Our IGES files through OpenCASCADE's IGES reader: every entity loads and transfers, layers and
// forms read as written, and the shapes' bounding box is the drawing's in OpenCASCADE's millimetres.
#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <TopoDS_Shape.hxx>
#include <XSControl_WorkSession.hxx>
#include <cstdio>
#include <set>
#include <string>

#include "cad/Elements.h"
#include "cad/Iges.h"
#include "cad/Settings.h"

// OpenCASCADE keeps process-lifetime allocations in its toolkits; the leak checker of the sanitizer
// build is told about them here, so it still watches everything of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libTK\n";
}

namespace plandor {
namespace {

int Add(TElements& e, int type, coordsx c, int layer) {
    return AddElement(e, TElementArgs{.etype = type,
                                      .lineColor = 0xFFFF0000,
                                      .fillColor = 0,
                                      .linetype = 0,
                                      .layer = layer,
                                      .c = c,
                                      .text = {},
                                      .highlight = 0,
                                      .view = 1});
}

TEST(IgesOcctClient, LoadsTransfersAndMeasuresInEveryUnit) {
    const double scale[] = {25.4, 10, 1};  // to millimetres
    for (int unit = 0; unit <= 2; ++unit) {
        TElements e;
        TSettings s;
        s.number_unit = unit;
        Add(e, etLine, {{0, 0, 0, 100, 0, 5}}, 1);
        Add(e, etArc, {{50, 20, 0, 10, 0, 180}}, 2);
        Add(e, etArc, {{-20, 0, 0, 5, 0, 0}}, 3);  // full circle
        Add(e, etPoint, {{0, -40, -3, 0, 0, 0}}, 4);
        // Its parameter record needs a continuation card.
        Add(e, etArc, {{-1234.5678, -1234.5678, -1234.5678, 1, 0, 90}}, 200);
        const int deleted = Add(e, etLine, {{500, 500, 500, 600, 600, 600}}, 1);
        e[deleted].SetDeleted(true);
        Add(e, etLine, {{-900, 900, 900, -600, 600, 600}}, 9);
        s.visible_layer[9] = false;

        char path[] = "/tmp/plandor-iges-XXXXXX.igs";
        const int fd = ::mkstemps(path, 4);
        ASSERT_GE(fd, 0);
        const std::string iges = WriteIges(e, s, path);
        ASSERT_EQ(::write(fd, iges.data(), iges.size()), static_cast<ssize_t>(iges.size()));
        ::close(fd);

        IGESControl_Reader reader;
        const IFSelect_ReturnStatus status = reader.ReadFile(path);
        std::remove(path);
        ASSERT_EQ(status, IFSelect_RetDone) << "unit " << unit;

        // The only remarks allowed are about the global section's 22 parameters (the trailing
        // ones of later IGES versions are left to their defaults).
        const Interface_CheckIterator checks = reader.WS()->ModelCheckList();
        for (checks.Start(); checks.More(); checks.Next()) {
            const Handle(Interface_Check)& check = checks.Value();
            for (int i = 1; i <= check->NbFails(); ++i)
                EXPECT_NE(std::string(check->CFail(i)).find("Global Section"), std::string::npos)
                    << check->CFail(i);
            for (int i = 1; i <= check->NbWarnings(); ++i)
                EXPECT_NE(std::string(check->CWarning(i)).find("Global Section"), std::string::npos)
                    << check->CWarning(i);
        }

        const Handle(IGESData_IGESModel) model = reader.IGESModel();
        ASSERT_FALSE(model.IsNull());
        ASSERT_EQ(model->NbEntities(), 6);  // the matrix and five elements
        const int types[] = {124, 110, 100, 100, 116, 100};
        const int levels[] = {1, 1, 2, 3, 4, 200};
        for (int i = 1; i <= 6; ++i) {
            const Handle(IGESData_IGESEntity) entity = model->Entity(i);
            EXPECT_EQ(entity->TypeNumber(), types[i - 1]) << i;
            EXPECT_EQ(entity->FormNumber(), 0) << i;
            EXPECT_EQ(entity->Level(), levels[i - 1]) << i;
        }

        reader.TransferRoots();
        EXPECT_EQ(reader.NbShapes(), 5) << "unit " << unit;
        Bnd_Box box;
        BRepBndLib::AddOptimal(reader.OneShape(), box, Standard_False, Standard_False);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        const double k = scale[unit], tol = 1e-3 * k;
        EXPECT_NEAR(x0, -1234.5678 * k, tol) << unit;
        EXPECT_NEAR(y0, -1234.5678 * k, tol) << unit;
        EXPECT_NEAR(z0, -1234.5678 * k, tol) << unit;
        EXPECT_NEAR(x1, 100 * k, tol) << unit;
        EXPECT_NEAR(y1, 30 * k, tol) << unit;
        EXPECT_NEAR(z1, 5 * k, tol) << unit;
    }
}

}  // namespace
}  // namespace plandor
