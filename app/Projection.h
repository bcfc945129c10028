#pragma once
// The projection of the desktop windows: how large they are shown, remembered between runs in
// the user's settings. Qt scales every window, text, picture and line by a factor it reads
// once, before the application is made, so a new projection is in force from the next start.
#include <QByteArray>
#include <memory>
#include <optional>

#include "text/Language.h"

class QSettings;

namespace app {

// The choices, in percent of the size the windows are laid out at.
inline constexpr int Projections[] = {100, 150, 200};

// The user's settings of the program (QSettings' own place for them; the tests point it at a
// folder of their own).
std::unique_ptr<QSettings> userSettings();

// The projection remembered, 100 when none is or when what is there is no choice.
int storedProjection();
void storeProjection(int percent);

// The scale factor Qt is to start with for a projection: the one the user's desktop already
// asks for (`desktopFactor`, the text of QT_SCALE_FACTOR, empty for none), times the
// projection. Empty when the projection is 100 %, so that the environment stays as it was.
QByteArray scaleFactorFor(int percent, const QByteArray& desktopFactor);

// The language chosen in the windows, remembered as "ja" or "en"; nothing when none was (or
// what is there is no language).
std::optional<text::Language> storedLanguage();
void storeLanguage(text::Language language);

// Sets the factor before the application is made.
void applyProjection(int percent);

}  // namespace app
