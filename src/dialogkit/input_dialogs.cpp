/*
 * Runs three modal dialogs (text input, yes/no question, notice) through one window class. Each
 * public call goes through runDialog, which creates a fresh TFoEingabe, sets its translated
 * captions, turns CRLF into <BR> for the rich-text label, logs the text and calls ShowModal.
 * ShowModal spins its own QEventLoop, and hideEvent quits that loop. On the first show,
 * FormActivate fits the label, field and window to the text and centres them. While the window is
 * shown, a static QPointer records it for ActiveInputDialog.
 */
#include "dialogkit/input_dialogs.h"

#include "base/text_utils.h"
#include "dialogkit/translator.h"
#include "framelib/log_file.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Design positions in pixels. With the button width below, the minimum client width that
// FormActivate enforces is 213 + 2 * 119 + 30 = 481.
constexpr int kLabelLeft = 11;
constexpr int kLabelTop = 10;
constexpr int kButtonWidth = 119;
constexpr int kButtonHeight = 35;
constexpr int kButtonGap = 8;
constexpr int kRightMargin = 13;
constexpr int kBottomMargin = 10;
constexpr int kDesignEscLeft = 213;

// The QPointer turns null by itself when the dialog is destroyed, so ActiveInputDialog never
// returns a freed window.
QPointer<TFoEingabe>& activeDialog() {
  static QPointer<TFoEingabe> dialog;
  return dialog;
}

enum class Kind { Input, Question, Notice };

QRect screenArea(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool isEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Shows one dialog and returns its modal result; the window is freed on every path.
int runDialog(Kind kind, const QString& text, QString* value) {
  // Input and question dialogs handle pending events first; a notice is shown without doing so.
  if (kind != Kind::Notice) {
    QCoreApplication::processEvents();
  }
  auto dialog = std::make_unique<TFoEingabe>();
  switch (kind) {
    case Kind::Input:
      dialog->setWindowTitle(Translate(QStringLiteral("Eingabe")));
      dialog->ESCBtn->setText(Translate(QStringLiteral("ESC")));
      dialog->OKBtn->setText(Translate(QStringLiteral("OK")));
      break;
    case Kind::Question:
      dialog->setWindowTitle(Translate(QStringLiteral("Frage")));
      dialog->ESCBtn->setText(Translate(QStringLiteral("&Nein")));
      dialog->OKBtn->setText(Translate(QStringLiteral("&Ja")));
      break;
    case Kind::Notice:
      dialog->setWindowTitle(Translate(QStringLiteral("Hinweis")));
      dialog->OKBtn->setText(Translate(QStringLiteral("&Weiter")));
      dialog->ESCBtn->hide();
      break;
  }
  // Only OK is the default button, and StrEditKeyDown clicks it on Enter only while it is.
  dialog->OKBtn->setDefault(true);
  dialog->ESCBtn->setDefault(false);

  QString html = ReplaceAllText(text, QStringLiteral("\r\n"), QStringLiteral("<BR>"));
  if (kind == Kind::Input) {
    html = html.trimmed();
    dialog->StrEdit->setText(*value);
    dialog->StrEdit->show();
    dialog->StrEdit->setFocus();
  } else {
    dialog->OKBtn->setFocus();
  }
  dialog->Label1->setText(html);

  WriteLog(QStringLiteral("DLG"), dialog->windowTitle() + QLatin1Char(' ') + html);
  int result = QDialog::Rejected;
  try {
    result = dialog->ShowModal();
    // The caller's value changes only when an input dialog is accepted; a cancel or an error
    // leaves it as it was.
    if (kind == Kind::Input && result == QDialog::Accepted) {
      *value = dialog->StrEdit->text();
    }
  } catch (const std::exception& e) {
    // The window goes in any case; the caller sees a cancelled dialog.
    qWarning().noquote() << "Dialog ended by an error:" << e.what();
    result = QDialog::Rejected;
  } catch (...) {
    qWarning().noquote() << "Dialog ended by an error";
    result = QDialog::Rejected;
  }
  // Pending events are handled once more while the window still exists, before the unique_ptr
  // frees it.
  QCoreApplication::processEvents();
  return result;
}

}  // namespace

