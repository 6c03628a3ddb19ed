/*
 * Checks the Dimensions tab for each of the four layout types: the picture shown is that type's
 * SVG, drawn with outlines and filled parts, and it follows the layout selector. Every caption on
 * a type's input page must appear as text in its SVG, and the picture keeps its proportions and
 * stays centred in a widget of any shape. The SVGs must also render under rsvg-convert, a renderer
 * independent of Qt. Pixel checks all go through Coverage, which counts dark and tinted pixels
 * against a white background.
 */
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "app/AppState.h"
#include "core/input/LayoutDefinition.h"
#include "app/Surfaces.h"
#include "ui/DimensionsPicture.h"
#include "ui/MainWindow.h"

using namespace plandor;

namespace {

// Indexed by layout type, so the order has to follow the types' values, which are also the
// selector's indexes.
const char* const kInputPages[] = {"ConeInput", "SquareInput", "SpiralInput", "PipeInput"};

// Ink and fill of a drawing on white: dark pixels are outlines and labels, tinted ones the parts.
struct TCoverage {
    int dark = 0;
    int tinted = 0;
};

// Both area bounds are inclusive. A pixel whose gray is below 110 is ink; anything else with a
// channel below 245 is fill, so near-white edges count as neither. For example, (200, 220, 255)
// has gray (2200 + 3520 + 1275) / 32 = 218 and counts as tinted.
TCoverage Coverage(const QImage& image, const QRect& area) {
    TCoverage c;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (qGray(p.rgb()) < 110) {
                ++c.dark;
            } else if (p.red() < 245 || p.green() < 245 || p.blue() < 245) {
                ++c.tinted;
            }
        }
    }
    return c;
}

bool Blank(const QImage& image, const QRect& area) {
    const TCoverage c = Coverage(image, area);
    return c.dark == 0 && c.tinted == 0;
}

// A whole drawing shows outlines and labels and filled parts; a blank or broken one does not.
void VerifyDrawn(const QImage& image) {
    const TCoverage c = Coverage(image, image.rect());
    const int area = image.width() * image.height();
    // For a 500 by 400 image these thresholds mean more than 1,000 dark pixels and more than
    // 20,000 tinted ones.
    QVERIFY2(c.dark > area / 200, qPrintable(QString("dark pixels: %1").arg(c.dark)));
    QVERIFY2(c.tinted > area / 10, qPrintable(QString("tinted pixels: %1").arg(c.tinted)));
}

QImage Render(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    // The image is filled white first so parts the drawing leaves unpainted read as white rather
    // than as undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QByteArray ResourceBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be read gives empty bytes; callers check for that.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Every text element of an SVG drawing.
QStringList SvgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        // IncludeChildElements also gathers text held in child elements, and simplified collapses
        // whitespace so the result compares equal to a label's caption.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // The parse error is added as an entry so the caller can fail on it.
    if (xml.hasError()) texts << "XML error: " + xml.errorString();
    return texts;
}

}  // namespace

class DimensionPicturesTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyLayoutTypeShowsADrawnPicture_data();
    void everyLayoutTypeShowsADrawnPicture();
    void switchingTheSelectorSwitchesThePicture();
    void everyCaptionOfTheInputPageLabelsThePicture_data();
    void everyCaptionOfTheInputPageLabelsThePicture();
    void pictureKeepsItsProportionsCentred();
    void independentSvgRendererAcceptsEveryPicture_data();
    void independentSvgRendererAcceptsEveryPicture();

  private:
    TDimensionsPicture* Picture() { return window->findChild<TDimensionsPicture*>("DimensionsPicture"); }
    QComboBox* Selector() { return window->findChild<QComboBox*>("LayoutComboBox"); }
};

void DimensionPicturesTest::init() {
    // The size is set before the window is shown, so every picture test runs at 1000 by 700.
    OpenWindow([this] { window->resize(1000, 700); });
}

void DimensionPicturesTest::cleanup() {
    CloseWindow();
}

