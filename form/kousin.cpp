#include "form/kousin.h"

#include <string>

namespace {

std::string fullWidthSpaces(int count) {
  std::string spaces;
  for (int i = 0; i < count; ++i) spaces += "\u3000";
  return spaces;
}

// The memo's text at start-up. Full-width spaces (U+3000) indent the lines and separate the
// fields of the history; the history has five ordinary spaces after each version number.
std::string historyText() {
  const std::string lines[] = {
      "\u3000",
      "\u3000\u3000この度は私の”ケルナモ”プログラムをダウンロードしていただき誠に有難う",
      "\u3000ございます。",
      "\u3000今回のプログラムの課題は「グラフィカルな表現を取り入れること」という事でかなり試行錯誤しました。アルゴリズムより",
      "\u3000も動作制御をプログラミングするのに苦労しました。",
      "",
      "\u3000毎度のことですが、フリーウェアでの提供です。そのため万が一トラブルが生じても一切責任を負いません。",
      "",
      "",
      fullWidthSpaces(39) + "ケルナモ開発・教材部",
      fullWidthSpaces(38),
      fullWidthSpaces(41) + "教材班\u3000ケルナモ係",
      "",
      "",
      "\u3000",
      "",
      "\u3000・更新履歴\u3000",
      "\u3000\u3000\u3000２００１．\u3000７．２３\u3000\u3000Ver.1.0     初公開。",
      "\u3000\u3000\u3000２００１．\u3000７．２１\u3000\u3000Ver.0.7     描画する際のバグを修正。乱数ルーチンの改良。",
      "\u3000\u3000\u3000２００１．\u3000７．\u3000３\u3000\u3000Ver.0.4     ショットキーダイオードの解析部分完成。",
      "\u3000\u3000\u3000２００１．\u3000６．２７\u3000\u3000Ver.0.3     ｐｎ 接合の解析部分完成。",
  };
  std::string text = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) text += "\n" + lines[i];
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
  Memo1->setText(historyText());
}

void TForm2::Button1Click(form::TObject*) { Close(); }
