#include "form/kousin.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A paragraph of the memo as the Japanese breaks it into lines, each line with its indent in
// full-width spaces (U+3000). Its English is looked up under the lines joined, a Japanese
// sentence running on without a space; a "\n" in the English breaks it where English wants.
// English is indented with em spaces (U+2003), as wide as a full-width space, and takes its
// own indent where a long English line would not fit the Japanese one.
struct Piece {
  int indent;
  std::string_view text;
};

struct Paragraph {
  std::vector<Piece> lines;
  int englishIndent;
};

std::string repeated(std::string_view space, int count) {
  std::string spaces;
  for (int i = 0; i < count; ++i) spaces += space;
  return spaces;
}

// The memo's text at start-up. The history has five ordinary spaces after each version number.
std::string historyText() {
  static const Paragraph paragraphs[] = {
      {{{1, ""}}, 1},
      {{{2, "この度は私の”ケルナモ”プログラムをダウンロードしていただき誠に有難う"}, {1, "ございます。"}}, 2},
      {{{1, "今回のプログラムの課題は「グラフィカルな表現を取り入れること」という事でかなり試行錯誤しました。アルゴリズムより"},
        {1, "も動作制御をプログラミングするのに苦労しました。"}},
       1},
      {{{0, ""}}, 0},
      {{{1, "毎度のことですが、フリーウェアでの提供です。そのため万が一トラブルが生じても一切責任を負いません。"}}, 1},
      {{{0, ""}}, 0},
      {{{0, ""}}, 0},
      {{{39, "ケルナモ開発・教材部"}}, 30},
      {{{38, ""}}, 0},
      {{{41, "教材班\u3000ケルナモ係"}}, 30},
      {{{0, ""}}, 0},
      {{{0, ""}}, 0},
      {{{1, ""}}, 0},
      {{{0, ""}}, 0},
      {{{1, "・更新履歴\u3000"}}, 1},
      {{{3, "２００１．\u3000７．２３\u3000\u3000Ver.1.0     初公開。"}}, 3},
      {{{3, "２００１．\u3000７．２１\u3000\u3000Ver.0.7     描画する際のバグを修正。乱数ルーチンの改良。"}}, 3},
      {{{3, "２００１．\u3000７．\u3000３\u3000\u3000Ver.0.4     ショットキーダイオードの解析部分完成。"}}, 3},
      {{{3, "２００１．\u3000６．２７\u3000\u3000Ver.0.3     ｐｎ 接合の解析部分完成。"}}, 3},
  };
  const bool japanese = text::language() == text::Language::Japanese;
  std::string text;
  bool first = true;
  const auto newLine = [&] {
    if (!first) text += "\n";
    first = false;
  };
  for (const Paragraph& p : paragraphs) {
    if (japanese) {
      for (const Piece& piece : p.lines) {
        newLine();
        text += repeated("\u3000", piece.indent) + std::string(piece.text);
      }
      continue;
    }
    std::string joined;
    for (const Piece& piece : p.lines) joined += piece.text;
    const std::string_view english = text::tr(joined);
    std::size_t start = 0;
    do {
      const std::size_t end = std::min(english.find('\n', start), english.size());
      newLine();
      if (end > start) text += repeated("\u2003", p.englishIndent) + std::string(english.substr(start, end - start));
      start = end + 1;
    } while (start <= english.size());
  }
  return text;
}

}  // namespace

// The window is sizeable; its outer size of 642 x 369 is a client area of 634 x 342 inside a
// classic frame (4-pixel borders, 19-pixel caption). The close button's bottom edge, at 337,
// lies inside it. Neither control follows the window when it is resized.
TForm2::TForm2(form::Host& host)
    : form::TForm(host, form::WindowKind::Tool, "Form2", "更新履歴", 634, 342) {
  Button1 = add<form::TButton>("Button1", form::Bounds{528, 312, 75, 25}, nullptr);
  Button1->setText("閉じる");
  Button1->onClick = [this] { guarded([&] { Button1Click(Button1); }); };

  Memo1 = add<form::TMemo>("Memo1", form::Bounds{8, 8, 617, 297}, nullptr,
                           form::MemoStyle{.readOnly = false, .border = true});
  written_ = historyText();
  Memo1->setText(written_);
}

void TForm2::Button1Click(form::TObject*) { Close(); }

void TForm2::languageChanged() {
  // What the user typed stays; the text as the program wrote it is written in the new language.
  if (Memo1->text() != written_) return;
  written_ = historyText();
  Memo1->setText(written_);
}
