#pragma once

#include <QDialog>
#include <QString>

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small modal dialogs. Texts are HTML; "<BR>" breaks a line. Callers translate the text first.
bool InputString(const QString& prompt, QString& value);
bool AskYesNo(const QString& text);
void ShowNotice(const QString& text);

// The input dialog that is showing, or nullptr. The message window keeps it in front.
QWidget* ActiveInputDialog();

// The one window class of the three dialogs. Created and freed by each call.
class TFoEingabe : public QDialog {
  Q_OBJECT

 public:
  explicit TFoEingabe(QWidget* parent = nullptr);
  ~TFoEingabe() override;

  // Shows the dialog modally until it is closed; its result. Unlike QDialog::exec, an error
  // raised inside the modal loop leaves the window in a state in which it can be freed.
  int ShowModal();

  QLabel* Label1;
  QLineEdit* StrEdit;
  QPushButton* ESCBtn;
  QPushButton* OKBtn;

  static constexpr int kMinClientWidth = 476;
  static constexpr int kMinClientHeight = 120;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void FormClose();
  // Enter presses the default button, Esc the cancel button; true when the key was one of them.
  bool StrEditKeyDown(int key);
  void SizeLabel(int maxWidth);

  bool m_firstActivation = true;
  QEventLoop* m_loop = nullptr;
};
