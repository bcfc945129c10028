/*
 * Supplies the information panel's fixed texts as views and cuts padded paragraphs into memo
 * lines. The list items are looked up in Japanese once and kept, while topics and introduction are
 * looked up at each call and so follow the language in force. paddedLines copies no text: its
 * pieces point into the caller's paragraph, whose storage must outlive them.
 */
#include "info/HelpTopics.h"

#include "text/Texts.h"

namespace info {

const std::array<std::string_view, 5>& helpItems() {
  using text::Info;
  const auto japanese = [](Info id) { return text::tr(id, text::Language::Japanese); };
  static const std::array<std::string_view, 5> items{japanese(Info::ItemOverview), japanese(Info::ItemUsage),
                                                     japanese(Info::ItemDisplay), japanese(Info::ItemDiagrams),
                                                     japanese(Info::ItemSurprise)};
  return items;
}

std::string_view helpTopicText(int index) {
  using text::Info;
  static constexpr std::array<Info, 4> topics{Info::TopicOverview, Info::TopicUsage, Info::TopicDisplay,
                                              Info::TopicDiagrams};
  // Index 4, the last list item, has no topic here and gets an empty view, as does an index out of
  // range.
  if (index < 0 || index >= static_cast<int>(topics.size())) return {};
  return text::tr(topics[static_cast<std::size_t>(index)]);
}

std::array<std::string_view, 6> introductionLines() {
  using text::Info;
  return {text::tr(Info::Intro0), text::tr(Info::Intro1), text::tr(Info::Intro2),
          text::tr(Info::Intro3), std::string_view{},     text::tr(Info::Intro5)};
}

std::vector<std::string_view> paddedLines(std::string_view paragraph) {
  constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";
  const auto blankLength = [&](std::size_t at) -> std::size_t {
    if (paragraph[at] == ' ') return 1;
    return paragraph.substr(at).starts_with(IdeographicSpace) ? IdeographicSpace.size() : 0;
  };

  std::vector<std::string_view> lines;
  std::size_t lineStart = 0;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    const std::size_t length = blankLength(i);
    if (length == 0) {
      ++i;
      continue;
    }
    const std::size_t runStart = i;
    int blanks = 0;
    bool onlySpaces = true;
    for (std::size_t n = length; n != 0; n = i < paragraph.size() ? blankLength(i) : 0) {
      onlySpaces = onlySpaces && n == 1;
      i += n;
      ++blanks;
    }
    // A run that opens the text indents its first line; one that ends it pads nothing.
    if (runStart == 0 || i == paragraph.size() || blanks < 2) continue;
    // With "ab", three spaces and "cd" the cut is at byte 2, so the spaces open the second piece;
    // with two spaces it is at byte 4, and they close the first.
    const std::size_t breakAt = blanks == 3 && onlySpaces ? runStart : i;
    lines.push_back(paragraph.substr(lineStart, breakAt - lineStart));
    lineStart = breakAt;
  }
  // Runs for an empty paragraph too, which gives one empty line.
  lines.push_back(paragraph.substr(lineStart));
  return lines;
}

}  // namespace info
