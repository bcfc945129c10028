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
});

}  // namespace

std::span<const Entry> skinEntries() { return Entries; }

}  // namespace text
