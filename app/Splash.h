#pragma once
// The borderless window shown while the main window is being built: the program's picture
// on a panel, centred on the screen.
#include <QWidget>

class QFont;
class QFrame;
class QLabel;
class QPixmap;

// The 300 x 340 picture the splash window and the About box share.
QPixmap SplashPicture();

// The font of the program's windows: the Japanese proportional Gothic, 12-pixel characters
// unless a label asks for its own size.
QFont ProgramFont(int pixelSize = 12, bool bold = false);

// Puts a top-level window in the middle of the primary screen. Before its first showing the
// window manager's frame is not known, so it is the client area that is centred then.
void CentreOnScreen(QWidget* window);

class TSplashForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSplashForm(QWidget* owner = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
};
