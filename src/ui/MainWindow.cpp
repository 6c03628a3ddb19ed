/*
 * Builds the main window and keeps its widgets in step with the form state in FApp.Form. Each
 * interactive widget is bound under its component name in FBound. Its signal handlers write the
 * new value into the form state and then run an engine command through Engine, which commits any
 * field being edited, refuses nested calls and ends with RefreshFromState. RefreshFromState copies
 * text, values, colours, visibility and enabled state from each bound component back into its
 * widget with signals blocked, then updates unit labels, the dimensions picture, the status bar,
 * the solid page and the title. Window activation, an application-wide event filter and the close
 * event reach the same state.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/DataSheet.h"
#include "app/DimensionFileCommand.h"
#include "app/ExportMenuCommands.h"
#include "app/FieldHelp.h"
#include "app/FieldRouting.h"
#include "app/FileDialogs.h"
#include "app/KeyboardCommands.h"
#include "app/MainFormControls.h"
#include "app/Manual.h"
#include "app/MenuCommands.h"
#include "app/ResultFigures.h"
#include "app/SettingsCommands.h"
#include "app/SettingsFileForm.h"
#include "app/SolidViewCommands.h"
#include "app/Surfaces.h"
#include "app/ViewFitting.h"
#include "app/UnsavedLayout.h"
#include "ui/CadView.h"
#include "ui/DimensionsPicture.h"
#include "ui/HelpWindow.h"
#include "ui/QtFileDialogs.h"
#include "ui/QtPrintTarget.h"
#include "ui/SettingsForm.h"
#include "ui/SolidView.h"

namespace plandor {

namespace {
// Listed in layout-type order, so a combo index is the layout type 0..3 that the form state and
// the picture use.
const char* const kLayoutNames[] = {"Cone", "Square to Round", "Spiral Flight", "Pipe Intersection"};
const char* const kAngleUnit = "deg";

QLabel* Caption(const char* text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* Heading(const char* text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

// An italic, word-wrapped note placed under a page's fields.
QLabel* Hint(const char* text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

// A page of the input side: rows in a grid, then a stretch so the rows stay at the top.
QWidget* NewPage(QGridLayout*& grid) {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    // The grid is handed back through the reference for the caller to fill. Column 1, which holds
    // the fields, takes any extra width.
    grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    outer->addStretch(1);
    return page;
}

// A drawing view with its "Zoom All" button below it.
QWidget* ViewWithZoomAll(TCadView* view, const char* buttonName) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view, 1);
    auto* zoomAll = new QPushButton("Zoom All");
    zoomAll->setObjectName(buttonName);
    // Zoom All fits the view's own surface. The view is the connection's context, so the
    // connection ends with the view.
    QObject::connect(zoomAll, &QPushButton::clicked, view, [view] { FitDrawing(view->Draw()); });
    column->addWidget(zoomAll, 0, Qt::AlignLeft);
    return box;
}

// A column that scrolls up and down when the window is lower than its contents, and is never
// narrower than they are (their width follows them as panels are shown and hidden).
class TColumnScroller : public QScrollArea {
  public:
    TColumnScroller(QWidget* contents, const char* name) {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(contents);
        // The Minimum horizontal policy lets the splitter widen the column but never squeeze it
        // below its hint.
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    }
    // As narrow as the contents allow: a wrapping label does not widen the column.
    QSize minimumSizeHint() const override { return {ColumnWidth(), 60}; }
    // The preferred height is the contents' full height, so the column asks for room to show every
    // row without scrolling.
    QSize sizeHint() const override { return {ColumnWidth(), widget()->sizeHint().height()}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // QScrollArea filters its contents' events. A layout change inside them, such as a panel
        // shown or hidden, makes this scroller recompute its hints so the splitter sees the new
        // width.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

  private:
    int ColumnWidth() const {
        // Contents' minimum width plus the scroll bar and both frame edges, so a vertical bar
        // never covers a field. Contents of 300 with a 16-pixel bar and no frame give 316.
        return widget()->minimumSizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) +
               2 * frameWidth();
    }
};

// Colours arrive as 0xAARRGGBB. The palette is replaced only when the colour differs, so a refresh
// that changes nothing sets no palette.
void SetTextColor(QWidget* widget, QPalette::ColorRole role, uint32_t argb) {
    const QColor color = QColor::fromRgba(argb);
    if (widget->palette().color(role) == color) return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
}  // namespace

// The Qt dialogs, viewer and print target are owned here through unique_ptr. Commands receive them
// through the plain pointers FDialogs, FViewer and FPrint.
TMainWindow::TMainWindow(TAppState& app, TSurfaces& surfaces, QWidget* parent)
    : QMainWindow(parent),
      FApp(app),
      FSurfaces(surfaces),
      FQtDialogs(std::make_unique<TQtFileDialogs>(this)),
      FQtViewer(std::make_unique<TQtSystemViewer>()),
      FDialogs(FQtDialogs.get()),
      FViewer(FQtViewer.get()),
      FQtPrint(std::make_unique<TQtPrintTarget>(this)),
      FPrint(FQtPrint.get()) {
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(FFiles.Caption));
    FSettingsForm = new TSettingsForm(FApp, FFiles, this);
    FAboutBox = new TAboutBox(this);
    // The menus must exist before AddMnemonics, which marks only the actions already present.
    BuildMenus();
    AddMnemonics(nullptr);  // the menu bar and every menu under it

    // Patterns are drawn in white with cyan and green marks, as on a CAD screen: both views are black.
    FSurfaces.CadDraw1.SetBackgroundColor(0xFF000000);
    FSurfaces.CadDraw2.SetBackgroundColor(0xFF000000);

    // The drawing takes the room the inputs leave; the user can move the divide.
    auto* central = new QSplitter(Qt::Horizontal);
    central->setObjectName("MainSplitter");
    central->setContentsMargins(6, 6, 6, 6);
    // Neither side can be dragged down to zero width.
    central->setChildrenCollapsible(false);
    central->addWidget(BuildInputSide());
    central->addWidget(BuildDisplaySide());
    // When the window grows, only the display side takes the extra width; the inputs keep theirs.
    central->setStretchFactor(0, 0);
    central->setStretchFactor(1, 1);
    setCentralWidget(central);

    FStatusLabel = new QLabel;
    FStatusLabel->setObjectName("StatusLabel");
    statusBar()->addWidget(FStatusLabel, 1);

    // The window keeps no minimum of its own beyond the resize rule; what does not fit is cut off.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // The first window fits the screen's free area, whatever its scale.
    QSize first(1180, 760);
    // Each dimension is bounded separately: on a 1366x728 free area the window opens at 1180x728.
    if (const QScreen* shown = screen()) first = first.boundedTo(shown->availableGeometry().size());
    resize(first);
    // The widgets show the state the program started with before the window first appears.
    RefreshFromState();
    // Focus starts in the cone's top diameter field when that field is bound.
    if (auto* first = Control("ConeTopDiameter")) first->setFocus();
    // A mouse-up anywhere in the window, whichever child takes it, ends the suppression of edits.
    qApp->installEventFilter(this);
}

// The children outlive this part of the window: a field losing its focus while it is destroyed
// must not reach the engine through a window that is already half gone.
TMainWindow::~TMainWindow() {
    // The application-wide filter is removed first, so eventFilter sees no event while the window
    // is being torn down.
    qApp->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// Gives nullptr for a name that was never bound.
QWidget* TMainWindow::Control(std::string_view componentName) const {
    auto it = FBound.find(componentName);
    return it == FBound.end() ? nullptr : it->second;
}

// Takes the same path as a change in the combo: the value goes into the form state, then the
// layout change runs through Engine.
void TMainWindow::SelectLayoutType(int layoutType) {
    FApp.Form["LayoutComboBox"].value = layoutType;
    Engine([this] { LayoutComboBoxChange(FApp, FSurfaces); });
}

bool TMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Every activation marks the form ready. Only the first also marks the layout clean, so
        // later activations never clear real edits.
        FApp.Form.Ready = true;  // calculations wait for it
        // What the window opened with (settings, a last layout) is not an edit of the user's.
        if (!FActivatedOnce) MarkLayoutClean(FApp, FFiles);
        FActivatedOnce = true;
    }
    return QMainWindow::event(event);
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the whole application, but only releases on widgets of this window end the
    // suppression. Releases in its own top-level children, such as the help window, do not.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        WindowMouseUp(FApp);
    // Enter on a focused button of the window presses it, as Space does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->window() == this &&
            button->isEnabled()) {
            button->click();
            // Returning true stops the key once the button has been clicked, so nothing else acts
            // on it.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const QSize size = event->size();
    // ResizedExtent maps each dimension separately. If either comes back different, the window is
    // resized to the kept size, which sends another resizeEvent.
    const QSize kept(ResizedExtent(size.width()), ResizedExtent(size.height()));
    if (kept != size) resize(kept);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved edits are asked about (the field being edited counts); Cancel keeps the window.
    bool close = true;
    // Running through Engine commits the field being edited before QuitCommand asks. If Engine
    // refuses the call because another command is running, close stays true.
    Engine([this, &close] { close = QuitCommand(FApp, FFiles, *FDialogs); });
    if (close) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainWindow::BuildMenus() {
    auto item = [this](QMenu* menu, const char* name, const char* caption, const QKeySequence& keys,
                       std::function<void()> action) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(keys);
        if (action) {
            // Every menu command runs through Engine, so it gets the pending-edit commit and the
            // refresh afterwards.
            connect(a, &QAction::triggered, this, [this, action] { Engine(action); });
        } else {
            a->setEnabled(false);  // its command is not in this build yet
        }
        return a;
    };
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("FileMenu");
    item(file, "SaveDefinitionItem", "Save Definition", QKeySequence::Save,
         [this] { SaveDefinitionCommand(FApp, FFiles, *FDialogs); });
    item(file, "LoadDefinitionItem", "Load Definition", QKeySequence::Open,
         [this] { LoadDefinitionCommand(FApp, FSurfaces, FFiles, *FDialogs); });
    QMenu* recent = file->addMenu("Recent Layouts");
    recent->setObjectName("RecentMenu");
    // The recent menu is rebuilt each time it opens, so it lists the layouts as they stand at that
    // moment.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentMenu(recent); });
    item(file, "Save3DCadItem", "Save 3D CAD", {},
         [this] { Save3DCadCommand(FApp, FSurfaces, FFiles, *FDialogs); });
    item(file, "SaveFlatPdfItem", "Save Flat Pattern PDF", QKeySequence::Print,
         [this] { SaveFlatPatternPdfCommand(FApp, FSurfaces, FFiles, *FDialogs, *FViewer); });
    item(file, "SaveFlatCadItem", "Save Flat Pattern CAD", {},
         [this] { SaveFlatPatternCadCommand(FApp, FSurfaces, FFiles, *FDialogs); });
    item(file, "PrintDataSheetItem", "Print Data Sheet", {},
         [this] { MenuPrintCoverClick(FApp, FSurfaces, FFiles, *FPrint, ShortDateToday()); });
    item(file, "DimensionFileItem", "Dimension File", {}, [this] { DimensionFileItemClick(); });
    file->addSeparator();
    item(file, "SettingsItem", "Settings", {}, [this] {
        SettingsItemClick(FApp, FSurfaces, [this] { FSettingsForm->exec(); });
    });
    file->addSeparator();
    QAction* quit = item(file, "QuitItem", "Quit", QKeySequence::Quit, {});
    // Quit gets no action, so item() disables it; it is enabled here and wired to close().
    // Quitting therefore goes through closeEvent and its question about unsaved changes. QuitRole
    // lets the platform place it where that platform expects.
    quit->setEnabled(true);
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu("View");
    view->setObjectName("ViewMenu");
    item(view, "CalculateItem", "Calculate", QKeySequence(Qt::Key_F2), [this] { CalculateCommand(FApp, FSurfaces); });
    item(view, "ResetViewItem", "Reset View", QKeySequence(Qt::Key_F3),
         [this] { SolidCameraCommand(FApp, FSurfaces, CameraView::Reset); });
    item(view, "TopViewItem", "Top View", {}, [this] { SolidCameraCommand(FApp, FSurfaces, CameraView::Top); });
    item(view, "FrontViewItem", "Front View", {}, [this] { SolidCameraCommand(FApp, FSurfaces, CameraView::Front); });
    view->addSeparator();
    item(view, "ClearDataItem", "Clear Data", {}, [this] { ClearDataCommand(FApp); });

    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("HelpMenu");
    // The manual compiled into the program, in its own window: it opens without a file or a viewer.
    QAction* index = help->addAction("Index");
    index->setObjectName("MenuHelp");
    // F1 and Ctrl+H both open the manual window.
    index->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_H)});
    connect(index, &QAction::triggered, this, [this] { THelpWindow::ShowFor(this); });
    item(help, "MenuManualPdf", "Manual (PDF)", {},
         [this] {
             // The PDF manual is looked for in folders next to the program's executable.
             HelpCommand(FApp, FFiles, *FViewer,
                         ManualFoldersBeside(QCoreApplication::applicationDirPath().toStdString()));
         });
    item(help, "MenuAbout", "About", {}, [this] { FAboutBox->exec(); });
}

void TMainWindow::FillRecentMenu(QMenu* menu) {
    menu->clear();
    const std::vector<std::string> captions = RecentLayoutCaptions(FFiles);
    // Captions and FFiles.RecentLayouts are used index by index: entry i shows caption i, its
    // status tip is full path i, and choosing it opens layout i.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QAction* a = menu->addAction(QString::fromStdString(captions[i]));
        a->setObjectName(QString("RecentLayout%1").arg(i + 1));
        a->setStatusTip(QString::fromStdString(FFiles.RecentLayouts[i]));
        connect(a, &QAction::triggered, this,
                [this, i] { Engine([this, i] { OpenRecentLayoutCommand(FApp, FSurfaces, FFiles, *FDialogs, i); }); });
    }
    // An empty list shows one disabled "(none)" entry.
    if (captions.empty()) menu->addAction("(none)")->setEnabled(false);
}

// Works on the menu bar when menu is null, otherwise on that one menu. Separators go in as empty
// captions, so the marked list lines up index by index with the actions.
void TMainWindow::AddMnemonics(QMenu* menu) {
    const QList<QAction*> actions = menu ? menu->actions() : menuBar()->actions();
    std::vector<std::string> captions;
    for (QAction* a : actions) captions.push_back(a->isSeparator() ? std::string() : a->text().toStdString());
    const std::vector<std::string> marked = WithMnemonics(captions);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (!actions[i]->isSeparator()) actions[i]->setText(QString::fromStdString(marked[i]));
        // The recent layouts are numbered as they are listed.
        if (QMenu* sub = actions[i]->menu(); sub && sub->objectName() != "RecentMenu") AddMnemonics(sub);
    }
}

void TMainWindow::DimensionFileItemClick() {
    // The old status is cleared before the dialog opens, so a stale message does not stay over the
    // new result.
    FApp.Form.ClearStatus();
    // Every layout type has a dimension file.
    const std::string path = AskSaveFile(*FDialogs, "Save Dimension File", "Dim", "txt",
                                         DefaultOutputFileName(FFiles, ""), /*overwritePrompt=*/true);
    // The saved file is reported only when DimensionFileCommand returns true.
    if (DimensionFileCommand(FApp, FSurfaces, FFiles.CurrentLayoutName, path)) ShowSaved(FApp, path);
}

