#include <array>

#include "text/Catalogue.h"

namespace text {

namespace {

// Japanese as written where it is used, then the English a student reads in its place.
constexpr auto Entries = std::to_array<Entry>({
    // The page's own texts around the windows.
    {"閉じる", "Close"},
    {"ケルナモを終了しました。", "Kerunamo has ended."},
    {"もう一度開く", "Open again"},
    // The desktop's own texts.
    {"名前を付けて保存", "Save As"},
    {" エラー <保存できません>", "Error: cannot save"},
    {"ファイルに書き込めませんでした。\n\n{0}\n{1}", "The file could not be written.\n\n{0}\n{1}"},
    {"ケルナモ: pn 接合とショットキーダイオードの空乏層と接合容量を計算し、エネルギーバンド図を描きます。",
     "Kerunamo: computes the depletion layers and the junction capacitance of pn and Schottky diodes and draws "
     "their energy-band diagrams."},
    // What a screen reader hears of the controls (form/Access.cpp): how a name is joined to
    // its unit or value, the units in words, and the names of the controls no label names.
    {"{0}、{1}", "{0}, {1}"},
    {"{0}：{1} {2}", "{0}: {1} {2}"},
    {"{0}：{1}", "{0}: {1}"},
    {"平方センチメートル", "square centimetres"},
    {"毎立方センチメートル", "per cubic centimetre"},
    {"ボルト", "volts"},
    {"ナノメートル", "nanometres"},
    {"ピコファラド", "picofarads"},
    {"ケルビン", "kelvin"},
    {"電子ボルト", "electronvolts"},
    {"秒", "seconds"},
    {"描画領域", "Drawing area"},
    {"ｐｎ 接合ダイオードのエネルギーバンド図", "Energy band diagram of the pn junction diode"},
    {"金属-ｐ 形半導体接触のエネルギーバンド図", "Energy band diagram of the metal / p-type contact"},
    {"金属-ｎ 形半導体接触のエネルギーバンド図", "Energy band diagram of the metal / n-type contact"},
    {"情報パネル", "Information panel"},
    {"お知らせ：変化の報告が情報パネルにあります", "Notice: a report of the changes is in the information panel"},
    {"情報パネルの案内", "About the information panel"},
    {"ヘルプの項目", "Help topics"},
    {"情報パネルを閉じる", "Close the information panel"},
    {"選んだ項目の説明", "The topic chosen"},
    {"変化の報告", "Report of the changes"},
    {"電子の寿命 τn", "Electron lifetime τn"},
    {"正孔の寿命 τp", "Hole lifetime τp"},
    {"計算した値", "Computed values"},
    {"絵の枠", "Picture frame"},
    {"ケルナモの絵", "The program's picture"},
});

}  // namespace

std::span<const Entry> skinEntries() { return Entries; }

}  // namespace text
