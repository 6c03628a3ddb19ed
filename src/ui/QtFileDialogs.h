#pragma once

#include "app/FileDialogs.h"

class QWidget;

namespace plandor {

// The open and save dialogs as Qt's file dialogs, modal over the given window: the platform's own
// where it has one; nativeDialogs false gives Qt's widget dialog everywhere (tests drive that one).
class TQtFileDialogs : public FileDialogs {
public:
    explicit TQtFileDialogs(QWidget* parent, bool nativeDialogs = true)
        : FParent(parent), FNativeDialogs(nativeDialogs) {}
    std::string OpenFile(const std::string& title, const std::string& filter, const std::string& folder) override;
    std::string SaveFile(const std::string& title, const std::string& filter, const std::string& defaultSuffix,
                         const std::string& proposedPath, bool overwritePrompt) override;

private:
    QWidget* FParent;
    bool FNativeDialogs;
};

// Opens a file with the desktop's default application for it (the URL carries the path; no shell).
class TQtSystemViewer : public SystemViewer {
public:
    void Open(const std::string& path) override;
};

}  // namespace plandor