TFoEingabe::TFoEingabe(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)),
      StrEdit(new QLineEdit(this)),
      ESCBtn(new QPushButton(QStringLiteral("Abbruch"), this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("FoEingabe"));
  QFont font;
  font.setFamilies(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(16);
  setFont(font);
  setMinimumSize(kMinClientWidth, kMinClientHeight);
  // resize respects the minimum size set just before, so the window starts 476 wide; FormActivate
  // sets the real size on the first show.
  resize(472, 154);

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::RichText);
  Label1->move(kLabelLeft, kLabelTop);

  StrEdit->setObjectName(QStringLiteral("StrEdit"));
  // FormActivate takes the wider of this width of 454 and the label's width as the field width.
  StrEdit->setGeometry(6, 51, 454, 26);
  // The filter lets Enter and Esc typed in the field reach StrEditKeyDown before the line edit
  // handles them.
  StrEdit->installEventFilter(this);
  StrEdit->hide();

  const auto setUpButton = [this](QPushButton* button, const QString& name, const QString& hint,
                                  QStyle::StandardPixmap glyph, int left) {
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(glyph));
    // The glyph stands right of the caption.
    button->setLayoutDirection(Qt::RightToLeft);
    button->setCursor(Qt::PointingHandCursor);
    // With auto-default off, a button that gets focus does not become the default, so Enter keeps
    // meaning OK.
    button->setAutoDefault(false);
    button->setGeometry(left, 113, kButtonWidth, kButtonHeight);
  };
  setUpButton(ESCBtn, QStringLiteral("ESCBtn"), Translate(QStringLiteral("abbrechen")),
              QStyle::SP_DialogCancelButton, kDesignEscLeft);
  setUpButton(OKBtn, QStringLiteral("OKBtn"), Translate(QStringLiteral("Daten übernehmen")),
              QStyle::SP_DialogOkButton, 340);
  connect(ESCBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TFoEingabe::~TFoEingabe() {
  FormClose();
}

void TFoEingabe::SizeLabel(int maxWidth) {
  Label1->setWordWrap(false);
  Label1->adjustSize();
  if (Label1->width() > maxWidth) {
    // Wider than the screen allows: wrap rather than cut.
    Label1->setWordWrap(true);
    Label1->resize(maxWidth, Label1->heightForWidth(maxWidth));
  }
}

void TFoEingabe::FormActivate() {
  activeDialog() = this;
  const QRect area = screenArea(this);
  const int frameWidth = frameGeometry().width() - geometry().width();
  // A long line wraps at two thirds of the screen rather than spanning all of it.
  SizeLabel(std::max(kMinClientWidth, std::min(area.width() - frameWidth, area.width() * 2 / 3)) -
            2 * kLabelLeft);
  const int labelWidth = Label1->width();
  const int labelBottom = Label1->y() + Label1->height();

  // isHidden reports only an explicit hide, so only the input kind counts here, because runDialog
  // shows its field.
  const bool withField = !StrEdit->isHidden();
  int clientWidth = 0;
  int clientHeight = 0;
  if (withField) {
    clientWidth = std::max(StrEdit->width(), labelWidth) + 2 * kLabelLeft;
    // Example: a label bottom at 30 puts the field at 46 and the client height at 46 + 26 + 100 =
    // 172. The 100 pixels leave room for the buttons.
    const int fieldTop = labelBottom + 16;
    StrEdit->setGeometry(kLabelLeft, fieldTop, clientWidth - 2 * kLabelLeft, StrEdit->height());
    clientHeight = fieldTop + StrEdit->height() + 100;
  } else {
    clientWidth = labelWidth + 2 * kLabelLeft;
    clientHeight = labelBottom + 60;
  }
  clientWidth = std::max({clientWidth, kDesignEscLeft + 2 * kButtonWidth + 30, kMinClientWidth});
  clientHeight = std::max(clientHeight, kMinClientHeight);

  // The buttons sit at the lower right, below the text and the field.
  const int buttonTop = clientHeight - kBottomMargin - kButtonHeight;
  const int okLeft = clientWidth - kRightMargin - kButtonWidth;
  OKBtn->move(okLeft, buttonTop);
  ESCBtn->move(okLeft - kButtonGap - kButtonWidth, buttonTop);
  resize(clientWidth, clientHeight);

  // Centred on the screen, then moved back onto it where it passes an edge.
  const QSize frame = frameGeometry().size();
  QPoint pos(area.x() + (area.width() - frame.width()) / 2,
             area.y() + (area.height() - frame.height()) / 2);
  pos.setX(std::max(pos.x(), area.left()));
  pos.setY(std::max(pos.y(), area.top()));
  if (pos.x() + frame.width() > area.right() + 1) {
    pos.setX(area.right() + 1 - frame.width());
  }
  if (pos.y() + frame.height() > area.bottom() + 1) {
    pos.setY(area.bottom() + 1 - frame.height());
  }
  move(pos);
  update();
  raise();
  activateWindow();
}

void TFoEingabe::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show sizes and places the window; later shows keep its geometry.
  if (m_firstActivation) {
    m_firstActivation = false;
    FormActivate();
  }
}

