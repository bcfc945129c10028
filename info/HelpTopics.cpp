/*
 * Keeps the help wording as Japanese literals and hands it out in the language in force, by
 * passing each literal to text::tr as the key for its translation. The list items are the
 * exception and leave here untranslated. Splitting a padded paragraph into lines is a separate
 * step that works on whatever text the caller passes in. Nothing here changes after start-up, and
 * the splitter returns views into its argument rather than copies.
 */
#include "info/HelpTopics.h"

#include "text/Language.h"

namespace info {

namespace {

// The runs of spaces pad lines and indent continuations once the memo wraps the
// paragraph at its width, so every one of them is part of the text.
constexpr std::string_view Intro0 = "　これは情報ウィンドウです。詳細情報などがある";
constexpr std::string_view Intro1 = "場合点滅してお知らせします。";
constexpr std::string_view Intro2 = "　また分からない事や不明な点がある場合は以";
constexpr std::string_view Intro3 = "下の項目から選択して下さい。";
constexpr std::string_view Intro5 = "　▼選択可能項目▼";
constexpr std::string_view Item0 = "・このプログラムの概要について";
constexpr std::string_view Item1 = "・基本的な使い方は？";
constexpr std::string_view Item2 = "・表示がおかしい時の対処法";
constexpr std::string_view Item3 = "・描画された結果についての説明";
constexpr std::string_view Item4 = "・何が出るかはお楽しみ！！";
constexpr std::string_view Topic0 =
    " 　このプログラムは　”ｐｎ 接合”　と　”ショットキー障壁”　のダイオードの空乏層と静電容量を計算して図形描画による解析を目的として作成されたシミュレーションプログラムです。"
    "熱平衡状態と任意の電圧を印加した状態の解析が可能です。"
    "ただし、Ver.1.0版では”ショットキーダイオード” の解析において、仕事関数φが金属/n形は「金属＞半導体」、金属/p形は「金属＜半導体」の場合しか対応してません。"
    "今後のバージョンアップで随時対応させていきます。";
// The literals join into one paragraph, so the three spaces that close the first one end up in
// front of 析 and indent that line once the text is split.
constexpr std::string_view Topic1 =
    "１．メニュー項目の中の「解析内容の変更」から解   "
    "析したいダイオードの種類を選択します。　　　  "
    "２．パラメータの入力を行います。メニュー項目に   "
    "デフォルトパラメータが用意してありますので利   "
    "用してください。　　                                    "
    "３．印加電圧の向きを決定します。ボタンを押すご   "
    "とに画面左の表示が切り替わるのが確認できる   "
    "はずです。　　　                                        "
    "４．「熱平衡状態」ボタンをクリックします。すると画   "
    "面左に結果が出力されます。　　                   "
    "５．「電圧印加状態」ボタンをクリックします。すると   "
    "先程の結果に変化が見られるはずです。";
constexpr std::string_view Topic2 =
    "  本プログラムでは数値だけでなく、視覚的にわかりやすいように計算結果に対応してエネルギーバンド図や空乏層幅の変化が描画されます。"
    "計算する度に初期化を行うようにプログラミングしてありますが、たまに初期化が正常に行われず、表示がおかしくなる場合があります。"
    "その場合、一度「熱平衡状態」ボタンを押してから再度、「電圧印加状態」ボタンを押して下さい。"
    "今のところこの方法しか対処の仕方がありません。";
constexpr std::string_view Topic3 =
    "  太い実線は各エネルギー準位、一点鎖線はフェルミ準位、点線は空乏層幅を示しています。         "
    "また、黒色は電圧印加前、赤色は電圧印加後をそれぞれ示し、青色の点線は接触部分を意味しています。　　　　　　　　　　　　　　　　　　　　　　　     "
    "Ｅｃは伝導帯のエネルギー準位、Ｅｖは価電子帯のエネルギー準位、ＥＦはフェルミ準位を表し、それらの文字の後ろに付いている添え字は半導体の種類を示しています。また、文字の横に表示される矢印は準位の上下（変化）を意味しています。例えば、↑なら準位が上昇したということです。";

}  // namespace

const std::array<std::string_view, 5>& helpItems() {
  static constexpr std::array<std::string_view, 5> items{Item0, Item1, Item2, Item3, Item4};
  return items;
}

// There are four texts for five items: index 4, like a negative one, gives an empty view.
std::string_view helpTopicText(int index) {
  static constexpr std::array<std::string_view, 4> topics{Topic0, Topic1, Topic2, Topic3};
  if (index < 0 || index >= static_cast<int>(topics.size())) return {};
  return text::tr(topics[static_cast<std::size_t>(index)]);
}

std::array<std::string_view, 6> introductionLines() {
  // The fifth line is a blank spacer and skips the lookup. A sentence that spans two lines is
  // looked up as two separate halves.
  return {text::tr(Intro0), text::tr(Intro1), text::tr(Intro2),
          text::tr(Intro3), std::string_view{}, text::tr(Intro5)};
}

// The pieces point into the paragraph's storage, which must outlive them. An empty paragraph gives
// one empty piece.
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
      // Stepping by single bytes is fine in UTF-8: the lead byte E3 never occurs inside another
      // character, so no false match can start midway.
      ++i;
      continue;
    }
    const std::size_t runStart = i;
    int blanks = 0;
    bool onlySpaces = true;
    // The end is tested before blankLength, which would otherwise index past the text.
    for (std::size_t n = length; n != 0; n = i < paragraph.size() ? blankLength(i) : 0) {
      onlySpaces = onlySpaces && n == 1;
      i += n;
      ++blanks;
    }
    // A run that opens the text indents its first line; one that ends it pads nothing.
    if (runStart == 0 || i == paragraph.size() || blanks < 2) continue;
    // "ab", three spaces, "cd" splits before the run into "ab" and "   cd"; with four spaces it
    // splits after it, into "ab    " and "cd".
    const std::size_t breakAt = blanks == 3 && onlySpaces ? runStart : i;
    lines.push_back(paragraph.substr(lineStart, breakAt - lineStart));
    lineStart = breakAt;
  }
  lines.push_back(paragraph.substr(lineStart));
  return lines;
}

}  // namespace info
