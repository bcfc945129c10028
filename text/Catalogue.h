#pragma once
// The parts of the catalogue, one per folder of texts, each in its own file so that the texts
// of a window sit together. Language.cpp joins them.
#include <span>

#include "text/Language.h"

namespace text {

std::span<const Entry> formEntries();   // the windows, their menus and messages
std::span<const Entry> plotEntries();   // the teaching and lab pages
std::span<const Entry> infoEntries();   // help topics, the surprise, change reports
std::span<const Entry> skinEntries();   // what the desktop and the page add themselves

}  // namespace text
