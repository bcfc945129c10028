#include <array>

#include "text/Catalogue.h"

namespace text {

namespace {

// Japanese as written where it is used, then the English a student reads in its place.
// The main window is laid out pixel by pixel for the Japanese captions: an English caption
// must end where the next control begins (the parameter labels before their entries, the
// result labels before their boxes), which is why some of them are short.
constexpr auto Entries = std::to_array<Entry>({
    // The main window: its title, the picture's title and legend, the state.
    {"ケルナモ", "Kerunamo"},
    {"[  ｐｎ 接合ダイオードのエネルギーバンド図の変化  ]  ", "[ Energy band diagram of a pn junction diode ]"},
    {"[ ｐｎ 接合ダイオードのエネルギーバンド図の変化 ]", "[ Energy band diagram of a pn junction diode ]"},
    {"[ ショットキーダイオードのエネルギーバンド図の変化 ]", "[ Energy band diagram of a Schottky diode ]"},
    {"現在の状態 ：", "Current state:"},
    {"準備状態", "Ready"},
    {"熱平衡状態", "Equilibrium"},
    {"電圧印加中", "Under bias"},
    {"黒線は電圧印加前", "Black line: before bias"},
    {"赤線は電圧印加後", "Red line: under bias"},
    {"青線は ｐｎ 接合部", "Blue line: pn junction"},
    {"青線は接触部分", "Blue line: the contact"},
    // The Japanese legend's common tail; the English lines are whole without it, so it is hidden.
    {"を示しています", "is shown"},
    {"仕事関数 ： 金属φm＞半導体φs", "Work functions: φm (metal) > φs"},
    {"仕事関数 ： 金属φm＜半導体φs", "Work functions: φm (metal) < φs"},
    // Under the picture: the sides and the results.
    {"ｎ 形半導体側", "n-type side"},
    {"ｐ 形半導体側", "p-type side"},
    {"金属側", "Metal side"},
    {"空乏層幅", "Depl. width", "Depletion width"},
    {"全空乏層幅", "Total width"},
    {"静電容量", "Capac.", "Capacitance"},
    {" 形成されません", "not formed"},
    // The parameters.
    {"パラメータ", "Parameters"},
    {"接合面積 S", "Junction area S"},
    {"比誘電率 εr", "Permittivity εr"},
    // The built-in potential, as it is called wherever it is named in English.
    {"拡散電位 Vd", "Built-in pot. Vd", "Built-in potential Vd"},
    {"ドナー密度 ND", "Donors ND", "Donor density ND"},
    {"アクセプタ密度 NA", "Acceptors NA", "Acceptor density NA"},
    {"印加電圧 V", "Applied voltage V"},
    {"※ 印加する電圧の向き", "← direction of the voltage"},
    // The presses.
    {"電圧印加状態", "Apply voltage"},
    {"順バイアス", "Forward bias"},
    {"逆バイアス", "Reverse bias"},
    // The menus.
    {"メニュー(&M)", "&Menu"},
    {"解析内容の変更(&C)", "&Change analysis"},
    {"ｐｎ接合ダイオードの解析(&D)", "pn junction &diode"},
    {"ショットキー障壁ダイオードの解析(&S)", "&Schottky barrier diode"},
    {"金属-ｐ 形半導体接触(&P)", "Metal / &p-type semiconductor"},
    {"金属-ｎ 形半導体接触(&N)", "Metal / &n-type semiconductor"},
    {"デフォルトパラメータ(&E)", "D&efault parameters"},
    {"ｐｎ接合ダイオードの解析用(&1)", "&1 For the pn junction diode"},
    {"ショットキー障壁ダイオードの解析用(&2)", "&2 For the Schottky barrier diode"},
    {"終了(&X)", "E&xit"},
    {"表示(&V)", "&View"},
    // Each names the window it opens, as its title reads.
    {"計算の過程と特性グラフ(&G)...", "&Working and plots..."},
    {"物理モデルで見る(&P)...", "&Physical model..."},
    {"表示倍率 100 %(&1)", "Zoom &100 %"},
    {"表示倍率 150 %(&5)", "Zoom 1&50 %"},
    {"表示倍率 200 %(&2)", "Zoom &200 %"},
    {"表示倍率 {0} % は、次にケルナモを起動したときから使われます。",
     "Zoom {0} % takes effect the next time Kerunamo starts."},
    // The choice between the languages names each in itself, the same in both.
    {"English / 日本語", "English / 日本語"},
    {"日本語", "日本語"},
    {"ヘルプ(&H)", "&Help"},
    {"バージョン情報(&A)", "&About Kerunamo"},
    {"更新履歴(&R)", "Update &history"},
    // The refusals of a press: the message, then the caption of its box.
    {"パラメータの入力が未完成です。", "Some parameters have not been entered yet."},
    {" エラー <パラメータの欠落>", "Error: missing parameter"},
    {" エラー <計算上の問題>", "Error: cannot calculate"},
    {" エラー <Ver.1.0未対応>", "Error: not supported in Ver.1.0"},
    {"拡散電位が大きすぎます\n\n     ( Vd < 1 )", "The built-in potential is too large.\n\n     ( Vd < 1 )"},
    {"拡散電位が0になっています\n\n     ( Vd > 0 )", "The built-in potential must be above 0.\n\n     ( Vd > 0 )"},
    {"ドナー密度が小さすぎます\n\n     ( ND > 1e14 )", "The donor density is too small.\n\n     ( ND > 1e14 )"},
    {"アクセプタ密度が小さすぎます\n\n     ( NA > 1e14 )", "The acceptor density is too small.\n\n     ( NA > 1e14 )"},
    {"印加電圧を変更して下さい\n\n      ( V < Vd )", "Please change the applied voltage.\n\n      ( V < Vd )"},
    {"接合面積が0以下になっています\n\n     ( S > 0 )", "The junction area must be above 0.\n\n     ( S > 0 )"},
    {"比誘電率が0以下になっています\n\n     ( εr > 0 )",
     "The relative permittivity must be above 0.\n\n     ( εr > 0 )"},
    {"計算結果が扱える範囲を超えています\n\n     ( パラメータを見直して下さい )",
     "The result is too large or too small to handle.\n\n     ( Please check the parameters. )"},
    {"'{0}' は浮動小数点数ではありません", "'{0}' is not a valid number."},
    // The About box.
    {"バージョン情報", "About Kerunamo"},
    {"ダイオード空乏層・接合容量解析", "Diode depletion & capacitance"},
    {"“ケルナモ”", "“Kerunamo”"},
    {"ケルナモ開発チーム\u3000教材部", "Kerunamo team, Teaching Materials"},
    {"教材班\u3000ケルナモ係", "Kerunamo desk (Materials)"},
    // The update history: each paragraph as its Japanese lines run on.
    {"更新履歴", "Update history"},
    {"閉じる", "Close"},
    {"この度は私の”ケルナモ”プログラムをダウンロードしていただき誠に有難うございます。",
     "Thank you very much for downloading my “Kerunamo” program."},
    {"今回のプログラムの課題は「グラフィカルな表現を取り入れること」という事でかなり試行錯誤しました。アルゴリズムよりも動作制御をプ"
     "ログラミングするのに苦労しました。",
     "The goal set for this program was “to bring in graphical presentation”, and it took a lot of\n"
     "trial and error. Programming how it behaves was harder than the algorithms."},
    {"毎度のことですが、フリーウェアでの提供です。そのため万が一トラブルが生じても一切責任を負いません。",
     "As always, this is freeware, so I accept no responsibility for any trouble it may cause."},
    {"ケルナモ開発・教材部", "Kerunamo Development & Teaching Materials"},
    {"・更新履歴\u3000", "Update history"},
    {"２００１．\u3000７．２３\u3000\u3000Ver.1.0     初公開。", "2001-07-23    Ver.1.0     First release."},
    {"２００１．\u3000７．２１\u3000\u3000Ver.0.7     描画する際のバグを修正。乱数ルーチンの改良。",
     "2001-07-21    Ver.0.7     Fixed a drawing bug. Improved the random number routine."},
    {"２００１．\u3000７．\u3000３\u3000\u3000Ver.0.4     ショットキーダイオードの解析部分完成。",
     "2001-07-03    Ver.0.4     Schottky diode analysis completed."},
    {"２００１．\u3000６．２７\u3000\u3000Ver.0.3     ｐｎ 接合の解析部分完成。",
     "2001-06-27    Ver.0.3     pn junction analysis completed."},
});

}  // namespace

std::span<const Entry> formEntries() { return Entries; }

}  // namespace text
