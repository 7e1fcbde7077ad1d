#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KT 480"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral(KT480_PRODUCT_NAME));
  window.show();
  return app.exec();
}