void TMainWindow::Bind(const std::string& name, QWidget* widget) {
    (void)FApp.Form[name];  // a name the form state does not know is a programming error: throws
    // The object name equals the component name, so a widget can be found by the name the form
    // state uses.
    widget->setObjectName(QString::fromStdString(name));
    FBound[name] = widget;
}

QLineEdit* TMainWindow::MakeField(const char* name) {
    auto* edit = new QLineEdit;
    edit->setMinimumWidth(80);
    Bind(name, edit);
    const std::string component = name;
    // editingFinished commits the text when focus leaves the field or Return is pressed.
    connect(edit, &QLineEdit::editingFinished, this, [this, component, edit] { FieldCommitted(component, edit); });
    // Return comes before the editingFinished it also sends, which then finds nothing new.
    connect(edit, &QLineEdit::returnPressed, this, [this, component, edit] { FieldEntered(component, edit); });
    return edit;
}

QLabel* TMainWindow::MakeLabel(const char* name) {
    auto* label = new QLabel;
    Bind(name, label);
    return label;
}

// The value label is bound. The unit label beside it is not bound but kept in FResultUnits, where
// RefreshFromState sets its text and shows it only together with its value.
QLayout* TMainWindow::FigureWithUnit(const char* valueName) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(MakeLabel(valueName));
    auto* unit = new QLabel;
    unit->setObjectName(QString(valueName) + "ResultUnit");
    FResultUnits.emplace_back(valueName, unit);
    row->addWidget(unit);
    row->addStretch(1);
    return row;
}

