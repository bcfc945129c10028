#pragma once
// How the windows look on every system: the program's Japanese face for every text (menus
// and Qt's own dialogs included), Qt's own texts in Japanese, centring on the screen, and
// the way the secondary windows come back where they were closed.
#include <QFont>
#include <QPoint>
#include <QRect>

#include "form/Controls.h"

class QApplication;
class QCoreApplication;
class QWidget;

#include "text/Language.h"

namespace app {

// Once per process, before any window is built. Also makes a write past the file-size limit
// fail as one on a full disk does, instead of ending the program.
void prepareApplication(QApplication& app);

// Qt's own texts (dialog buttons, context menus, the command line's help) in the language the
// windows speak; called again whenever that changes. Needs the application to exist.
void showQtInLanguage(text::Language language);

// The face of the windows at a control's size and weight.
QFont ProgramFont(const form::FontSpec& face = {});

// The face of a message's text: the fixed-pitch Gothic, where a full-width character takes a
// whole em. A message quotes what the student typed, and in the window face 「１１．８」 and
// "11.8" look alike.
QFont MessageFont();

// The face of a result too wide for its edit in the window face: narrow enough for the
// longest result, with every character, the decimal point included, standing apart.
QFont NarrowResultFont();

// Puts a top-level window in the middle of the primary screen. Before its first showing the
// window manager's frame is not known, so it is the client area that is centred then.
void CentreOnScreen(QWidget* window);

// Keeps a top-level window whole inside `area` (a screen's free area, in the window's own
// pixels): a sizeable one is made no larger than the area, its frame included, down to its
// least size, and any window is moved inside. While the window manager has not told its frame
// (before the first showing), a title bar's height is kept free for it.
void KeepInside(QWidget* window, const QRect& area);

// A window that lives hidden and is shown from a menu: centred the first time, put back
// where it was last closed afterwards, and only raised while it is open; the first time
// whole on the screen's free area (a large window on a small or magnified screen).
class ModelessPlacement {
 public:
  void show(QWidget* window);
  void closed(const QWidget* window);

 private:
  bool shownBefore_ = false;
  QPoint closedAt_;
};

}  // namespace app
