#include "ui/TMy.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "app/Messenger.h"

namespace plandor {

namespace {
// The smallest client area; a longer title or body makes the window taller, never clipped.
constexpr int kWidth = 393;
constexpr int kHeight = 142;
constexpr int kButtonW = 80;
constexpr int kButtonH = 22;
constexpr int kIcon = 50;
constexpr int kTextWidth = kWidth - 80;   // the title and body column beside the icon
constexpr int kMaxMemoHeight = 320;       // beyond it the memo scrolls

QLabel* MakeIcon(QWidget* parent, QStyle::StandardPixmap which) {
    auto* label = new QLabel(parent);
    label->setFixedSize(kIcon, kIcon);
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
    setModal(true);

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName("TitleLabel");
    QFont titleFont = TitleLabel->font();
    titleFont.setPointSize(16);
    TitleLabel->setFont(titleFont);
    TitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    TitleLabel->setWordWrap(true);
    TitleLabel->setTextFormat(Qt::PlainText);
    TitleLabel->setMinimumWidth(kWidth - 16);

    BodyLabel = new QLabel(this);
    BodyLabel->setObjectName("BodyLabel");
    BodyLabel->setWordWrap(true);
    BodyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BodyLabel->setTextFormat(Qt::PlainText);
    BodyLabel->setMinimumWidth(kTextWidth);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFixedWidth(kTextWidth);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setFixedWidth(kTextWidth);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    QPushButton** buttons[] = {&Button1, &Button2, &Button3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("Button%1").arg(i + 1));
        b->setMinimumSize(kButtonW, kButtonH);
        b->setAutoDefault(false);
        buttonRow->addWidget(b);
        *buttons[i] = b;
    }

    ImageWarning = MakeIcon(this, QStyle::SP_MessageBoxWarning);
    ImageWarning->setObjectName("ImageWarning");
    ImageStop = MakeIcon(this, QStyle::SP_MessageBoxCritical);
    ImageStop->setObjectName("ImageStop");
    ImageQuestion = MakeIcon(this, QStyle::SP_MessageBoxQuestion);
    ImageQuestion->setObjectName("ImageQuestion");

    // Title across the top; the icon and the body side by side; the buttons along the bottom,
    // right-aligned. The window takes the size its contents need, at least the designed one.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(TitleLabel, 0, 0, 1, 2);
    for (QLabel* icon : {ImageWarning, ImageStop, ImageQuestion}) grid->addWidget(icon, 1, 0, Qt::AlignTop | Qt::AlignHCenter);
    for (QWidget* body : {static_cast<QWidget*>(BodyLabel), static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Edit1)})
        grid->addWidget(body, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowMinimumHeight(0, 30);
    grid->setRowMinimumHeight(1, kHeight - 38 - kButtonH - 16);  // the designed body's height
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);  // the icon's column keeps the icon's width
    grid->addLayout(buttonRow, 2, 0, 1, 2);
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

    // Only the body control of the mode shows, and none for an empty body: no empty box.
    const bool hasBody = !body.isEmpty();
    Memo1->setVisible(FBodyMode == BodyMode::Memo && hasBody);
    BodyLabel->setVisible(FBodyMode == BodyMode::Label && hasBody);
    Edit1->setVisible(FBodyMode == BodyMode::Edit && hasBody);
    switch (FBodyMode) {
        case BodyMode::Memo: Memo1->setPlainText(body); break;
        case BodyMode::Label: BodyLabel->setText(body); break;
        case BodyMode::Edit: Edit1->setText(body); break;
    }
    FitMemoToText();
    FitWindowToContents();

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
        case 7:
            ShowButton(Button1, "Save", mrYes);
            ShowButton(Button2, "Discard", mrNo);
            ShowButton(Button3, "Cancel", mrCancel);
            FFocused = Button1;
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

// The memo is as tall as its wrapped text (at least the designed body's height, at most
// kMaxMemoHeight, beyond which it scrolls), so the whole body shows without a scroll bar.
void TMy::FitMemoToText() {
    const int frame = 2 * Memo1->frameWidth();
    const int margin = 2 * static_cast<int>(Memo1->document()->documentMargin());
    const int textWidth = kTextWidth - frame - margin - Memo1->verticalScrollBar()->sizeHint().width();
    const QRect text = Memo1->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000),
                                                         Qt::TextWordWrap, Memo1->toPlainText());
    const int designed = kHeight - 38 - kButtonH - 16;
    Memo1->setFixedHeight(std::clamp(text.height() + frame + margin + 4, designed, kMaxMemoHeight));
}

// The window is fixed at the size its contents need, never below the designed 393 x 142: the
// wrapped title and body decide the height for the width.
void TMy::FitWindowToContents() {
    QLayout* grid = layout();
    grid->invalidate();
    grid->activate();
    const int width = std::max(kWidth, grid->totalSizeHint().width());
    const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalSizeHint().height();
    setFixedSize(width, std::max(kHeight, height));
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
