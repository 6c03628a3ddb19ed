#include <dlfcn.h>
#include <link.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "WindowFixture.h"
#include "app/SolidViewCommands.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "ui/MainWindow.h"
#include "ui/SolidView.h"

using namespace plandor;

namespace {

// What a grabbed picture of the solid shows: the lit silver surface, the black background and the
// outlines of the two ends.
struct TPictureCount {
    int silver = 0;  // grey pixels bright enough to be the lit material, not the background
    int black = 0;
    int orange = 0;  // top outline
    int yellow = 0;  // seam line
    int shades = 0;  // distinct grey levels among the silver pixels
};

TPictureCount Count(const QImage& image) {
    TPictureCount c;
    QSet<int> levels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (r + g + b < 30) ++c.black;
            if (r > 60 && std::abs(r - g) < 24 && std::abs(g - b) < 24 && std::abs(r - b) < 24) {
                ++c.silver;
                levels.insert(qGray(p));
            }
            if (r > 200 && g > 110 && g < 200 && b < 60) ++c.orange;
            if (r > 100 && g > 100 && std::abs(r - g) < 40 && b < std::min(r, g) * 6 / 10) ++c.yellow;
        }
    c.shades = int(levels.size());
    return c;
}

int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Mesa unloads its driver when the X display closes at exit; what the driver's globals still held
// then looks leaked to LeakSanitizer. Keeping the driver loaded lets the leak check see through it.
void KeepGraphicsDriverLoaded() {
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) return;
    context.doneCurrent();
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != name.npos || name.find("libgallium") != name.npos)
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void SendWheel(QWidget* w, int delta) {
    const QPointF middle(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(middle, w->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

}  // namespace

class SolidViewTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase() { KeepGraphicsDriverLoaded(); }
    void init();
    void cleanup();
    void calculatedConesShowAsShadedSolids();
    void leftDragOrbitsAndWheelZoomsWithinRange();
    void seamLineFollowsTheSetting();
    void viewMenuPlacesTheCameraAndShowsTheSolid_data();
    void viewMenuPlacesTheCameraAndShowsTheSolid();
    void shaftIsDrawnAndABrokenMeshLeftOut();
    void withoutOpenGLTheTabShowsANotice_data();
    void withoutOpenGLTheTabShowsANotice();

  private:
    void CalculateCone(const QString& shift = "") {
        Commit("ConeTopDiameter", "10");
        Commit("ConeBottomDiameter", "20");
        Commit("ConeHeight", "10");
        if (!shift.isEmpty()) Commit("ConeTopXShift", shift);
        QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
        QVERIFY2(messages->messages.empty(), messages->messages.empty() ? "" : messages->messages.front().title.c_str());
        QVERIFY(!surfaces->Solid.Mesh1.vertices.empty());
    }
    TSolidView* ShowSolid() {
        window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(kSolidDisplayPage);
        return window->findChild<TSolidView*>("Viewport3D1");
    }
    void Shot(const char* name) {
        const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
        if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/" + name));
    }
};

void SolidViewTest::init() {
    OpenWindow();
}

void SolidViewTest::cleanup() {
    CloseWindow();
}

void SolidViewTest::calculatedConesShowAsShadedSolids() {
    TSolidView* view = ShowSolid();
    QVERIFY2(view, "this machine gave no OpenGL context; the solid view cannot be tested here");
    QVERIFY(!view->Failed());
    // Before any calculation the scene holds only the axes: nothing silver.
    const TPictureCount empty = Count(view->grabFramebuffer());
    QCOMPARE(empty.silver, 0);

    CalculateCone();
    view = ShowSolid();
    const QImage cone = view->grabFramebuffer();
    QCOMPARE(cone.size(), view->size() * view->devicePixelRatio());
    const TPictureCount c = Count(cone);
    const int area = cone.width() * cone.height();
    QVERIFY2(c.silver > area / 30, qPrintable(QString::number(c.silver)));  // the lit solid is there
    QVERIFY2(c.black > area / 5, qPrintable(QString::number(c.black)));     // on the black background
    QVERIFY2(c.shades > 20, qPrintable(QString::number(c.shades)));         // shaded, not one flat colour
    QVERIFY2(c.orange > 20, qPrintable(QString::number(c.orange)));         // the top outline
    Shot("solid-cone.png");

    // The modified cone (top shifted by 3) is drawn as well, and differently.
    CalculateCone("3");
    view = ShowSolid();
    const QImage shifted = view->grabFramebuffer();
    const TPictureCount s = Count(shifted);
    QVERIFY2(s.silver > area / 30, qPrintable(QString::number(s.silver)));
    QVERIFY2(s.shades > 20, qPrintable(QString::number(s.shades)));
    QVERIFY(Differing(cone, shifted) > area / 100);
    Shot("solid-modified-cone.png");
}

void SolidViewTest::leftDragOrbitsAndWheelZoomsWithinRange() {
    CalculateCone();
    TSolidView* view = ShowSolid();
    QVERIFY(view);
    const TCameraRig before = surfaces->Solid.camera;
    const QImage first = view->grabFramebuffer();

    SendMouse(view, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, {140, 130}, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, {140, 130}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(surfaces->Solid.camera.rotationY, before.rotationY + 40 * 0.3f);
    QCOMPARE(surfaces->Solid.camera.rotationX, before.rotationX - 30 * 0.3f);
    const QImage turned = view->grabFramebuffer();
    QVERIFY(Differing(first, turned) > first.width() * first.height() / 100);

    // Moving with no button held leaves the rig alone.
    SendMouse(view, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(surfaces->Solid.camera.rotationY, before.rotationY + 40 * 0.3f);

    // One wheel step towards the model moves the camera nearer by the step; the solid grows.
    const TZoomRange range = surfaces->Solid.zoom;
    const float z = surfaces->Solid.camera.cameraZ;
    SendWheel(view, -120);
    QCOMPARE(surfaces->Solid.camera.cameraZ, z + 120 * range.step);
    QVERIFY(Count(view->grabFramebuffer()).silver > Count(turned).silver);
    // However far it is turned, the camera stops at the ends of the zoom range.
    for (int i = 0; i < 100; ++i) SendWheel(view, -120);
    QCOMPARE(surfaces->Solid.camera.cameraZ, range.nearest);
    for (int i = 0; i < 100; ++i) SendWheel(view, 120);
    QCOMPARE(surfaces->Solid.camera.cameraZ, range.farthest);
}

void SolidViewTest::seamLineFollowsTheSetting() {
    CalculateCone();
    TSolidView* view = ShowSolid();
    QVERIFY(view);
    // Seam at 270 degrees: the generator on the side facing the camera.
    window->findChild<QSpinBox*>("SeamSpinBox")->setValue(270);
    QCOMPARE(app->Cone.Seam_Angle, 270.0f);
    QCOMPARE(Count(view->grabFramebuffer()).yellow, 0);  // "Show Cone Seam Line" is off
    app->Form["SeamLineCheckBox"].checked = true;
    window->RefreshFromState();
    QVERIFY(Count(view->grabFramebuffer()).yellow > 50);
}

void SolidViewTest::viewMenuPlacesTheCameraAndShowsTheSolid_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("view");
    QTest::newRow("top") << "TopViewItem" << int(CameraView::Top);
    QTest::newRow("front") << "FrontViewItem" << int(CameraView::Front);
    QTest::newRow("reset, F3") << "" << int(CameraView::Reset);
}

void SolidViewTest::viewMenuPlacesTheCameraAndShowsTheSolid() {
    QFETCH(QString, item);
    QFETCH(int, view);
    CalculateCone("3");
    auto* tabs = window->findChild<QTabWidget*>("DisplayTabControl");
    tabs->setCurrentIndex(2);  // "Flat Shape"
    // Turn, zoom and pan away first, in the solid and in the flat pattern.
    TSolidModel expected = surfaces->Solid;
    position_camera(expected, SolidSceneInputs(*app), static_cast<CameraView>(view));
    surfaces->Solid.camera.rotationX = 33;
    surfaces->Solid.camera.rotationY = 47;
    surfaces->Solid.camera.cameraZ = surfaces->Solid.zoom.nearest;
    const double flatSize = surfaces->CadDraw1.ViewSize();
    SendWheel(window->findChild<QWidget*>("CadDraw1"), 120);
    QVERIFY(surfaces->CadDraw1.ViewSize() != flatSize);

    if (item.isEmpty()) {
        QTest::keyClick(window.get(), Qt::Key_F3);
    } else {
        auto* action = window->findChild<QAction*>(item);
        QVERIFY(action && action->isEnabled());
        action->trigger();
    }
    const TCameraRig& rig = surfaces->Solid.camera;
    QCOMPARE(rig.rotationX, expected.camera.rotationX);
    QCOMPARE(rig.rotationY, expected.camera.rotationY);
    QCOMPARE(rig.cameraY, expected.camera.cameraY);
    QCOMPARE(rig.cameraZ, expected.camera.cameraZ);
    QCOMPARE(tabs->currentIndex(), kSolidDisplayPage);
    // Only Reset View zooms the flat pattern back to fit.
    QCOMPARE(surfaces->CadDraw1.ViewSize() == flatSize, view == int(CameraView::Reset));

    auto* solid = window->findChild<TSolidView*>("Viewport3D1");
    QVERIFY(solid);
    QVERIFY(solid->isVisible());
    QVERIFY(Count(solid->grabFramebuffer()).silver > 500);
    if (view == int(CameraView::Top)) Shot("solid-top-view.png");
}

void SolidViewTest::shaftIsDrawnAndABrokenMeshLeftOut() {
    // The spiral's shaft lies across the view (turned 90 degrees about Z), lit like the solids.
    app->LayoutType = kLayoutSpiral;
    TSolidModel model;
    model.SpiralPipe.visible = true;
    model.SpiralPipe.width = model.SpiralPipe.depth = 2;
    model.SpiralPipe.height = 8;
    model.SpiralPipe.rotation.z = 90;
    TSolidPage page(*app, model);
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.View() && !page.ShowsNotice());
    const QImage shaft = page.View()->grabFramebuffer();
    const TPictureCount c = Count(shaft);
    QVERIFY2(c.silver > 1000, qPrintable(QString::number(c.silver)));
    // Across the view: wider than high.
    int left = shaft.width(), right = 0, top = shaft.height(), bottom = 0;
    for (int y = 0; y < shaft.height(); ++y)
        for (int x = 0; x < shaft.width(); ++x)
            if (qGray(shaft.pixel(x, y)) > 60 &&
                std::abs(qRed(shaft.pixel(x, y)) - qBlue(shaft.pixel(x, y))) < 24) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    QVERIFY(right - left > 2 * (bottom - top));

    // A mesh whose indices name vertices it does not have is left out, not read past its end.
    model.SpiralPipe.visible = false;
    model.Mesh1.vertices = {{0, 0, 0}, {5, 0, 0}, {0, -5, 0}};
    model.Mesh1.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    model.Mesh1.indices = {0, 1, 2, 0, 2, 100000};
    page.Refresh();
    QCOMPARE(Count(page.View()->grabFramebuffer()).silver, 0);
    model.Mesh1.indices.resize(3);  // the same triangle, well formed, is drawn
    QVERIFY(Count(page.View()->grabFramebuffer()).silver > 100);
}

void SolidViewTest::withoutOpenGLTheTabShowsANotice_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no context") << int(TSolidPage::Mode::NoOpenGL) << "turned off";
    QTest::newRow("shaders refused") << int(TSolidPage::Mode::BrokenShader) << "shaders were refused";
}

void SolidViewTest::withoutOpenGLTheTabShowsANotice() {
    QFETCH(int, mode);
    QFETCH(QString, reason);
    CalculateCone();
    TSolidPage page(*app, surfaces->Solid, static_cast<TSolidPage::Mode>(mode));
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.ShowsNotice());
    QVERIFY(page.Notice()->isVisible());
    QVERIFY(page.Notice()->text().startsWith("3D view needs OpenGL 2.1; the solid could not be shown."));
    QVERIFY2(page.Notice()->text().contains(reason), qPrintable(page.Notice()->text()));
    // The window goes on: repaints and input reach nothing that could fail.
    page.Refresh();
    if (page.View()) {
        SendWheel(page.View(), -120);
        page.Refresh();
        QVERIFY(page.View()->Failed());
    }
    QVERIFY(page.ShowsNotice());
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty() && !page.View()) QVERIFY(page.grab().save(shots + "/solid-notice.png"));
}

int main(int argc, char** argv) {
    return RunWidgetTests<SolidViewTest>(argc, argv);
}
#include "solid_view_test.moc"
