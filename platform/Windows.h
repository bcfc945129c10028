#pragma once
// What the program's windows share: their font, centring on the screen, and the way the
// secondary windows are shown modelessly and come back where they were closed.
#include <QFont>
#include <QPoint>

class QHideEvent;
class QWidget;

namespace platform {

// The Japanese proportional Gothic of the windows, 12-pixel characters unless a control
// asks for its own size.
QFont ProgramFont(int pixelSize = 12, bool bold = false);

// Puts a top-level window in the middle of the primary screen. Before its first showing the
// window manager's frame is not known, so it is the client area that is centred then.
void CentreOnScreen(QWidget* window);

// A window that lives hidden and is shown from a menu: centred the first time, put back
// where it was last closed afterwards, and only raised while it is open.
class ModelessPlacement {
 public:
  void show(QWidget* window);
  // Call from the window's hideEvent: only a real close moves the place to return to, not a
  // minimise, which the system reports as a spontaneous hide.
  void hidden(const QWidget* window, const QHideEvent* event);

 private:
  bool shownBefore_ = false;
  QPoint closedAt_;
};

}  // namespace platform