QLabel* TMainWindow::MakeCaption(const char* name) {
    QLabel* label = MakeLabel(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A framed panel bound under `name`, so the form state shows, hides and enables it as a whole. Its
// grid comes back through the reference.
QWidget* TMainWindow::MakePanel(const char* name, QGridLayout*& grid) {
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);
    Bind(name, panel);
    return panel;
}

QWidget* TMainWindow::MakeSpinBox(const char* name, int maximum, void (*change)(TAppState&, TSurfaces&)) {
    auto* spin = new QSpinBox;
    spin->setRange(0, maximum);
    spin->setKeyboardTracking(false);  // typed digits count once the value is committed
    Bind(name, spin);
    const std::string component = name;
    // Every change writes the value into the form state and runs `change` through Engine. The
    // setValue in RefreshFromState does not come back here, because signals are blocked there.
    connect(spin, &QSpinBox::valueChanged, this, [this, component, change](int v) {
        FApp.Form[component].value = v;
        Engine([this, change] { change(FApp, FSurfaces); });
    });
    return spin;
}

QWidget* TMainWindow::MakeRadio(const char* name) {
    auto* radio = new QRadioButton(QString::fromStdString(FApp.Form[name].text));
    Bind(name, radio);
    const std::string component = name;
    // The caption is read from the form state once, when the radio is built. toggled fires for the
    // radio switched off as well as the one switched on, and only the one switched on runs
    // DimensionSideChange, so one choice runs it once.
    connect(radio, &QRadioButton::toggled, this, [this, component](bool on) {
        if (on) Engine([this, &component] { DimensionSideChange(FApp, component); });
    });
    return radio;
}

QWidget* TMainWindow::MakeCalculateButton(const char* name) {
    auto* button = new QPushButton("Calculate");
    button->setObjectName(name);
    // Every Calculate button runs the same CalculateCommand.
    connect(button, &QPushButton::clicked, this, [this] { Engine([this] { CalculateCommand(FApp, FSurfaces); }); });
    return button;
}

void TMainWindow::AddFieldRows(QGridLayout* grid, int& row, std::initializer_list<TRow> rows) {
    for (const TRow& r : rows) {
        grid->addWidget(Caption((FieldCaption(r.field) + ":").c_str()), row, 0);
        grid->addWidget(MakeField(r.field), row, 1);
        // Column 2 gets fixed text when a unit is given, so "" gives an empty label, as on the
        // sheet page. nullptr gives a bound label named by UnitLabelName, whose unit the form
        // state sets. Example: PipeAngleEdit shows "deg".
        if (r.unit) {
            grid->addWidget(new QLabel(r.unit), row, 2);
        } else {
            grid->addWidget(MakeLabel(UnitLabelName(r.field).c_str()), row, 2);
        }
        ++row;
    }
}

QWidget* TMainWindow::BuildInputSide() {
    auto* side = new QWidget;
    side->setObjectName("InputSide");
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    auto* selectorRow = new QHBoxLayout;
    selectorRow->addWidget(new QLabel("Layout Type:"));
    FLayoutComboBox = new QComboBox;
    for (const char* name : kLayoutNames) FLayoutComboBox->addItem(name);
    QFont comboFont = FLayoutComboBox->font();
    comboFont.setPixelSize(16);
    comboFont.setBold(true);
    FLayoutComboBox->setFont(comboFont);
    Bind("LayoutComboBox", FLayoutComboBox);
    // The index is stored before LayoutComboBoxChange runs. RefreshFromState later sets the index
    // with signals blocked, so this handler does not run again.
    connect(FLayoutComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        FApp.Form["LayoutComboBox"].value = index;
        Engine([this] { LayoutComboBoxChange(FApp, FSurfaces); });
    });
    selectorRow->addWidget(FLayoutComboBox, 1);
    column->addLayout(selectorRow);

    // The page follows the selector; the stack has no tabs of its own to navigate by.
    FDimTabControl = new QStackedWidget;
    FDimTabControl->setFrameShape(QFrame::StyledPanel);
    // Pages are added in the order of kLayoutNames, so a layout type also indexes its page in the
    // stack.
    FDimTabControl->addWidget(BuildConePage());
    FDimTabControl->addWidget(BuildSquarePage());
    FDimTabControl->addWidget(BuildSimplePage("SpiralInput",
                                              {{"SpiralODEdit", nullptr},
                                               {"SpiralIDEdit", nullptr},
                                               {"SpiralPitchEdit", nullptr},
                                               {"SpiralLengthEdit", nullptr}},
                                              "Requires ID, OD and Pitch", "SpiralCalculateButton"));
    FDimTabControl->addWidget(BuildSimplePage("PipeInput",
                                              {{"BigPipeDiaEdit", nullptr},
                                               {"SmallPipeDiaEdit", nullptr},
                                               {"PipeOffsetEdit", nullptr},
                                               {"PipeAngleEdit", kAngleUnit}},
                                              "Requires Both Pipe Diameters. Optional Offset.",
                                              "PipeCalculateButton"));
    Bind("DimTabControl", FDimTabControl);
    // The scroller gives the input column a width that follows whichever page and panels are
    // shown.
    column->addWidget(new TColumnScroller(FDimTabControl, "InputScroller"), 1);
    return side;
}

