#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "ui/MainWindow.h"
#include "ui/QtPrintTarget.h"

using namespace plandor;

// "Print Data Sheet" through the real window and a real QPrinter writing a PDF, read back by poppler.
class DataSheetPrintTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void printsTheSheetOfANestedConeToPaper();
    void cancelledDialogWritesNothing();

  private:
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    // Accepts the print dialog with a letter-size PDF file as the printer, or cancels it.
    void ScriptDialog(bool accept) {
        target->SetDialogStep([this, accept](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return accept;
        });
    }
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TQtPrintTarget> target;
    QString pdf;
    int dialogs = 0;
};

void DataSheetPrintTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    pdf = folder->path() + "/sheet.pdf";
    dialogs = 0;
    OpenWindow([this] {
        target = std::make_unique<TQtPrintTarget>(window.get());
        window->SetPrintTarget(*target);
    });
}

void DataSheetPrintTest::cleanup() {
    CloseWindow();
    target.reset();
    folder.reset();
}

void DataSheetPrintTest::printsTheSheetOfANestedConeToPaper() {
    Commit("ConeTopDiameter", "6");
    Commit("ConeBottomDiameter", "8");
    Commit("ConeHeight", "36");
    Commit("SheetWidth", "60");
    Commit("SheetHeight", "100");
    Commit("XClearenceEdit", "0");
    Action("CalculateItem")->trigger();
    QCOMPARE(app->Cone.First_Sheet_Cones, 4);
    QCOMPARE(app->Cone.Second_Sheet_Cones, 3);
    window->Files().CurrentLayoutFile = "/jobs/hopper.layout";

    ScriptDialog(true);
    Action("PrintDataSheetItem")->trigger();
    QCOMPARE(dialogs, 1);
    QVERIFY(QFile::exists(pdf));

    const QString info = Run("/usr/bin/pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+Cone-/jobs/hopper.layout")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));

    const QString text = Run("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    const QString largeRadius = window->findChild<QLabel*>("LargeRadius")->text();
    QVERIFY(!largeRadius.isEmpty());
    for (const QString& expected : {
             "Date: " + QString::fromStdString(ShortDateToday()),
             QString("Cone Dimensions:"),
             QString("Bottom Diameter: 8 in"),
             QString("Top Diameter: 6 in"),
             QString("Cone Height: 36 in"),
             QString("Full Cone"),
             QString("Flat Pattern:"),
             QString("File Name: /jobs/hopper.layout"),
             "Large Radius: " + (largeRadius.endsWith(" in") ? largeRadius : largeRadius + " in"),
             // pdftotext joins the line's three spaces into one; the engine's tests hold the exact text.
             QString("Sheet:60 in X 100 in = 4 pcs. 100 in X 60 in = 3 pcs."),
             QString("X,Y Clearance: 0 in,"),
         })
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
    QVERIFY2(!text.contains("Clearence"), qPrintable(text));

    // The drawings: ink below the last cell row (row 9 of 0.556 in, i.e. 5 in down), on a page
    // rendered at 50 dpi.
    const QString png = folder->path() + "/sheet";
    QProcess render;
    render.start("/usr/bin/pdftoppm", {"-png", "-r", "50", "-singlefile", pdf, png});
    QVERIFY(render.waitForFinished(30000));
    QImage page(png + ".png");
    QVERIFY(!page.isNull());
    QCOMPARE(page.width(), 425);  // 8.5 in
    // PLANDOR_SCREENSHOTS=<folder> keeps the printed page for a person to look at.
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty()) page.save(shots + "/data-sheet.png");
    // The drawings' ink: dark pixels below the last cell row (row 9 of 0.556 in, 5 in down) that no
    // word of the page covers, as poppler places the words.
    const QString words = Run("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
    QList<QRectF> texts;
    const QRegularExpression word("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\"");
    for (auto m = word.globalMatch(words); m.hasNext();) {
        const auto w = m.next();
        const double k = 50.0 / 72;  // points to pixels at 50 dpi
        texts << QRectF(QPointF(w.captured(1).toDouble() * k, w.captured(2).toDouble() * k),
                        QPointF(w.captured(3).toDouble() * k, w.captured(4).toDouble() * k))
                     .adjusted(-2, -2, 2, 2);
    }
    QVERIFY2(texts.size() > 20, qPrintable(words));
    int ink = 0, left = page.width(), right = -1, bottom = -1;
    for (int y = 5 * 50 + 10; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) >= 128) continue;
            if (std::any_of(texts.begin(), texts.end(), [&](const QRectF& r) { return r.contains(x, y); })) continue;
            ++ink, left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
        }
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    // As large as the page allows, centred (they took the left half of the page): as wide as the
    // page less some 0.4 in a side, or, as here where the pattern and the sheet are taller together
    // than the room, reaching down to within about half an inch of the page's end.
    const QString span = QString("%1..%2, bottom %3").arg(left).arg(right).arg(bottom);
    QVERIFY2(std::abs((left + right) / 2.0 - page.width() / 2.0) < 10, qPrintable(span));
    QVERIFY2(right - left > 0.75 * page.width() || bottom > page.height() - 0.7 * 50, qPrintable(span));
}

void DataSheetPrintTest::cancelledDialogWritesNothing() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    Action("CalculateItem")->trigger();
    ScriptDialog(false);
    Action("PrintDataSheetItem")->trigger();
    QCOMPARE(dialogs, 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(Action("PrintDataSheetItem")->isEnabled());
}

int main(int argc, char** argv) {
    return RunWidgetTests<DataSheetPrintTest>(argc, argv);
}
#include "data_sheet_print_test.moc"
