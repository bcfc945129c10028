#include "platform/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "platform/Windows.h"

namespace platform {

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

void installJapaneseTranslations(QApplication& app) {
  // The program speaks Japanese whatever the system's language: the context menus of the
  // edits and the buttons of Qt's dialogs too.
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

void prepareApplication(QApplication& app) {
  registerFontSubstitutes();
  QApplication::setFont(ProgramFont());
  installJapaneseTranslations(app);
}

}  // namespace platform
