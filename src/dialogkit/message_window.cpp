/*
 * Shows short error and notice messages in one shared borderless window that never takes the
 * focus. ShowError and ShowInfo go through showKind, which drops messages once the program is
 * ending and creates the window on first use, with settings read once from section PROGRAMM. The
 * window pointer and the settings live in function-local statics, and DestroyMessageWindow clears
 * both. ShowMessage fills the header, picture and text, grows the height to fit the text, places
 * and shows the window, and logs the text. Then a timer hides the window unless the message is to
 * stay, and a click outside the text and picture hides it at once.
 */
#include "dialogkit/message_window.h"

#include "base/text_utils.h"
#include "dialogkit/gradient_panel.h"
#include "dialogkit/input_dialogs.h"
#include "dialogkit/message_pictures.h"
#include "dialogkit/translator.h"
#include "framelib/config_store.h"
#include "framelib/environment.h"
#include "framelib/log_file.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int kHeaderHeight = 26;
constexpr int kPictureWidth = 106;
constexpr int kLabelMargin = 8;

// The QPointer turns null when the window is deleted, so ensureWindow creates a new one instead of
// using a dangling pointer.
QPointer<TFoMsg>& messageWindow() {
  static QPointer<TFoMsg> window;
  return window;
}

// Empty until StartMessageWindowModule, and emptied again by DestroyMessageWindow so that the next
// window reads the file anew.
std::optional<TFoMsg::Settings>& moduleSettings() {
  static std::optional<TFoMsg::Settings> settings;
  return settings;
}

// The display time is in milliseconds (2000 = 2 s). A position of 0 means "not set" for
// PlaceWindow.
TFoMsg::Settings readSettings() {
  const QString section = QStringLiteral("PROGRAMM");
  TFoMsg::Settings s;
  s.Fehlermeldezeit = IniReadInteger(section, QStringLiteral("Fehlermeldezeit"), 2000);
  s.FehlerAnzeige_X = IniReadInteger(section, QStringLiteral("FehlerAnzeige_X"), 0);
  s.FehlerAnzeige_Y = IniReadInteger(section, QStringLiteral("FehlerAnzeige_Y"), 0);
  s.FehlerAnzeige_X1 = IniReadInteger(section, QStringLiteral("FehlerAnzeige_X1"), 0);
  s.FehlerAnzeige_X2 = IniReadInteger(section, QStringLiteral("FehlerAnzeige_X2"), 0);
  return s;
}

QFont fontOf(const QStringList& families, int pixelSize, bool bold) {
  QFont font;
  // Arial and its rounded variant are Windows fonts; Liberation Sans has Arial's metrics.
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The header title stands letter-spaced (" F e h l e r "). Both spellings share one
// translation key, so a translation written plainly ("Error") is spread out here.
QString headerTitle(const QString& spacedGerman) {
  // E.g. "Error" has no inner blank after trimming, so it becomes " E r r o r ". A translation
  // that already holds a blank, such as the German key itself, is returned unchanged.
  const QString title = Translate(spacedGerman);
  if (title.trimmed().contains(QLatin1Char(' '))) {
    return title;
  }
  // It starts with a blank and each letter adds one after it, so the result is framed by blanks
  // like the key.
  QString spaced(QLatin1Char(' '));
  for (const QChar ch : title.trimmed()) {
    spaced += ch;
    spaced += QLatin1Char(' ');
  }
  return spaced;
}

TFoMsg* ensureWindow() {
  if (messageWindow().isNull()) {
    CreateMessageWindow();
  }
  return messageWindow();
}

void showKind(bool error, const QString& text, int position, bool keep) {
  // A message asked for during program end is dropped, and no window is created for it.
  if (Env().ProgramEnding) {
    return;
  }
  if (TFoMsg* window = ensureWindow()) {
    window->ShowMessage(error, text, position, keep);
  }
}

}  // namespace

