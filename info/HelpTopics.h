#pragma once
// The help list of the information panel and the texts it shows (UTF-8).
#include <array>
#include <string_view>

namespace info {

// The five items of the help list, in order.
const std::array<std::string_view, 5>& helpItems();

// Text of help topic 0..3 (one paragraph each, every run of spaces exact).
std::string_view helpTopicText(int index);

// The six lines of the panel's introduction.
const std::array<std::string_view, 6>& introductionLines();

}  // namespace info
