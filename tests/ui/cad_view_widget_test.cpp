#include <QApplication>
#include <QtTest>

#include "WindowFixture.h"
#include "cad/CadDraw.h"
#include "ui/CadView.h"

using namespace plandor;

class CadViewWidgetTest : public QObject {
    Q_OBJECT
  private slots:
    void wheelOnALargeDrawingShowsItWholeOnceTheWheelRests();
};

// 2,000 lines: the wheel draws only part of them while it turns; the view brings the whole drawing
// back by itself shortly after the last notch, with no click needed.
void CadViewWidgetTest::wheelOnALargeDrawingShowsItWholeOnceTheWheelRests() {
    TCadDraw draw;
    for (int i = 0; i < 2000; ++i) draw.MakeLine(i % 100, i / 100, 0, i % 100 + 0.5, i / 100 + 0.5, 0);
    TCadView view(draw, "CadDraw1");
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPointF middle(200, 150);
    QWheelEvent wheel(middle, view.mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    QVERIFY(draw.WheelZoomFlag());
    QTRY_VERIFY_WITH_TIMEOUT(!draw.WheelZoomFlag(), 3000);
}

int main(int argc, char** argv) {
    return plandor::RunWidgetTests<CadViewWidgetTest>(argc, argv);
}

#include "cad_view_widget_test.moc"