QWidget* TMainWindow::BuildConePage() {
    QGridLayout* grid = nullptr;
    QWidget* page = NewPage(grid);
    page->setObjectName("ConeInput");
    int row = 0;
    AddFieldRows(grid, row,
                 {{"ConeTopDiameter", nullptr},
                  {"ConeBottomDiameter", nullptr},
                  {"ConeHeight", nullptr},
                  {"SideLength", nullptr},
                  {"SideAngle", kAngleUnit}});
    grid->addWidget(Hint("Requires One Diameter and Two Other Dims."), row++, 0, 1, 3);
    // An empty row at least 8 pixels high separates the groups.
    grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(Heading("Irregular Cone"), row++, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Enter Modifiers"), row++, 0, 1, 3, Qt::AlignHCenter);
    AddFieldRows(grid, row,
                 {{"ConeTopXShift", nullptr},
                  {"ConeTopAngle", kAngleUnit},
                  {"BottomAngle", kAngleUnit},
                  {"TopEllipseWidth", nullptr},
                  {"BottomEllipseWidth", nullptr}});
    grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(MakeCalculateButton("ConeCalculateButton"), row++, 1);
    return page;
}

QWidget* TMainWindow::BuildSquarePage() {
    QGridLayout* grid = nullptr;
    QWidget* page = NewPage(grid);
    page->setObjectName("SquareInput");
    int row = 0;
    AddFieldRows(grid, row,
                 {{"SquareTopDiameter", nullptr},
                  {"SquareWidth", nullptr},
                  {"SquareLength", nullptr},
                  {"SquareHeight", nullptr},
                  {"SquareTopXShift", nullptr},
                  {"SquareTopYShift", nullptr},
                  {"SquareTopAngle", kAngleUnit}});

    grid->addWidget(Caption("Bends Per Corner:"), row, 0);
    auto* counter = new QHBoxLayout;
    auto* minus = new QPushButton("-");
    minus->setObjectName("MinusButton");
    auto* plus = new QPushButton("+");
    plus->setObjectName("PlusButton");
    for (QPushButton* b : {minus, plus}) b->setFixedWidth(32);
    // The bend count is a bound label. The − and + buttons pass −1 and +1, and the count shown
    // comes back from the form state on refresh.
    QLabel* bends = MakeLabel("NumberOfBendsLabel");
    bends->setAlignment(Qt::AlignCenter);
    bends->setMinimumWidth(28);
    counter->addWidget(minus);
    counter->addWidget(bends);
    counter->addWidget(plus);
    counter->addStretch(1);
    grid->addLayout(counter, row++, 1);
    connect(minus, &QPushButton::clicked, this,
            [this] { Engine([this] { BendsPerCornerButtonClick(FApp, FSurfaces, -1); }); });
    connect(plus, &QPushButton::clicked, this,
            [this] { Engine([this] { BendsPerCornerButtonClick(FApp, FSurfaces, +1); }); });

    auto* half = new QCheckBox("Half Pattern");
    Bind("HalfPatternCheckBox", half);
    // Only records its state in the form; it runs no engine command and no refresh.
    connect(half, &QCheckBox::toggled, this, [this](bool on) { FApp.Form["HalfPatternCheckBox"].checked = on; });
    grid->addWidget(half, row++, 1);

    grid->addWidget(Hint("Requires Top Dia. Width, Height"), row++, 0, 1, 3);
    grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(MakeCalculateButton("SquareCalculateButton"), row++, 1);
    return page;
}

QWidget* TMainWindow::BuildSimplePage(const char* name, std::initializer_list<TRow> rows, const char* hint,
                                      const char* calculateButton) {
    QGridLayout* grid = nullptr;
    QWidget* page = NewPage(grid);
    page->setObjectName(name);
    int row = 0;
    AddFieldRows(grid, row, rows);
    grid->addWidget(Hint(hint), row++, 0, 1, 3);
    grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(MakeCalculateButton(calculateButton), row++, 1);
    return page;
}

QWidget* TMainWindow::BuildDisplaySide() {
    FDisplayTabControl = new QTabWidget;
    Bind("DisplayTabControl", FDisplayTabControl);

    FDimensionsPicture = new TDimensionsPicture;
    FDisplayTabControl->addTab(FDimensionsPicture, "Dimensions");
    FSolidPage = new TSolidPage(FApp, FSurfaces.Solid);
    FDisplayTabControl->addTab(FSolidPage, "Solid");
    FDisplayTabControl->addTab(BuildFlatShapePage(), "Flat Shape");
    FDisplayTabControl->addTab(BuildSheetPage(), "Sheet");
    connect(FDisplayTabControl, &QTabWidget::currentChanged, this,
            [this](int index) { FApp.Form["DisplayTabControl"].value = index; });
    return FDisplayTabControl;
}

QWidget* TMainWindow::BuildFlatShapePage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* panelColumn = new QWidget;
    auto* panels = new QVBoxLayout(panelColumn);
    panels->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TColumnScroller(panelColumn, "ResultScroller"));
    auto* flatView = new TCadView(FSurfaces.CadDraw1, "CadDraw1");
    // The figures beside the letters X, Y and A: on screen only, the surface keeps the letters.
    flatView->SetNotes([this] {
        std::vector<TCadView::TNote> notes;
        // The figures are read again on every paint, so they follow the latest results.
        for (const TDimensionFigure& f : DimensionFigures(FApp, FSurfaces)) notes.push_back({f.x, f.y, f.size, f.text});
        return notes;
    });
    row->addWidget(ViewWithZoomAll(flatView, "FlatZoomAllButton"), 1);

    QGridLayout* g = nullptr;
    QWidget* results = MakePanel("RegularDataDisplay", g);
    QLabel* title = MakeLabel("RegularDataTitle");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    g->addWidget(title, 0, 0, 1, 3, Qt::AlignHCenter);
    int r = 1;
    // Each pair gives a bound caption label and a bound value label with its unit label beside it.
    for (auto [caption, value] : {std::pair{"LargeRadiusCaption", "LargeRadius"}, {"SmallRadiusCaption", "SmallRadius"},
                                  {"AngleACaption", "AngleA"}, {"WidthXCaption", "WidthX"},
                                  {"HeightYCaption", "HeightY"}, {"InnerCordCaption", "InnerCord"},
                                  {"OuterCordCaption", "OuterCord"}, {"ShortestElementCaption", "ShortestElement"},
                                  {"LongestElementCaption", "LongestElement"}}) {
        g->addWidget(MakeCaption(caption), r, 0);
        g->addLayout(FigureWithUnit(value), r++, 1);
    }
    g->addWidget(MakeLabel("ConveyorLabel"), r++, 0, 1, 3);
    g->addWidget(MakeCaption("SegmentAngleCaption"), r, 0);
    g->addWidget(MakeField("SegmentAngleEdit"), r++, 1);
    g->addWidget(MakeCaption("OverlapCaption"), r, 0);
    g->addWidget(MakeField("Overlap"), r++, 1);
    panels->addWidget(results);

    QWidget* bends = MakePanel("BendDisplay", g);
    g->addWidget(Caption("No. of Bends:"), 0, 0);
    g->addWidget(MakeSpinBox("BendConeSpinBox", 1000, BendConeSpinBoxChange), 0, 1);
    g->addWidget(Caption("Bend Angle:"), 1, 0);
    g->addLayout(FigureWithUnit("BendAngleLabel"), 1, 1);
    panels->addWidget(bends);

    QWidget* seam = MakePanel("SeamDisplay", g);
    g->addWidget(MakeCaption("SeamCaption"), 0, 0);
    g->addWidget(MakeSpinBox("SeamSpinBox", 360, SeamSpinBoxChange), 0, 1);
    g->addWidget(Caption("Bounding Box:"), 1, 0);
    g->addLayout(FigureWithUnit("BoundingBoxLabel"), 1, 1);
    panels->addWidget(seam);

    QWidget* sideCuts = MakePanel("SideCutDisplay", g);
    r = 0;
    AddFieldRows(g, r, {{"TopCutWidthEdit", ""}, {"BottomCutWidthEdit", ""}});
    // The "OR" row sits in column 1 between the width pair and the arc length pair.
    g->addWidget(new QLabel("OR"), r++, 1, Qt::AlignHCenter);
    AddFieldRows(g, r, {{"TopArcLengthEdit", ""}, {"BottomArcLengthEdit", ""}});
    panels->addWidget(sideCuts);

    QWidget* thickness = MakePanel("ThicknessDisplay", g);
    r = 0;
    AddFieldRows(g, r, {{"ThicknessEdit", nullptr}});
    g->addWidget(MakeCaption("DimensionsFromCaption"), r, 0);
    auto* radios = new QVBoxLayout;  // one under another: the results column stays narrow
    // Each radio's caption and checked state come from the form state under its own name.
    for (const char* radio : {"OutsideRadio", "MiddleRadio", "InsideRadio"}) radios->addWidget(MakeRadio(radio));
    g->addLayout(radios, r, 1, 1, 2);
    panels->addWidget(thickness);

    QLabel* weight = MakeLabel("WeightLabel");
    weight->setWordWrap(true);
    panels->addWidget(weight);
    panels->addStretch(1);
    return page;
}

