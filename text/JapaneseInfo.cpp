#include "text/Tables.h"

namespace text::ja {

namespace {

// The program's own words, as the information panel has always shown them. The help topics and
// the long surprises are single paragraphs padded for the memo's fixed width: the runs of spaces
// pad out lines and indent continuations once the memo wraps the paragraph, so every one of them
// is part of the text (info::paddedLines reads them).
constexpr Table<Info> Rows{{
    // The introduction above the help list.
    {Info::Intro0, "　これは情報ウィンドウです。詳細情報などがある"},
    {Info::Intro1, "場合点滅してお知らせします。"},
    {Info::Intro2, "　また分からない事や不明な点がある場合は以"},
    {Info::Intro3, "下の項目から選択して下さい。"},
    {Info::Intro5, "　▼選択可能項目▼"},
    // The help list.
    {Info::ItemOverview, "・このプログラムの概要について"},
    {Info::ItemUsage, "・基本的な使い方は？"},
    {Info::ItemDisplay, "・表示がおかしい時の対処法"},
    {Info::ItemDiagrams, "・描画された結果についての説明"},
    {Info::ItemSurprise, "・何が出るかはお楽しみ！！"},
    // The help topics.
    {Info::TopicOverview,
     " 　このプログラムは　”ｐｎ 接合”　と　”ショットキー障壁”　のダイオードの空乏層と静電容量を計算して図形描画による解析を目的として作成されたシミュレーションプログラムです。"
     "熱平衡状態と任意の電圧を印加した状態の解析が可能です。"
     "ただし、Ver.1.0版では”ショットキーダイオード” の解析において、仕事関数φが金属/n形は「金属＞半導体」、金属/p形は「金属＜半導体」の場合しか対応してません。"
     "今後のバージョンアップで随時対応させていきます。"},
    {Info::TopicUsage,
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
     "先程の結果に変化が見られるはずです。"},
    {Info::TopicDisplay,
     "  本プログラムでは数値だけでなく、視覚的にわかりやすいように計算結果に対応してエネルギーバンド図や空乏層幅の変化が描画されます。"
     "計算する度に初期化を行うようにプログラミングしてありますが、たまに初期化が正常に行われず、表示がおかしくなる場合があります。"
     "その場合、一度「熱平衡状態」ボタンを押してから再度、「電圧印加状態」ボタンを押して下さい。"
     "今のところこの方法しか対処の仕方がありません。"},
    {Info::TopicDiagrams,
     "  太い実線は各エネルギー準位、一点鎖線はフェルミ準位、点線は空乏層幅を示しています。         "
     "また、黒色は電圧印加前、赤色は電圧印加後をそれぞれ示し、青色の点線は接触部分を意味しています。　　　　　　　　　　　　　　　　　　　　　　　     "
     "Ｅｃは伝導帯のエネルギー準位、Ｅｖは価電子帯のエネルギー準位、ＥＦはフェルミ準位を表し、それらの文字の後ろに付いている添え字は半導体の種類を示しています。また、文字の横に表示される矢印は準位の上下（変化）を意味しています。例えば、↑なら準位が上昇したということです。"},
    // The surprise: a hint, a miss, a fortune and two short explanations.
    {Info::Hint, "  たまにクリックすれば何かわかるかも・・・"},
    {Info::Miss, "残念、はずれ・・・"},
    {Info::Fortune, "今日のあなたの運勢は「大吉」です。"},
    {Info::JunctionStructure,
     "「ｐｎ 接合の構造について」　  　　　　　　　　　　　　                                                                  "
     "ｐｎ 接合は結晶中でｐ 形半導体とｎ 形半導体が隣接している領域の事をいう。また、ｐ 形半導体とｎ 形半導体が同じ物質であるものを ”ホモ接合” 、異なる物質であるものを”ヘテロ接合” という。このプログラムでは ”ホモ接合” を取り扱っています。"},
    {Info::WhyStep,
     "「ｐｎ 接合が階段状になる理由」                                                                                     "
     "ｐ 形とｎ 形の半導体を接触させると拡散により、ｐ形の多数キャリア ”正孔”がｎ 形に、ｎ 形の多数キャリア ”電子”がｐ 形に移動する。（接合境界付近）そのためｎ 形領域の接合境界付近では正にイオン化したドナーが残るため、その部分は電位が上がる。逆に電子の位置エネルギーが減るためフェルミ準位が下がる。（ｐ 形領域でも同様な現象が起きている）電子と正孔の移動はフェルミ準位が一致するまで続き、熱平衡状態になる。"},
    // The surprise: the state of the computer.
    {Info::MemoryHeading, "あなたのパソコンの状態です。"},
    {Info::MemoryLoad, "メモリ使用率： {0}%"},
    {Info::MemoryTotalPhysical, "総物理メモリ： {0}MB"},
    {Info::MemoryAvailablePhysical, "残り物理メモリ： {0}MB"},
    {Info::MemoryTotalPageFile, "総ページングファイル： {0}MB"},
    {Info::MemoryAvailablePageFile, "残りページングファイル： {0}MB"},
    {Info::HighLoadWarning, "メモリの使用率が高くなってきてるよ。あまり多くのアプリケーションを同時に起動してるとパソコンが不安定になってきます。"},
    {Info::SystemHeading, "あなたのご使用のOSは・・・"},
    {Info::Win32s,
     "Windows 3.1をお使いですね。                    "
     "古すぎです・・・。このプログラムが動いているのが不思議なくらいです。"},
    {Info::Windows9x,
     "Windows 9x系をお使いですね。                    "
     "私はWindows98SEを愛用してます。ちなみにこのプログラムは98SEの下で開発しました。"},
    {Info::WindowsNt,
     "Windows NT系をお使いですね。                    "
     "特にWindows2000は安定性抜群ですよね。落ちる事がほとんど無い。たまに青画面になると驚きますが・・・"},
    {Info::OtherSystem, "{0}をお使いですね。"},
    // The report of a change under bias. The labels end in spaces so that every number starts
    // in one column, and the word lines are indented to sit under the numbers; each line is
    // written whole, with a place for its number or its word, so that another language can say
    // it in its own order.
    {Info::ReportHeading, "  空乏層幅と静電容量の変化量について"},
    {Info::PnNSide, "  ｎ形半導体側は {0}[ nm ]"},
    {Info::PnPSide, "  ｐ形半導体側は {0}[ nm ]"},
    {Info::PnTotal, "  全空乏層幅は   {0}[ nm ]"},
    {Info::SchottkyPSide, "  ｐ 形半導体側は {0}[ nm ]"},
    {Info::SchottkyNSide, "  ｎ 形半導体側は {0}[ nm ]"},
    {Info::SchottkyTotal, "  全空乏層幅は    {0}[ nm ]"},
    {Info::MetalUnchanged, "  金属側は変化しません"},
    {Info::WidthWord, "                                   　だけ{0}しました。"},
    {Info::ReportCapacitance, "  静電容量は     {0}[ pF ]"},
    {Info::CapacitanceWord, "                                     だけ{0}しました。"},
    {Info::Increased, "増加"},
    {Info::Decreased, "減少"},
    // The note on a diagram drawn smaller than its scale.
    {Info::FitBoth, "※ 縮小表示 ： 電圧による移動 {0}、空乏層幅 {1}"},
    {Info::FitVoltage, "※ 縮小表示 ： 電圧による移動 {0}"},
    {Info::FitWidth, "※ 縮小表示 ： 空乏層幅 {0}"},
    {Info::FitNeither, "※ 縮小表示 ："},
    {Info::BelowOnePercent, "1%未満"},
}};
static_assert(listsEveryIdInOrder(Rows));

}  // namespace

const Table<Info>& info() { return Rows; }

}  // namespace text::ja
