#include "platform/Windows.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QWidget>

namespace platform {

QFont ProgramFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  // Whole-pixel advances, as the old platform measured text: the padded texts and the
  // layout's widths were counted in whole pixels, and the same text then measures the same
  // on every screen.
  font.setHintingPreference(QFont::PreferFullHinting);
  // Crisp one-bit glyphs, as the old platform drew this face: smoothed at 12 pixels, the
  // decimal point of a result smears into something that reads as a comma.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

void ModelessPlacement::show(QWidget* window) {
  if (!window->isVisible()) {
    if (shownBefore_) {
      window->move(closedAt_);
      window->show();
    } else {
      CentreOnScreen(window);
      window->show();
      // Now that the frame may be known, centre the whole window rather than its client.
      CentreOnScreen(window);
      shownBefore_ = true;
    }
  }
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

void ModelessPlacement::hidden(const QWidget* window, const QHideEvent* event) {
  if (!event->spontaneous()) closedAt_ = window->pos();
}

}  // namespace platform