QWidget* TMainWindow::BuildSheetPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    QGridLayout* g = nullptr;
    QWidget* sheet = MakePanel("SheetDataDisplay", g);
    int r = 0;
    AddFieldRows(g, r, {{"SheetWidth", ""}, {"SheetHeight", ""}});
    g->addWidget(new QLabel("Clearance Between:"), r++, 0, 1, 2);
    AddFieldRows(g, r, {{"XClearenceEdit", ""}, {"YClearenceEdit", ""}});
    QLabel* sheetLabel = MakeLabel("SheetLabel");
    sheetLabel->setWordWrap(true);
    sheetLabel->setMaximumWidth(260);
    g->addWidget(sheetLabel, r++, 0, 1, 3);
    auto* column = new QVBoxLayout;
    column->addWidget(sheet);
    column->addStretch(1);
    row->addLayout(column);
    auto* saveCad = new QPushButton("Save CAD");
    saveCad->setObjectName("SheetSaveCadButton");
    connect(saveCad, &QPushButton::clicked, this,
            [this] { Engine([this] { SaveSheetCadCommand(FApp, FSurfaces, FFiles, *FDialogs); }); });
    // Index 1 puts the button between the panel and the stretch, right under the panel.
    column->insertWidget(1, saveCad, 0, Qt::AlignLeft);
    row->addWidget(ViewWithZoomAll(new TCadView(FSurfaces.CadDraw2, "CadDraw2"), "SheetZoomAllButton"), 1);
    return page;
}

