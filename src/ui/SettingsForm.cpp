/*
 * Builds the modal settings dialog and the About box. Each control is bound by object name to an
 * entry of the application's form state. Bind connects the control so every change writes its
 * index or checked flag into that entry at once. RefreshFromState runs on every showing and copies
 * the entries back into the controls, and the app folder path into its label. Captions come from
 * the same entries, so those must be filled before the dialog is built. OK hands the state and the
 * layout files to the settings command, then closes the dialog.
 */
#include "ui/SettingsForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/SettingsCommands.h"
#include "app/AppState.h"
#include "app/MaterialChoice.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

QString ShortestDecimal(double value) {
    return QString::number(value, 'g', 15);
}

// A path with a blank after every backslash, so a long one can wrap; "/" paths stay as they are.
QString WrappablePath(const std::string& path) {
    return QString::fromStdString(path).replace("\\", "\\ ");
}

}  // namespace

TSettingsForm::TSettingsForm(TAppState& app, const TLayoutFileState& files, QWidget* parent)
    : QDialog(parent), FApp(app), FFiles(files) {
    setObjectName("SettingsForm");
    setWindowTitle("Settings");
    setModal(true);
    auto* column = new QVBoxLayout(this);

    // Each caption reads its text from the form entry of the same name only once, here. Label4 is
    // the only one RefreshFromState updates later.
    auto label = [this](const char* name) {
        auto* l = new QLabel(QString::fromStdString(FApp.Form[name].text));
        l->setObjectName(name);
        return l;
    };
    QLabel* scale = label("Label1");
    scale->setAlignment(Qt::AlignHCenter);
    scale->setWordWrap(true);
    column->addWidget(scale);

    auto* grid = new QGridLayout;
    auto* units = new QComboBox;
    units->addItems({"Inches", "Centimeters", "Millimeters"});
    // The item order here is the index stored as the entry's value, so reordering the items
    // changes what stored indices mean.
    Bind("UnitsComboBox", units);
    grid->addWidget(label("Label32"), 0, 0);
    grid->addWidget(units, 0, 1);
    auto* paper = new QComboBox;
    paper->addItems({"Letter", "A0", "A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5", "Legal", "11x17"});
    Bind("PDFCombo", paper);
    grid->addWidget(label("Label2"), 1, 0);
    grid->addWidget(paper, 1, 1);
    auto* material = new QComboBox;
    // The list follows the order of the presets, so the stored index picks a preset by position.
    for (const TMaterialPreset& preset : MaterialPresets())
        material->addItem(QString::fromUtf8(preset.name.data(), static_cast<qsizetype>(preset.name.size())));
    material->setToolTip("The material of the part: its density gives the weight, its name follows the weight.");
    Bind("MaterialComboBox", material);
    grid->addWidget(label("MaterialCaption"), 2, 0);
    grid->addWidget(material, 2, 1);
    column->addLayout(grid);

    // The caption label names the group; the group box only frames its buttons.
    auto radioGroup = [&](const char* caption, const char* groupName, std::initializer_list<const char*> names) {
        column->addWidget(label(caption));
        auto* box = new QGroupBox;
        box->setObjectName(groupName);
        auto* row = new QHBoxLayout(box);
        // The group is parented to the box and keeps the radios of one row mutually exclusive.
        auto* group = new QButtonGroup(box);
        for (const char* name : names) {
            auto* radio = new QRadioButton(QString::fromStdString(FApp.Form[name].text));
            group->addButton(radio);
            row->addWidget(radio);
            Bind(name, radio);
        }
        column->addWidget(box);
    };
    radioGroup("Label6", "Thickness", {"LineThin", "LineMedium", "LineThick"});
    radioGroup("Label5", "Orientation", {"PortraitRadio", "LandscapeRadio"});

    for (const char* name : {"LoadLastFileCheckBox", "ConeBendLinesCheckBox", "SeamLineCheckBox", "SideCutsCheckBox",
                             "ThicknessCheckBox"}) {
        auto* check = new QCheckBox(QString::fromStdString(FApp.Form[name].text));
        Bind(name, check);
        column->addWidget(check);
    }

    // screen() may be null before the dialog sits on a screen; then, and for ratios below 1, the
    // text is "1". The entry is written before label() reads it, so these lines must stay in this
    // order.
    const double ratio = screen() ? std::max(1.0, screen()->devicePixelRatio()) : 1.0;
    FApp.Form["Label7"].text = ShortestDecimal(ratio).toStdString();
    column->addWidget(label("Label7"));

    auto* ok = new QPushButton("OK");
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TSettingsForm::OkClick);
    column->addWidget(ok, 0, Qt::AlignHCenter);

    column->addWidget(label("Label3"));
    QLabel* path = label("Label4");
    path->setWordWrap(true);
    column->addWidget(path);
    column->addStretch(1);
    resize(QSize(282, 535).expandedTo(sizeHint()));  // the designed size, or what the rows need
}

void TSettingsForm::Bind(const std::string& name, QWidget* widget) {
    widget->setObjectName(QString::fromStdString(name));
    FBound[name] = widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Each lambda captures the name by value, so it stays valid after Bind returns.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int i) { FApp.Form[name].value = i; });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::toggled, this, [this, name](bool on) { FApp.Form[name].checked = on; });
    }
}

// Setting an index or check state here fires the signals connected in Bind, which write the
// resulting values back into the state.
void TSettingsForm::RefreshFromState() {
    for (const auto& [name, widget] : FBound) {
        const Component& c = FApp.Form[name];
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A selector with nothing picked shows its text (the material in use) greyed.
            combo->setPlaceholderText(QString::fromStdString(c.text));
            // An index of -1 leaves nothing selected, so the placeholder text is what shows.
            combo->setCurrentIndex(static_cast<int>(c.value));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setChecked(c.checked);
        }
    }
    // The path is rebuilt from the app folder on each refresh and pushed into the label found by
    // its object name, because the label read its text only at construction.
    FApp.Form["Label4"].text = WrappablePath(FFiles.AppFolder).toStdString();
    if (auto* path = findChild<QLabel*>("Label4")) path->setText(QString::fromStdString(FApp.Form["Label4"].text));
}

// Refreshing before the base show makes the dialog open already showing the current state.
void TSettingsForm::showEvent(QShowEvent* event) {
    RefreshFromState();
    QDialog::showEvent(event);
}

void TSettingsForm::OkClick() {
    // The state already holds every change made in the dialog; the command acts on it before the
    // dialog closes as accepted.
    SettingsOkClick(FApp, FFiles);
    accept();
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto add = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignHCenter);
        column->addWidget(l);
        return l;
    };
    QLabel* title = add("Label1", "Plandor");
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.8);
    font.setBold(true);
    title->setFont(font);
    add("Label2", "By Varnel Software");
    // The version label is built from the running application's version string and the version
    // constant compiled into the build.
    add("Label4", QString::fromStdString(AboutVersionText(QApplication::applicationVersion().toStdString(),
                                                          PLANDOR_VERSION)));
    add("Label6", "www.varnelsoftware.example");
    auto* close = new QPushButton("Close");
    close->setObjectName("CloseButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignHCenter);
}

}  // namespace plandor
