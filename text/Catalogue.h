#pragma once
// The parts of the catalogue, one per folder of texts, each in its own file so that the texts
// of a window sit together. Language.cpp joins them.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace text {

std::span<const Entry> formEntries();   // the windows, their menus and messages
std::span<const Entry> plotEntries();   // the teaching and lab pages
std::span<const Entry> infoEntries();   // the few of the information panel's texts (Texts.h) that
                                        // others show through the catalogue
std::span<const Entry> skinEntries();   // what the desktop and the page add themselves

// `pattern` with "{0}", "{1}"... replaced by the values; a place with no value is left as it is.
std::string fillPlaces(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace text
