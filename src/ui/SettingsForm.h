#pragma once

#include <QDialog>
#include <map>
#include <string>

namespace plandor {

struct TAppState;
struct TLayoutFileState;

// The settings window. Its controls hold the settings in the form state: every change goes there
// at once, and showing the window mirrors the state into the controls.
class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    TSettingsForm(TAppState& app, const TLayoutFileState& files, QWidget* parent = nullptr);

    void RefreshFromState();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Bind(const std::string& name, QWidget* widget);
    void OkClick();

    TAppState& FApp;
    const TLayoutFileState& FFiles;
    std::map<std::string, QWidget*> FBound;
};

// The About window: name, maker, version of this build and the maker's address.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace plandor
