// The floor for the start-up and memory figures: an empty Qt Widgets window, built and
// linked like the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("empty"));
  window.resize(778, 530);
  window.show();
  return application.exec();
}
