#pragma once
// Describes the runs of blanks in a UTF-8 text, so that a test can state how many ordinary
// and ideographic spaces pad each place.
#include <string>
#include <string_view>
#include <vector>

namespace info_test {

inline constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";

// One entry per maximal run of blanks, its pieces in order: "S3" for three spaces,
// "F2 S36" for two ideographic spaces followed by 36 spaces.
inline std::vector<std::string> blankRuns(std::string_view text) {
  const auto blankAt = [&](std::size_t i) -> std::string_view {
    if (text[i] == ' ') return text.substr(i, 1);
    if (text.substr(i).starts_with(IdeographicSpace)) return IdeographicSpace;
    return {};
  };
  std::vector<std::string> runs;
  std::size_t i = 0;
  while (i < text.size()) {
    if (blankAt(i).empty()) {
      ++i;
      continue;
    }
    std::string run;
    while (i < text.size() && !blankAt(i).empty()) {
      const std::string_view blank = blankAt(i);
      int count = 0;
      while (i < text.size() && text.substr(i, blank.size()) == blank) {
        i += blank.size();
        ++count;
      }
      if (!run.empty()) run += ' ';
      run += (blank == " " ? 'S' : 'F') + std::to_string(count);
    }
    runs.push_back(run);
  }
  return runs;
}

// The run the text begins with, or "" when it begins with something else.
inline std::string leadingBlanks(std::string_view text) {
  if (text.empty() || (text[0] != ' ' && !text.starts_with(IdeographicSpace))) return {};
  return blankRuns(text).front();
}

}  // namespace info_test
