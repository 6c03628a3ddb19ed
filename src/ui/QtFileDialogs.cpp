/*
 * Shows Qt's open and save file dialogs modally over the parent window, and opens files with the
 * desktop's default application. Each dialog returns the first chosen path, or an empty string
 * when cancelled.
 */
#include "ui/QtFileDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace plandor {

std::string TQtFileDialogs::OpenFile(const std::string& title, const std::string& filter,
                                     const std::string& folder) {
    QFileDialog dialog(FParent, QString::fromStdString(title), QString::fromStdString(folder),
                       QString::fromStdString(filter));
    dialog.setObjectName("OpenFileDialog");
    // The platform's dialog is used only when the flag allows it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, !FNativeDialogs);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling, or accepting with no file, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

std::string TQtFileDialogs::SaveFile(const std::string& title, const std::string& filter,
                                     const std::string& defaultSuffix, const std::string& proposedPath,
                                     bool overwritePrompt) {
    const QFileInfo proposed(QString::fromStdString(proposedPath));
    // The dialog starts in the folder of the proposed path, and that path's file name is
    // preselected when it has one.
    QFileDialog dialog(FParent, QString::fromStdString(title), proposed.absolutePath(),
                       QString::fromStdString(filter));
    dialog.setObjectName("SaveFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog, !FNativeDialogs);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix itself, so the replace question is about the file really written.
    if (defaultSuffix != "*") dialog.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    // The replace question appears only when overwritePrompt is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
    if (!proposed.fileName().isEmpty()) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

void TQtSystemViewer::Open(const std::string& path) {
    // Whether the open request succeeds is not reported back.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace plandor