void TMainWindow::Engine(const std::function<void()>& call) {
    // A modal message inside an engine call can make a field lose focus and commit again; the
    // engine is not re-entrant, so such a nested event is left out.
    if (FInEngine) return;
    // A command given while a field is being edited (F2, a menu, a button) runs on what the
    // field shows, as if the user had left the field first.
    for (const auto& [name, widget] : FBound)
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->hasFocus() && edit->isModified())
            FieldCommitted(name, edit);
    // FInEngine is set only around the call itself. The pending-edit commits above run first, as
    // complete nested Engine calls with their own refresh. RefreshFromState follows every call,
    // even one that changed nothing.
    FInEngine = true;
    call();
    FInEngine = false;
    RefreshFromState();
}

void TMainWindow::FieldEntered(const std::string& name, QLineEdit* edit) {
    // `changed` tells FieldEnterCommand whether this Return also brought a new value.
    const bool changed = FieldCommitted(name, edit);
    Engine([this, &name, changed] { FieldEnterCommand(FApp, FSurfaces, name, changed); });
}

bool TMainWindow::FieldCommitted(const std::string& name, QLineEdit* edit) {
    Component& field = FApp.Form[name];
    const std::string text = edit->text().toStdString();
    // Comparing with the stored text makes the editingFinished that follows a Return, and any
    // repeated commit, return false.
    if (text == field.text) return false;  // focus left without a change
    // The text is stored before the change command runs, because the command reads it from the
    // form state. It stays stored even when Engine refuses the command, and true is still
    // returned.
    field.text = text;
    Engine([this, &name] {
        // ThicknessEdit has its own command, which also takes the surfaces; every other field goes
        // to FieldChange.
        if (name == "ThicknessEdit") {
            ThicknessEditChange(FApp, FSurfaces);
        } else {
            FieldChange(FApp, name);
        }
    });
    return true;
}

