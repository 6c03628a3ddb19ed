#include "ui/TMy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "app/Messenger.h"

namespace plandor {

namespace {
constexpr int kWidth = 393;
constexpr int kHeight = 142;
constexpr int kButtonW = 80;
constexpr int kButtonH = 22;
constexpr int kIcon = 50;

QLabel* MakeIcon(QWidget* parent, QStyle::StandardPixmap which) {
    auto* label = new QLabel(parent);
    label->setGeometry(12, 40, kIcon, kIcon);
    label->setPixmap(parent->style()->standardIcon(which).pixmap(kIcon, kIcon));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

TMy::TMy(QWidget* parent, BodyMode mode, const QString& titleCaption)
    : QDialog(parent), FBodyMode(mode), FTitleCaption(titleCaption) {
    setObjectName("TMy");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setModal(true);

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName("TitleLabel");
    QFont titleFont = TitleLabel->font();
    titleFont.setPointSize(16);
    TitleLabel->setFont(titleFont);
    TitleLabel->setGeometry(8, 4, kWidth - 16, 30);
    TitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    const QRect bodyRect(72, 38, kWidth - 80, kHeight - 38 - kButtonH - 16);
    BodyLabel = new QLabel(this);
    BodyLabel->setObjectName("BodyLabel");
    BodyLabel->setGeometry(bodyRect);
    BodyLabel->setWordWrap(true);
    BodyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BodyLabel->setTextFormat(Qt::PlainText);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(bodyRect);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFocusPolicy(Qt::NoFocus);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(bodyRect.x(), bodyRect.y(), bodyRect.width(), 24);
    Edit1->setFocusPolicy(Qt::NoFocus);

    const int buttonY = kHeight - kButtonH - 10;
    QPushButton** buttons[] = {&Button1, &Button2, &Button3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("Button%1").arg(i + 1));
        b->setGeometry(kWidth - 3 * (kButtonW + 10) + i * (kButtonW + 10), buttonY, kButtonW, kButtonH);
        b->setAutoDefault(false);
        *buttons[i] = b;
    }

    ImageWarning = MakeIcon(this, QStyle::SP_MessageBoxWarning);
    ImageWarning->setObjectName("ImageWarning");
    ImageStop = MakeIcon(this, QStyle::SP_MessageBoxCritical);
    ImageStop->setObjectName("ImageStop");
    ImageQuestion = MakeIcon(this, QStyle::SP_MessageBoxQuestion);
    ImageQuestion->setObjectName("ImageQuestion");
}

QPushButton* TMy::Button(int index) const {
    switch (index) {
        case 1: return Button1;
        case 2: return Button2;
        case 3: return Button3;
        default: return nullptr;
    }
}

TMy::Icon TMy::ShownIcon() const {
    if (!ImageWarning->isHidden()) return Icon::Warning;
    if (!ImageStop->isHidden()) return Icon::Stop;
    if (!ImageQuestion->isHidden()) return Icon::Question;
    return Icon::None;
}

void TMy::ShowButton(QPushButton* button, const QString& text, int result) {
    button->setText(text);
    button->show();
    // A button ends the window with its own result, whatever the window was given before.
    disconnect(button, &QPushButton::clicked, this, nullptr);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
}

void TMy::Prepare(const QString& title, const QString& body, int messageType) {
    FMessageType = messageType;
    setWindowTitle(FTitleCaption);
    TitleLabel->setText(title);

    Memo1->setVisible(FBodyMode == BodyMode::Memo);
    BodyLabel->setVisible(FBodyMode == BodyMode::Label);
    Edit1->setVisible(FBodyMode == BodyMode::Edit);
    switch (FBodyMode) {
        case BodyMode::Memo: Memo1->setPlainText(body); break;
        case BodyMode::Label: BodyLabel->setText(body); break;
        case BodyMode::Edit: Edit1->setText(body); break;
    }

    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(ImageWarning),
                       static_cast<QWidget*>(ImageStop), static_cast<QWidget*>(ImageQuestion)})
        w->hide();

    QLabel* icon = ImageQuestion;
    switch (messageType) {
        case 1:
        case 3:
            ShowButton(Button2, "Yes", mrYes);
            ShowButton(Button3, "No", mrNo);
            FFocused = Button2;
            icon = messageType == 1 ? ImageQuestion : ImageStop;
            break;
        case 2:
            ShowButton(Button1, "Yes", mrYes);
            ShowButton(Button2, "No", mrNo);
            ShowButton(Button3, "Cancel", mrCancel);
            FFocused = Button1;
            break;
        case 4:
        case 5:
            ShowButton(Button2, "OK", mrOK);
            ShowButton(Button3, "Cancel", mrCancel);
            FFocused = Button2;
            icon = messageType == 4 ? ImageStop : ImageQuestion;
            break;
        case 6:
            ShowButton(Button2, "Save", mrHelp);
            ShowButton(Button3, "Cancel", mrCancel);
            FFocused = Button2;
            break;
        default:  // 0, and any unknown type, is a plain warning with OK
            ShowButton(Button3, "OK", mrOK);
            FFocused = Button3;
            icon = ImageWarning;
            break;
    }
    icon->show();
    for (QPushButton* b : {Button1, Button2, Button3}) b->setDefault(b == FFocused);
    FFocused->setFocus();
}

int TMy::Mess(const QString& title, const QString& body, int messageType) {
    Prepare(title, body, messageType);
    return exec();
}

void TMy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FFocused) FFocused->setFocus(Qt::OtherFocusReason);
}

// The close box and Escape answer Cancel, as a closed modal window does on every platform.
void TMy::reject() { done(mrCancel); }

}  // namespace plandor
