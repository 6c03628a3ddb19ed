#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plandor {

// The modal message window: a title, a body, up to three buttons and one of three icons. It is at
// least 393 x 142 and as tall as its wrapped title and body need, with no body box for an empty
// body. The message type (0..6) picks buttons, icon and focused button; each button ends the
// window with its modal result (see core/Messenger.h).
class TMy : public QDialog {
    Q_OBJECT
public:
    // Where the body goes: the scrollable memo, the plain label, or a one-line edit.
    enum class BodyMode { Memo = 0, Label = 1, Edit = 2 };

    TMy(QWidget* parent, BodyMode mode, const QString& titleCaption);

    // Fills and arranges the window for one message without running it.
    void Prepare(const QString& title, const QString& body, int messageType);
    // Prepare, then run modally; returns the modal result (Cancel when closed by its close box).
    int Mess(const QString& title, const QString& body, int messageType);

    QPushButton* Button(int index) const;  // 1..3
    QPushButton* FocusedButton() const { return FFocused; }
    int MessageType() const { return FMessageType; }
    enum class Icon { None, Warning, Stop, Question };
    Icon ShownIcon() const;

    QLabel* TitleLabel;
    QLabel* BodyLabel;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* ImageWarning;
    QLabel* ImageStop;
    QLabel* ImageQuestion;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ShowButton(QPushButton* button, const QString& text, int result);
    void FitMemoToText();
    void FitWindowToContents();

    BodyMode FBodyMode;
    QString FTitleCaption;
    int FMessageType = 0;
    QPushButton* FFocused = nullptr;
};

}  // namespace plandor
