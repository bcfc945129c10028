/*
 * Keeps the window size and the language in one per-user settings store, and turns the size into
 * the scale variable Qt reads. Each load or store opens its own settings object through
 * userSettings(), so nothing is cached here. At start-up the stored percentage passes through
 * scaleFactorFor() into the environment.
 */
#include "app/Projection.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <algorithm>
#include <iterator>

namespace app {

namespace {
const QString Key = QStringLiteral("display/projection");
const QString LanguageKey = QStringLiteral("display/language");
}

std::optional<text::Language> storedLanguage() {
  const QString value = userSettings()->value(LanguageKey).toString();
  if (value == QStringLiteral("ja")) return text::Language::Japanese;
  if (value == QStringLiteral("en")) return text::Language::English;
  return std::nullopt;
}

void storeLanguage(text::Language language) {
  const auto settings = userSettings();
  // Every language but Japanese is stored as "en", so a third one would not survive a restart.
  settings->setValue(LanguageKey, language == text::Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en"));
  settings->sync();
}

std::unique_ptr<QSettings> userSettings() {
  // Named here rather than through the application's names: the projection is read before
  // the application exists.
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kerunamo"),
                                     QStringLiteral("kerunamo"));
}

int storedProjection() {
  bool number = false;
  const int percent = userSettings()->value(Key).toInt(&number);
  // A hand-edited or damaged setting falls back to the size the windows were drawn for.
  if (!number || std::find(std::begin(Projections), std::end(Projections), percent) == std::end(Projections))
    return 100;
  return percent;
}

void storeProjection(int percent) {
  const auto settings = userSettings();
  settings->setValue(Key, percent);
  settings->sync();
}

QByteArray scaleFactorFor(int percent, const QByteArray& desktopFactor) {
  if (percent == 100) return {};
  bool number = false;
  double factor = desktopFactor.trimmed().toDouble(&number);
  // Missing, unreadable, zero or negative text counts as 1, so 150 percent alone gives 1.5.
  if (!number || factor <= 0) factor = 1;
  // A desktop factor of 1.25 at 150 percent gives 1.875.
  return QByteArray::number(factor * percent / 100.0, 'g', 6);
}

void applyProjection(int percent) {
  const QByteArray factor = scaleFactorFor(percent, qgetenv("QT_SCALE_FACTOR"));
  // The result replaces its own input, so call this once per process: at 150 percent a second call
  // would turn 1.5 into 2.25.
  if (!factor.isEmpty()) qputenv("QT_SCALE_FACTOR", factor);
}

}  // namespace app
