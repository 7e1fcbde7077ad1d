#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class GradientPanel;
class QLabel;
class QTimer;

// Short, non-blocking messages in one borderless window: errors with a red header, notices
// with a green one. "<BR>" in the text is a line break. Callers translate their text first.
void ShowError(const QString& text, int position = 0, bool persistent = false);
void ShowInfo(const QString& text, bool stayOnTop = false, int position = 0);

// The message window. It never takes the keyboard focus, so the operator's keys keep going to
// the window he works in.
class TFoMsg : public QWidget {
  Q_OBJECT

 public:
  // Settings of section PROGRAMM, read once when the module starts.
  struct Settings {
    int Fehlermeldezeit = 2000;
    int FehlerAnzeige_X = 0;
    int FehlerAnzeige_Y = 0;
    int FehlerAnzeige_X1 = 0;
    int FehlerAnzeige_X2 = 0;
  };

  explicit TFoMsg(const Settings& settings, QWidget* parent = nullptr);

  // Places the window by the position rules 0, 1 and 2; other values leave it where it is.
  void PlaceWindow(int position);
  // Shows one message: error (picture 0, red) or notice (picture 1, green).
  void ShowMessage(bool error, const QString& text, int position, bool keep);
  // Starts the display timer with the display time.
  void StartDisplayTimer();

  const Settings& settings() const { return m_settings; }

  GradientPanel* Cappanel;
  QLabel* Bild;
  QLabel* MsgLabel;
  QTimer* Timer1;
  QList<QPixmap> ImageList;

  static constexpr int kClientWidth = 739;
  static constexpr int kClientHeight = 171;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Timer1Timer();
  void FitHeight();

  Settings m_settings;
  quint64 m_messageCount = 0;  // messages shown so far; tells a nested message apart
};

// The message window, or nullptr before the first message (or CreateMessageWindow).
TFoMsg* MessageWindow();
// Reads the settings of section PROGRAMM once (start-up, right after the language); a later
// call keeps what was read.
void StartMessageWindowModule();
// The program entry creates the window as its last one (with the settings read at start-up,
// read now when the module was not started).
void CreateMessageWindow();
// Frees the window and forgets the settings (program end); the next message starts anew.
void DestroyMessageWindow();
