#pragma once
// The borderless window shown while the main window is being built: the program's picture
// on a panel, centred on the screen.
#include <QWidget>

class QFrame;
class QLabel;
class QPixmap;

// The 300 x 340 picture the splash window and the About box share.
QPixmap SplashPicture();

class TSplashForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSplashForm(QWidget* owner = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
};
