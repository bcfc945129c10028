#include <array>

#include "text/Catalogue.h"

namespace text {

namespace {

// Japanese as written where it is used, then the English a student reads in its place.
// The help topics and the long surprises are padded paragraphs in Japanese; their English is
// paragraphs separated by "\n", one memo line each, worded so that the topics fit their memo
// (249 pixels wide, twelve lines) without scrolling. The introduction is six lines that each
// fit the memo's width, so that the last stays just above the help list. The report's labels
// end in spaces that start every number in one column, about 91 pixels in, and its word lines
// begin under the numbers.
constexpr auto Entries = std::to_array<Entry>({
    // The introduction above the help list: six lines, the fifth empty.
    {"　これは情報ウィンドウです。詳細情報などがある", "  This is the information window."},
    {"場合点滅してお知らせします。", "It blinks when there is more to read."},
    {"　また分からない事や不明な点がある場合は以", "  If something is unclear,"},
    {"下の項目から選択して下さい。", "choose a topic from the list below."},
    {"　▼選択可能項目▼", "  ▼ Topics ▼"},
    // The help list.
    {"・このプログラムの概要について", "• About this program"},
    {"・基本的な使い方は？", "• How do I use it?"},
    {"・表示がおかしい時の対処法", "• When the display looks wrong"},
    {"・描画された結果についての説明", "• Reading the diagrams"},
    {"・何が出るかはお楽しみ！！", "• Click for a surprise!!"},
    // The help topics.
    {" 　このプログラムは　”ｐｎ 接合”　と　”ショットキー障壁”　のダイオードの空乏層と静電容量を計算して図形描画による解析を目的として作成されたシミュレーションプログラムです。"
     "熱平衡状態と任意の電圧を印加した状態の解析が可能です。"
     "ただし、Ver.1.0版では”ショットキーダイオード” の解析において、仕事関数φが金属/n形は「金属＞半導体」、金属/p形は「金属＜半導体」の場合しか対応してません。"
     "今後のバージョンアップで随時対応させていきます。",
     "This program simulates two kinds of diode, the pn junction and the Schottky barrier. It "
     "calculates the depletion layer and the capacitance of each and draws them, so that you can "
     "see what happens.\n"
     "You can study thermal equilibrium and any applied voltage.\n"
     "Version 1.0 handles a Schottky contact only when the metal's work function φ is larger than "
     "the semiconductor's for n-type, or smaller for p-type. Later versions will add the other "
     "cases."},
    {"１．メニュー項目の中の「解析内容の変更」から解   "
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
     "先程の結果に変化が見られるはずです。",
     "1. Choose the kind of diode under “Change analysis” in the menu.\n"
     "2. Enter the parameters, or take ready-made ones from “Default parameters” in the menu.\n"
     "3. Choose the direction of the applied voltage. Each press of the bias button switches the "
     "display on the left.\n"
     "4. Click “Equilibrium”. The results appear on the left.\n"
     "5. Click “Apply voltage”. You should see the results change."},
    {"  本プログラムでは数値だけでなく、視覚的にわかりやすいように計算結果に対応してエネルギーバンド図や空乏層幅の変化が描画されます。"
     "計算する度に初期化を行うようにプログラミングしてありますが、たまに初期化が正常に行われず、表示がおかしくなる場合があります。"
     "その場合、一度「熱平衡状態」ボタンを押してから再度、「電圧印加状態」ボタンを押して下さい。"
     "今のところこの方法しか対処の仕方がありません。",
     "Besides the numbers, the program draws the energy band diagram and the change in the "
     "depletion width for each result, so that you can see them.\n"
     "The picture is cleared before every calculation, but now and then the clearing fails and the "
     "display looks wrong.\n"
     "If that happens, press “Equilibrium” once, then press “Apply voltage” again. For now, that "
     "is the only fix."},
    {"  太い実線は各エネルギー準位、一点鎖線はフェルミ準位、点線は空乏層幅を示しています。         "
     "また、黒色は電圧印加前、赤色は電圧印加後をそれぞれ示し、青色の点線は接触部分を意味しています。　　　　　　　　　　　　　　　　　　　　　　　     "
     "Ｅｃは伝導帯のエネルギー準位、Ｅｖは価電子帯のエネルギー準位、ＥＦはフェルミ準位を表し、それらの文字の後ろに付いている添え字は半導体の種類を示しています。また、文字の横に表示される矢印は準位の上下（変化）を意味しています。例えば、↑なら準位が上昇したということです。",
     "Thick solid lines show the energy levels, dash-dot lines the Fermi levels and dotted lines "
     "the edges of the depletion layer.\n"
     "Black shows the state before the voltage is applied, red the state under bias; the blue "
     "dotted line marks the junction or contact.\n"
     "Ec is the conduction band edge, Ev the valence band edge and EF the Fermi level; the "
     "subscript names the semiconductor type. An arrow beside a label shows how the level moved: ↑ "
     "means it went up."},
    // The surprise: a hint, a miss, a fortune and two short explanations.
    {"  たまにクリックすれば何かわかるかも・・・", "  Click now and then, and you may find something..."},
    {"残念、はずれ・・・", "Sorry, no luck this time..."},
    {"今日のあなたの運勢は「大吉」です。", "Your fortune today: great luck!"},
    {"「ｐｎ 接合の構造について」　  　　　　　　　　　　　　                                                                  "
     "ｐｎ 接合は結晶中でｐ 形半導体とｎ 形半導体が隣接している領域の事をいう。また、ｐ 形半導体とｎ 形半導体が同じ物質であるものを ”ホモ接合” 、異なる物質であるものを”ヘテロ接合” という。このプログラムでは ”ホモ接合” を取り扱っています。",
     "“The structure of a pn junction”\n"
     "A pn junction is the region of a crystal where a p-type and an n-type semiconductor meet. "
     "When both are the same material it is called a homojunction; when they are different "
     "materials, a heterojunction. This program deals with homojunctions."},
    {"「ｐｎ 接合が階段状になる理由」                                                                                     "
     "ｐ 形とｎ 形の半導体を接触させると拡散により、ｐ形の多数キャリア ”正孔”がｎ 形に、ｎ 形の多数キャリア ”電子”がｐ 形に移動する。（接合境界付近）そのためｎ 形領域の接合境界付近では正にイオン化したドナーが残るため、その部分は電位が上がる。逆に電子の位置エネルギーが減るためフェルミ準位が下がる。（ｐ 形領域でも同様な現象が起きている）電子と正孔の移動はフェルミ準位が一致するまで続き、熱平衡状態になる。",
     "“Why a pn junction's bands form a step”\n"
     "When p-type and n-type semiconductors touch, carriers diffuse across the junction: holes, "
     "the majority carriers of the p side, into the n side, and electrons, those of the n side, "
     "into the p side. Near the junction the n side is left with positively ionised donors, so its "
     "potential rises; the electrons' potential energy there falls, and so does the Fermi level. "
     "(The same happens on the p side.) The carriers keep moving until the Fermi levels line up: "
     "thermal equilibrium."},
    // The surprise: the state of the computer.
    {"あなたのパソコンの状態です。", "Here is how your computer is doing."},
    {"メモリ使用率： {0}%", "Memory in use: {0}%"},
    {"総物理メモリ： {0}MB", "Total physical memory: {0} MB"},
    {"残り物理メモリ： {0}MB", "Free physical memory: {0} MB"},
    {"総ページングファイル： {0}MB", "Total paging file: {0} MB"},
    {"残りページングファイル： {0}MB", "Free paging file: {0} MB"},
    {"メモリの使用率が高くなってきてるよ。あまり多くのアプリケーションを同時に起動してるとパソコンが不安定になってきます。",
     "Your memory use is getting high. Running many applications at once can make your computer "
     "unstable."},
    {"あなたのご使用のOSは・・・", "Your operating system is..."},
    {"Windows 3.1をお使いですね。                    "
     "古すぎです・・・。このプログラムが動いているのが不思議なくらいです。",
     "You are using Windows 3.1.\n"
     "That's ancient... It's a wonder this program runs at all."},
    {"Windows 9x系をお使いですね。                    "
     "私はWindows98SEを愛用してます。ちなみにこのプログラムは98SEの下で開発しました。",
     "You are using the Windows 9x family.\n"
     "My own favourite is Windows 98 SE. In fact, this program was written on 98 SE."},
    {"{0}をお使いですね。", "You are using {0}."},
    {"Windows NT系をお使いですね。                    "
     "特にWindows2000は安定性抜群ですよね。落ちる事がほとんど無い。たまに青画面になると驚きますが・・・",
     "You are using the Windows NT family.\n"
     "Windows 2000 in particular is rock solid, isn't it? It hardly ever crashes, though a blue "
     "screen now and then does make you jump..."},
    // The report of a change under bias.
    {"  空乏層幅と静電容量の変化量について", "  Change in depletion width and capacitance"},
    {"  ｎ形半導体側は {0}[ nm ]", "  n-type side      {0}[ nm ]"},
    {"  ｐ形半導体側は {0}[ nm ]", "  p-type side      {0}[ nm ]"},
    {"  全空乏層幅は   {0}[ nm ]", "  Total width      {0}[ nm ]"},
    {"  ｐ 形半導体側は {0}[ nm ]", "  p-type side      {0}[ nm ]"},
    {"  ｎ 形半導体側は {0}[ nm ]", "  n-type side      {0}[ nm ]"},
    {"  全空乏層幅は    {0}[ nm ]", "  Total width      {0}[ nm ]"},
    {"  金属側は変化しません", "  The metal side does not change."},
    {"                                   　だけ{0}しました。", "                       {0} by these amounts."},
    {"  静電容量は     {0}[ pF ]", "  Capacitance    {0}[ pF ]"},
    {"                                     だけ{0}しました。", "                       {0} by this amount."},
    {"増加", "increased"},
    {"減少", "decreased"},
    // The note on a diagram drawn smaller than its scale.
    {"※ 縮小表示 ： 電圧による移動 {0}、空乏層幅 {1}", "※ Drawn smaller: voltage shift {0}, widths {1}"},
    {"※ 縮小表示 ： 電圧による移動 {0}", "※ Drawn smaller: voltage shift {0}"},
    {"※ 縮小表示 ： 空乏層幅 {0}", "※ Drawn smaller: widths {0}"},
    {"※ 縮小表示 ：", "※ Drawn smaller:"},
    {"1%未満", "<1%"},
});

}  // namespace

std::span<const Entry> infoEntries() { return Entries; }

}  // namespace text