void DimensionPicturesTest::everyLayoutTypeShowsADrawnPicture_data() {
    QTest::addColumn<int>("layoutType");
    QTest::newRow("cone") << int(kLayoutCone);
    QTest::newRow("square to round") << int(kLayoutSquareToRound);
    QTest::newRow("spiral flight") << int(kLayoutSpiral);
    QTest::newRow("pipe intersection") << int(kLayoutPipe);
}

void DimensionPicturesTest::everyLayoutTypeShowsADrawnPicture() {
    QFETCH(int, layoutType);
    Selector()->setCurrentIndex(layoutType);
    QCOMPARE(app->LayoutType, layoutType);

    TDimensionsPicture* picture = Picture();
    QVERIFY(picture);
    auto* tabs = window->findChild<QTabWidget*>("DisplayTabControl");
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(picture));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Dimensions"));
    QVERIFY(picture->isVisible());
    QCOMPARE(picture->LayoutType(), layoutType);
    QCOMPARE(picture->Source(), TDimensionsPicture::PicturePath(layoutType));
    QVERIFY(picture->Renderer().isValid());

    // The drawing itself, and the drawing as the tab paints it.
    QSvgRenderer renderer(picture->Source());
    QVERIFY(renderer.isValid());
    // Rendering the source alone and grabbing the widget separates a broken SVG from a broken
    // paint.
    VerifyDrawn(Render(renderer, {500, 400}));
    VerifyDrawn(picture->grab().toImage());

    // PLANDOR_SCREENSHOTS=<folder> keeps a picture of the window for a person to look at.
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty()) {
        // The base name of the source, with underscores turned into hyphens, names the screenshot.
        const QString name = QFileInfo(picture->Source()).baseName().replace('_', '-');
        QVERIFY(window->grab().save(shots + "/" + name + ".png"));
    }
}

void DimensionPicturesTest::switchingTheSelectorSwitchesThePicture() {
    TDimensionsPicture* picture = Picture();
    QVERIFY(picture);
    QImage previous = picture->grab().toImage();
    QSet<QString> sources{picture->Source()};
    for (int layoutType : {kLayoutSquareToRound, kLayoutSpiral, kLayoutPipe, kLayoutCone}) {
        // Choose with the keyboard, as a person would.
        Selector()->setFocus();
        // Down steps to the next entry and Home goes back to the first, so the list must be in the
        // selector's order and end on the cone.
        QTest::keyClick(Selector(), layoutType == kLayoutCone ? Qt::Key_Home : Qt::Key_Down);
        QCOMPARE(app->LayoutType, int(layoutType));
        QCOMPARE(picture->LayoutType(), int(layoutType));
        const QImage shown = picture->grab().toImage();
        QVERIFY2(shown != previous,
                 qPrintable(QString("layout type %1 shows the previous picture").arg(layoutType)));
        previous = shown;
        sources << picture->Source();
    }
    // Four distinct sources prove each type has its own file, beyond each grab differing from the
    // one before.
    QCOMPARE(sources.size(), 4);
}

void DimensionPicturesTest::everyCaptionOfTheInputPageLabelsThePicture_data() {
    everyLayoutTypeShowsADrawnPicture_data();
}

void DimensionPicturesTest::everyCaptionOfTheInputPageLabelsThePicture() {
    QFETCH(int, layoutType);
    auto* page = window->findChild<QWidget*>(kInputPages[layoutType]);
    QVERIFY(page);
    auto* grid = page->findChild<QGridLayout*>();
    QVERIFY(grid);

    // The caption of an input is the label in the first column of its row; the picture uses it
    // without the colon.
    QStringList captions;
    int captionedFields = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem* first = grid->itemAtPosition(row, 0);
        QLayoutItem* second = grid->itemAtPosition(row, 1);
        // An item spanning the row is returned at both columns, which is how headings and hints
        // are skipped.
        if (!first || !second || first == second) continue;  // headings and hints span the row
        auto* label = qobject_cast<QLabel*>(first->widget());
        const bool isField = qobject_cast<QLineEdit*>(second->widget()) != nullptr;
        if (!label || !(isField || second->layout())) continue;
        QString caption = label->text();
        QVERIFY2(caption.endsWith(':'), qPrintable(caption));
        caption.chop(1);
        captions << caption;
        if (isField) ++captionedFields;
    }
    // Comparing with all the page's line edits ensures that no field lacks a caption.
    QCOMPARE(captionedFields, int(page->findChildren<QLineEdit*>().size()));
    QVERIFY(captionedFields >= 3);

    const QStringList texts = SvgTexts(ResourceBytes(TDimensionsPicture::PicturePath(layoutType)));
    QVERIFY(!texts.isEmpty());
    for (const QString& t : texts) QVERIFY2(!t.startsWith("XML error"), qPrintable(t));
    for (const QString& caption : captions)
        QVERIFY2(texts.contains(caption), qPrintable(QString("\"%1\" is not in the picture").arg(caption)));
}