void TFoEingabe::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // A repaint of the window selects the field's whole text. Repaints caused by the field
  // alone (typing, cursor) do not count, or typing would overwrite what was just typed.
  const bool fieldOnly = StrEdit->geometry().contains(event->rect());
  if (!StrEdit->isHidden() && !fieldOnly && StrEdit->selectedText() != StrEdit->text()) {
    StrEdit->selectAll();
  }
}

int TFoEingabe::ShowModal() {
  // Starting from Rejected makes every end other than accept report a cancel.
  setResult(QDialog::Rejected);
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  m_loop = &loop;
  // Cleared on every way out, an error included, so nothing refers to the ended loop.
  const std::unique_ptr<TFoEingabe, void (*)(TFoEingabe*)> clearLoop(
      this, [](TFoEingabe* dialog) { dialog->m_loop = nullptr; });
  show();
  // If show() did not make the window visible, no hideEvent would quit the loop, so the loop is
  // not entered.
  if (isVisible()) {
    loop.exec(QEventLoop::DialogExec);
  }
  return result();
}

void TFoEingabe::hideEvent(QHideEvent* event) {
  // accept() and reject() hide the dialog, which lands here and ends ShowModal's loop.
  if (m_loop != nullptr) {
    m_loop->quit();
  }
  FormClose();
  QDialog::hideEvent(event);
}

void TFoEingabe::FormClose() {
  if (activeDialog() == this) {
    activeDialog() = nullptr;
  }
}

bool TFoEingabe::StrEditKeyDown(int key) {
  // Enter is consumed even when OK is not clicked, so the key goes no further.
  if (isEnter(key)) {
    if (OKBtn->isDefault() && OKBtn->isVisible()) {
      OKBtn->click();
    }
    return true;
  }
  if (key == Qt::Key_Escape) {
    if (ESCBtn->isVisible()) {
      ESCBtn->click();
    } else {
      reject();
    }
    return true;
  }
  return false;
}

void TFoEingabe::keyPressEvent(QKeyEvent* event) {
  // Only keys without modifiers, or keys from the keypad, are handled here; combinations such as
  // Ctrl+Enter go to QDialog.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (StrEditKeyDown(event->key())) {
      event->accept();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

bool TFoEingabe::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StrEdit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) &&
        StrEditKeyDown(key->key())) {
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool InputString(const QString& prompt, QString& value) {
  // True only when OK closed the dialog, and value then holds the field's text.
  return runDialog(Kind::Input, prompt, &value) == QDialog::Accepted;
}

bool AskYesNo(const QString& text) {
  // Ja accepts. Nein, Esc, the close button or an error give false.
  return runDialog(Kind::Question, text, nullptr) == QDialog::Accepted;
}

void ShowNotice(const QString& text) {
  runDialog(Kind::Notice, text, nullptr);
}

QWidget* ActiveInputDialog() {
  return activeDialog();
}
