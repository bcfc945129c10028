#pragma once
// The help list of the information panel and the texts it shows (UTF-8).
#include <array>
#include <string_view>
#include <vector>

namespace info {

// The five items of the help list, in order, as written: the list shows them in the language
// in force itself.
const std::array<std::string_view, 5>& helpItems();

// Text of help topic 0..3 in the language in force. The Japanese is one padded paragraph
// (every run of spaces exact); the English is paragraphs separated by "\n", one memo line
// each, which the memo wraps at its width.
std::string_view helpTopicText(int index);

// The six lines of the panel's introduction in the language in force, each short enough to
// stand on one line of the memo, so that the last sits just above the help list.
std::array<std::string_view, 6> introductionLines();

// The help texts and the long surprise texts are single paragraphs padded with runs of
// blanks for a memo of fixed width: three ordinary spaces between two words indent the next
// line, and any other run of two or more blanks (spaces or ideographic spaces) pads out the
// end of a line. Splits a paragraph into the lines those runs make, each still wrapped at the
// memo's width where it is longer. The pieces joined give back the paragraph exactly.
std::vector<std::string_view> paddedLines(std::string_view paragraph);

}  // namespace info
