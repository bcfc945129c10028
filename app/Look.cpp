#include "app/Look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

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
}

}  // namespace

void installJapaneseTranslations(QCoreApplication& app) {
  // The program speaks Japanese whatever the system's language: the context menus of the
  // edits and the buttons of Qt's dialogs too.
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

void prepareApplication(QApplication& app) {
  registerFontSubstitutes();
  QApplication::setFont(ProgramFont());
  installJapaneseTranslations(app);
}

QFont ProgramFont(const form::FontSpec& face) {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(face.pixelSize);
  font.setBold(face.bold);
  font.setItalic(face.italic);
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

void ModelessPlacement::closed(const QWidget* window) { closedAt_ = window->pos(); }

}  // namespace app
