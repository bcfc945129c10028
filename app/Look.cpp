#include "app/Look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QMargins>
#include <QStringList>
#include <QStyle>
#include <QTranslator>
#include <QWidget>
#include <signal.h>

#include <algorithm>

#include "form/TextFit.h"

namespace app {

namespace {

// The windows name the Japanese system face of the old platform. Mona carries that face's
// metrics (a 12-pixel line, half-width digits of 6 pixels, narrow spaces), so that the
// captions, the padded help texts and the report lines fill the layout as they were drawn
// for it; the IPA faces stand in where it is missing.
void registerFontSubstitutes() {
  const QStringList substitutes{QStringLiteral("Mona"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("IPAGothic")};
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), substitutes);
  QFont::insertSubstitutions(QStringLiteral("MS PGothic"), substitutes);
  // Its fixed-pitch sibling, for the messages. Mona has none, and the proportional faces draw
  // full-width digits as narrow as ASCII ones.
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
}

// One-bit glyphs on whole pixels, as every text of the windows is drawn.
QFont crisp(QFont font, int pixelSize) {
  font.setPixelSize(pixelSize);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which by default ends the
// process before the write can fail. Caught and let pass, the write fails with EFBIG as one
// on a full disk fails with ENOSPC, and the save that checks it keeps the old file and says
// so. A handler rather than SIG_IGN: a handler is reset in a program this one starts, an
// ignored signal would be passed on to it.
void letWritesPastTheFileSizeLimitFail() {
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace

void showQtInLanguage(text::Language language) {
  // Qt's own texts (the edits' context menus, the buttons of its dialogs) speak the windows'
  // language, whatever the system's: Japanese from Qt's translations, English as Qt is written.
  static QTranslator* japanese = nullptr;
  static bool installed = false;
  const bool wanted = language == text::Language::Japanese;
  if (wanted == installed) return;
  if (!japanese) {
    japanese = new QTranslator(QCoreApplication::instance());
    if (!japanese->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      return;  // not installed on this machine: Qt's English stays
  }
  if (wanted) {
    QCoreApplication::installTranslator(japanese);
  } else {
    QCoreApplication::removeTranslator(japanese);
  }
  installed = wanted;
}

void prepareApplication(QApplication& /*app*/) {
  letWritesPastTheFileSizeLimitFail();
  registerFontSubstitutes();
  QApplication::setFont(ProgramFont());
  showQtInLanguage(text::language());
}

QFont ProgramFont(const form::FontSpec& face) {
  // Whole-pixel advances, as the old platform measured text: the padded texts and the
  // layout's widths were counted in whole pixels, and the same text then measures the same
  // on every screen. Crisp one-bit glyphs, as the old platform drew this face: smoothed at 12
  // pixels, the decimal point of a result smears into something that reads as a comma.
  QFont font = crisp(QFont(QStringLiteral("ＭＳ Ｐゴシック")), face.pixelSize);
  font.setBold(face.bold);
  font.setItalic(face.italic);
  return font;
}

QFont MessageFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setStyleHint(QFont::TypeWriter);
  return crisp(font, form::FontSpec{}.pixelSize);
}

QFont NarrowResultFont() {
  // DejaVu Sans at 8 pixels: digits and the exponent letter of 5 pixels, the point and the
  // minus of 3, each with a blank column before the next, so that the longest result (21
  // characters, "2.79750022174024E-281") takes 101 of the 107 pixels an edit has. The page
  // uses the same face at the same size (web/skin.js, NARROW_FACE).
  return crisp(QFont(QStringLiteral("DejaVu Sans")), form::NarrowResultPixels);
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

void KeepInside(QWidget* window, const QRect& area) {
  // The frame's margins as the window manager told them; until it has (Qt may learn them only
  // long after the first showing), a title bar's room above the client, where Qt then puts
  // the position it is given.
  const QRect whole = window->frameGeometry(), client = window->geometry();
  QMargins frame(client.left() - whole.left(), client.top() - whole.top(), whole.right() - client.right(),
                 whole.bottom() - client.bottom());
  const bool told = !frame.isNull();
  if (!told) frame.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
  const QSize margins(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QSize size = window->size().boundedTo(area.size() - margins).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  // Where the client goes: inside, or at the area's top left where it cannot be.
  const int x = std::max(area.left() + frame.left(),
                         std::min(client.x(), area.left() + area.width() - frame.right() - size.width()));
  const int y = std::max(area.top() + frame.top(),
                         std::min(client.y(), area.top() + area.height() - frame.bottom() - size.height()));
  const QPoint to = told ? QPoint(x - frame.left(), y - frame.top()) : QPoint(x, y);
  if (to != window->pos()) window->move(to);
}

void ModelessPlacement::show(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const auto keepOnScreen = [&] {
    if (screen) KeepInside(window, screen->availableGeometry());
  };
  if (!window->isVisible()) {
    if (shownBefore_) {
      // Where the student left it, even partly off the screen.
      window->move(closedAt_);
      window->show();
    } else {
      CentreOnScreen(window);
      keepOnScreen();
      window->show();
      // Now that the frame may be known, centre the whole window rather than its client.
      CentreOnScreen(window);
      keepOnScreen();
      shownBefore_ = true;
    }
  }
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

void ModelessPlacement::closed(const QWidget* window) { closedAt_ = window->pos(); }

}  // namespace app