TFoMsg::TFoMsg(const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      Cappanel(new GradientPanel(this)),
      Bild(new QLabel(this)),
      MsgLabel(new QLabel(this)),
      Timer1(new QTimer(this)),
      m_settings(settings) {
  setObjectName(QStringLiteral("FoMsg"));
  setWindowTitle(QStringLiteral("Meldung"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  Cappanel->setObjectName(QStringLiteral("Cappanel"));
  Cappanel->setFixedHeight(kHeaderHeight);
  Cappanel->setFont(fontOf(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
      19, true));

  // ShowMessage picks by index, so the order matters: 0 is the error sign, 1 the notice sign.
  ImageList = {ErrorPicture(), NoticePicture()};
  Bild->setObjectName(QStringLiteral("Bild"));
  Bild->setFixedWidth(kPictureWidth);
  Bild->setAlignment(Qt::AlignCenter);
  // Clicks on the picture and the text are swallowed in eventFilter. Without the filter they would
  // reach the window's mousePressEvent and hide it.
  Bild->installEventFilter(this);

  MsgLabel->setObjectName(QStringLiteral("MsgLabel"));
  MsgLabel->setTextFormat(Qt::PlainText);
  MsgLabel->setAlignment(Qt::AlignCenter);
  MsgLabel->setWordWrap(true);
  MsgLabel->setContentsMargins(0, kLabelMargin, kLabelMargin, kLabelMargin);
  MsgLabel->setFont(fontOf({QStringLiteral("Arial Rounded MT Bold"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                           24, true));
  MsgLabel->installEventFilter(this);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(Bild);
  body->addWidget(MsgLabel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Cappanel);
  layout->addLayout(body, 1);
  // This is the designed size; FitHeight only ever makes the height larger.
  resize(kClientWidth, kClientHeight);

  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, &TFoMsg::Timer1Timer);

  RegisterTranslatedWindow(this);
  PlaceWindow(0);
}

void TFoMsg::PlaceWindow(int position) {
  QPoint pos = this->pos();
  switch (position) {
    case 0:
      // Rule 0 uses the configured X and Y; a zero coordinate keeps the current one. Only when
      // both are zero is the window centred on the primary screen, e.g. 1920 x 1080 and 739 x 171
      // gives (591, 455).
      if (m_settings.FehlerAnzeige_X != 0 || m_settings.FehlerAnzeige_Y != 0) {
        if (m_settings.FehlerAnzeige_X != 0) {
          pos.setX(m_settings.FehlerAnzeige_X);
        }
        if (m_settings.FehlerAnzeige_Y != 0) {
          pos.setY(m_settings.FehlerAnzeige_Y);
        }
      } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        pos = QPoint(area.x() + area.width() / 2 - width() / 2,
                     area.y() + area.height() / 2 - height() / 2);
      }
      break;
    case 1:
      // Rules 1 and 2 set only X, even to 0, and leave Y where it is.
      pos.setX(m_settings.FehlerAnzeige_X1);
      break;
    case 2:
      pos.setX(m_settings.FehlerAnzeige_X2);
      break;
    default:
      return;
  }
  move(pos);
}

void TFoMsg::FitHeight() {
  // A long text makes the window taller rather than being cut; never shorter than designed.
  const int textWidth = kClientWidth - kPictureWidth;
  // E.g. if the label needs 200 pixels at 739 - 106 = 633 wide, then needed = 26 + 200 + 16 = 242.
  // That is capped at the available screen height, and the final max keeps at least 171.
  int needed = kHeaderHeight + MsgLabel->heightForWidth(textWidth) + 2 * kLabelMargin;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    needed = std::min(needed, screen->availableGeometry().height());
  }
  resize(kClientWidth, std::max(kClientHeight, needed));
}

void TFoMsg::ShowMessage(bool error, const QString& text, int position, bool keep) {
  QPointer<TFoMsg> self(this);
  // The number of this message. It is compared after processEvents to find out whether a nested
  // message came in meanwhile.
  const quint64 message = ++m_messageCount;
  // Stops an earlier message's timer so that it cannot hide this message early.
  Timer1->stop();

  Bild->setPixmap(ImageList.at(error ? 0 : 1));
  if (error) {
    Cappanel->setGradient(QColor(255, 128, 128), QColor(255, 0, 0));
    Cappanel->setTitleColor(Qt::white);
    Cappanel->setTitle(headerTitle(QStringLiteral(" F e h l e r ")));
  } else {
    Cappanel->setGradient(QColor(0, 255, 128), QColor(0, 255, 0));
    Cappanel->setTitleColor(Qt::black);
    Cappanel->setTitle(headerTitle(QStringLiteral(" H i n w e i s ")));
  }
  // "<BR>" is shown as a line break here, and is written to the log as CR LF below.
  MsgLabel->setText(ReplaceAllText(text, QStringLiteral("<BR>"), QStringLiteral("\n")));
  QPalette colours = MsgLabel->palette();
  colours.setColor(QPalette::WindowText, error ? Qt::red : Qt::black);
  MsgLabel->setPalette(colours);
  FitHeight();
  PlaceWindow(position);
  MsgLabel->repaint();

  // An error is shown in every case; a notice calls show() only when the window is hidden.
  if (error) {
    setVisible(true);
  } else if (isHidden()) {
    show();
  }
  raise();
  if (error) {
    // Painted before the caller goes on (it may block for a while).
    QCoreApplication::processEvents();
    // processEvents can run handlers that delete the window, so nothing is touched after that
    // without checking the QPointer.
    if (self.isNull()) {
      return;
    }
  }
  // Keeps an open input dialog above the message window so the operator can still reach it.
  if (QWidget* dialog = ActiveInputDialog()) {
    dialog->raise();
  }

  WriteLog(error ? QStringLiteral("ErrInfo") : QStringLiteral("Info"),
           ReplaceAllText(text, QStringLiteral("<BR>"), QStringLiteral("\r\n")));
  QCoreApplication::processEvents();
  // A message shown by a handler that ran meanwhile has replaced this one and decided about
  // the display time; a persistent error must not be closed by the timer of a notice.
  if (self.isNull() || message != m_messageCount) {
    return;
  }

  // An error with keep stays until it is clicked or replaced; a notice with keep gets the
  // stay-on-top flag. Setting a window flag hides a visible widget, so it is shown and raised
  // again.
  if (error) {
    if (!keep) {
      StartDisplayTimer();
    }
  } else if (keep) {
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      setWindowFlag(Qt::WindowStaysOnTopHint, true);
      show();
      raise();
    }
  } else {
    StartDisplayTimer();
  }
}

void TFoMsg::StartDisplayTimer() {
  // The interval is in milliseconds, from Fehlermeldezeit.
  Timer1->setInterval(m_settings.Fehlermeldezeit);
  Timer1->start();
}

void TFoMsg::Timer1Timer() {
  // The timer stops itself, so it fires only once for each message; at program end the window is
  // closed rather than hidden.
  Timer1->stop();
  if (Env().ProgramEnding) {
    close();
  } else if (isVisible()) {
    hide();
  }
}

void TFoMsg::mousePressEvent(QMouseEvent* event) {
  // A click on the header or the free area hides the window at once. A timer still running then
  // finds the window hidden and does nothing.
  hide();
  event->accept();
}

bool TFoMsg::eventFilter(QObject* watched, QEvent* event) {
  // The text and the picture keep their clicks; the rest of the window hides on a click.
  if ((watched == MsgLabel || watched == Bild) && event->type() == QEvent::MouseButtonPress) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Stops the timer so that no timeout arrives for a closed window.
void TFoMsg::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  QWidget::closeEvent(event);
}

void ShowError(const QString& text, int position, bool persistent) {
  showKind(true, text, position, persistent);
}

// ShowInfo's keep flag is stayOnTop, and its parameter order differs from ShowError's.
void ShowInfo(const QString& text, bool stayOnTop, int position) {
  showKind(false, text, position, stayOnTop);
}

TFoMsg* MessageWindow() {
  return messageWindow();
}

void StartMessageWindowModule() {
  // Only the first call reads the file.
  if (!moduleSettings()) {
    moduleSettings() = readSettings();
  }
}

void CreateMessageWindow() {
  if (messageWindow().isNull()) {
    StartMessageWindowModule();
    // Created without a parent; the module owns it until DestroyMessageWindow.
    messageWindow() = new TFoMsg(*moduleSettings());
  }
}

void DestroyMessageWindow() {
  // With no window this deletes nullptr, which does nothing.
  delete messageWindow().data();
  messageWindow() = nullptr;
  moduleSettings().reset();
}
