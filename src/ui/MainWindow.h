#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/LayoutFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QGridLayout;
class QLayout;
class QVBoxLayout;

namespace plandor {

struct TAppState;
struct TSurfaces;
class FileDialogs;
class SystemViewer;
class PrintTarget;
class TSettingsForm;
class TSolidPage;
class TAboutBox;
class TDimensionsPicture;

// The main window: a thin binding over the application state. A committed edit copies the widget
// into the form state and calls the engine; afterwards every bound widget is refreshed from the
// form state with its signals blocked, so the window never feeds its own rewrites back.
class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    TMainWindow(TAppState& app, TSurfaces& surfaces, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // Mirrors the form state into the widgets.
    void RefreshFromState();
    // The widget bound to a form-state component, or nullptr.
    QWidget* Control(std::string_view componentName) const;
    // Selects a layout type as the user would with the selector (start-up uses it for the type
    // the settings chose).
    void SelectLayoutType(int layoutType);

    // File names of the run (AppFolder is set by the caller before the settings are read).
    TLayoutFileState& Files() { return FFiles; }
    // Dialogs and viewer default to Qt's; tests script them.
    void SetFileDialogs(FileDialogs& dialogs) { FDialogs = &dialogs; }
    void SetSystemViewer(SystemViewer& viewer) { FViewer = &viewer; }
    // The print dialog defaults to Qt's; tests script it.
    void SetPrintTarget(PrintTarget& target) { FPrint = &target; }
    TSettingsForm* SettingsForm() const { return FSettingsForm; }
    TAboutBox* AboutBox() const { return FAboutBox; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // Every menu and menu item gets a keyboard mnemonic, none twice within a menu.
    void AddMnemonics(QMenu* menu);
    void FillRecentMenu(QMenu* menu);
    void DimensionFileItemClick();
    QWidget* BuildInputSide();
    QWidget* BuildConePage();
    QWidget* BuildSquarePage();
    QWidget* BuildDisplaySide();
    QWidget* BuildFlatShapePage();
    QWidget* BuildSheetPage();
    QWidget* MakePanel(const char* name, QGridLayout*& grid);
    QWidget* MakeSpinBox(const char* name, int maximum, void (*change)(TAppState&, TSurfaces&));
    QWidget* MakeRadio(const char* name);

    struct TRow {
        const char* field;  // caption and tooltip: the field table (app/FieldHelp.h)
        const char* unit;   // nullptr: a length field whose unit label follows the unit system
    };
    void AddFieldRows(QGridLayout* grid, int& row, std::initializer_list<TRow> rows);
    // An input page of plain fields, a hint and its Calculate button (spiral, pipe).
    QWidget* BuildSimplePage(const char* name, std::initializer_list<TRow> rows, const char* hint,
                             const char* calculateButton);
    QLineEdit* MakeField(const char* name);
    QLabel* MakeLabel(const char* name);
    QLabel* MakeCaption(const char* name);
    // A result figure's label with its unit right after it, shown while the figure is.
    QLayout* FigureWithUnit(const char* valueName);
    QWidget* MakeCalculateButton(const char* name);
    void Bind(const std::string& name, QWidget* widget);

    // Runs an engine call for a control event, then refreshes the window.
    void Engine(const std::function<void()>& call);
    // True when the field's text was new (and so was read).
    bool FieldCommitted(const std::string& name, QLineEdit* edit);
    // Enter in a field: commits it and calculates.
    void FieldEntered(const std::string& name, QLineEdit* edit);

    TAppState& FApp;
    TSurfaces& FSurfaces;
    TLayoutFileState FFiles;
    std::unique_ptr<FileDialogs> FQtDialogs;
    std::unique_ptr<SystemViewer> FQtViewer;
    FileDialogs* FDialogs = nullptr;
    SystemViewer* FViewer = nullptr;
    std::unique_ptr<PrintTarget> FQtPrint;
    PrintTarget* FPrint = nullptr;
    TSettingsForm* FSettingsForm = nullptr;  // made once, kept for the run (owned as child windows)
    TAboutBox* FAboutBox = nullptr;
    std::map<std::string, QWidget*, std::less<>> FBound;
    std::vector<std::pair<std::string, QLabel*>> FResultUnits;
    QComboBox* FLayoutComboBox = nullptr;
    QStackedWidget* FDimTabControl = nullptr;
    QTabWidget* FDisplayTabControl = nullptr;
    TDimensionsPicture* FDimensionsPicture = nullptr;
    QLabel* FStatusLabel = nullptr;
    TSolidPage* FSolidPage = nullptr;
    bool FInEngine = false;
    bool FActivatedOnce = false;
};

}  // namespace plandor