void DimensionPicturesTest::pictureKeepsItsProportionsCentred() {
    // Wider than the drawing: white bands left and right; taller: above and below.
    TDimensionsPicture picture;
    picture.resize(1000, 400);
    QImage wide = picture.grab().toImage();
    // Grabs are taken at the device pixel ratio, so widget coordinates are scaled before cutting
    // out regions.
    const double scale = wide.width() / 1000.0;  // device pixels per widget pixel
    // The drawing's 5:4 shape fits a 1000 by 400 widget at 500 wide, which leaves 250 free on each
    // side; checking 240 leaves a margin. In the 500 by 1000 widget it is 400 tall, leaving 300
    // above and below, and 290 is checked.
    const int band = int(240 * scale);
    QVERIFY(Blank(wide, QRect(0, 0, band, wide.height())));
    QVERIFY(Blank(wide, QRect(wide.width() - band, 0, band, wide.height())));
    VerifyDrawn(wide.copy(QRect(int(250 * scale), 0, int(500 * scale), wide.height())));

    picture.resize(500, 1000);
    QImage tall = picture.grab().toImage();
    const int strip = int(290 * scale);
    QVERIFY(Blank(tall, QRect(0, 0, tall.width(), strip)));
    QVERIFY(Blank(tall, QRect(0, tall.height() - strip, tall.width(), strip)));
    VerifyDrawn(tall.copy(QRect(0, int(300 * scale), tall.width(), int(400 * scale))));
}

void DimensionPicturesTest::independentSvgRendererAcceptsEveryPicture_data() {
    everyLayoutTypeShowsADrawnPicture_data();
}

void DimensionPicturesTest::independentSvgRendererAcceptsEveryPicture() {
    QFETCH(int, layoutType);
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    // Skipped rather than failed where the tool is absent.
    if (rsvg.isEmpty()) QSKIP("rsvg-convert (librsvg2-bin) is not installed");
    const QByteArray svg = ResourceBytes(TDimensionsPicture::PicturePath(layoutType));
    QVERIFY(!svg.isEmpty());

    QProcess process;
    // The SVG is piped through stdin and the PNG read from stdout.
    process.start(rsvg, {"--format", "png"});
    QVERIFY(process.waitForStarted());
    process.write(svg);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Any warning on stderr counts as a failure, even when the exit code is zero.
    QCOMPARE(process.readAllStandardError(), QByteArray());

    QImage image;
    QVERIFY(image.loadFromData(process.readAllStandardOutput(), "PNG"));
    // rsvg renders at the size the SVG declares, so this checks that the drawing declares 500 by
    // 400.
    QCOMPARE(image.size(), QSize(500, 400));
    // rsvg leaves the page transparent where nothing is drawn; the drawings paint their own white.
    QVERIFY(!image.hasAlphaChannel() || image.pixelColor(2, 2).alpha() == 255);
    // Converting drops the alpha channel, so Coverage judges colour alone.
    VerifyDrawn(image.convertToFormat(QImage::Format_RGB32));
}

int main(int argc, char** argv) {
    return RunWidgetTests<DimensionPicturesTest>(argc, argv);
}
#include "dimension_pictures_test.moc"
