#pragma once
// The windows name the Japanese system font of the old platform; map it onto the
// Japanese Gothic font Debian installs, before any window is built.
namespace platform {
void registerFontSubstitutes();
}
