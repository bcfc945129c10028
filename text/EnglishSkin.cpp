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
});

}  // namespace

std::span<const Entry> skinEntries() { return Entries; }

}  // namespace text