void TMainWindow::RefreshFromState() {
    for (const auto& [name, widget] : FBound) {
        const Component& c = FApp.Form[name];
        // Signals are blocked, so setting a widget here runs none of its handlers and starts no
        // further command.
        const QSignalBlocker blocker(widget);
        const QString text = QString::fromStdString(c.text);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Text is set only when it differs, so a field that already shows its value keeps its
            // cursor and its modified flag.
            if (edit->text() != text) edit->setText(text);
            const QString tip = QString::fromStdString(FieldToolTip(name, FApp.Units));  // its unit may change
            if (edit->toolTip() != tip) edit->setToolTip(tip);
            SetTextColor(edit, QPalette::Text, c.color);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text);
            SetTextColor(label, QPalette::WindowText, c.color);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Numeric values are cast to int to give the combo, stack, tab and spin box indices.
            combo->setCurrentIndex(static_cast<int>(c.value));
        } else if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
            stack->setCurrentIndex(static_cast<int>(c.value));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            tabs->setCurrentIndex(static_cast<int>(c.value));
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->setChecked(c.checked);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radio->setChecked(c.checked);
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            spin->setValue(static_cast<int>(c.value));
        }
        // isHidden() equal to visible means the two disagree, so visibility is changed only then.
        if (widget->isHidden() == c.visible) widget->setVisible(c.visible);
        widget->setEnabled(c.enabled);
    }
    // A layout type outside 0..3 shows the cone's drawing.
    const int layout = FApp.LayoutType >= 0 && FApp.LayoutType < 4 ? FApp.LayoutType : 0;
    FDimensionsPicture->SetLayoutType(layout);
    for (const auto& [name, unit] : FResultUnits) {
        const std::string_view shown = ResultUnit(FApp, name);
        unit->setText(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
        // A unit shows only when it has text and its value label, Control(name), the one recorded
        // in FigureWithUnit, is not hidden.
        unit->setVisible(!shown.empty() && !Control(name)->isHidden());
    }
    // The scrolling columns take the width of what they show now, also on a page not on show.
    for (QScrollArea* column : findChildren<QScrollArea*>()) column->updateGeometry();
    FStatusLabel->setText(QString::fromStdString(FApp.Form.Status()));
    // The solid page refreshes on every refresh, just like the bound widgets.
    FSolidPage->Refresh();
    const QString caption = QString::fromStdString(FFiles.Caption);
    // The title is set only when FFiles.Caption has changed.
    if (windowTitle() != caption) setWindowTitle(caption);
}

}  // namespace plandor
