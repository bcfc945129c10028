#include "text/Tables.h"

namespace text::ja {

namespace {

// The lab window's notes on where its models stop holding, one row for each id of LabNote. Each
// line holds about eighteen full-width characters, the width of the numbers' memo.
constexpr Table<LabNote> Rows{{
    {LabNote::Intrinsic,
     "注意：真性に近づいています。\n"
     "ni = {0} cm⁻³ が、薄い側の\n"
     "ドーピング {1} cm⁻³ の 1/10 を\n"
     "超えます。熱で生まれる電子と\n"
     "正孔がドナーやアクセプタの数に\n"
     "迫り、接合は消えかけています。\n"
     "空乏層の幅や C はもう意味を\n"
     "もちません。"},
    {LabNote::Degenerate,
     "注意：縮退するほど濃いドーピング\n"
     "です。{1}では、この計算の\n"
     "ボルツマン統計がキャリアを\n"
     "{0} % 多く数えます（正しくは\n"
     "フェルミ・ディラック統計）。\n"
     "Vbi も電流もその分ずれます。"},
    {LabNote::SideN, "ｎ 側"},
    {LabNote::SideP, "ｐ 側"},
    {LabNote::SideBoth, "ｎ 側と ｐ 側"},
    {LabNote::FrozenOut,
     "注意：ドーパントが凍結して\n"
     "います。{0} K では{2}の\n"
     "{1} % しかイオン化して\n"
     "いません。残りはキャリアを\n"
     "捕らえたままで、中性領域の\n"
     "キャリアはそれだけ少なく、\n"
     "Vbi もその分低くなります。"},
    {LabNote::FrozenAssumedIonised,
     "注意：ドーパントはすべて\n"
     "イオン化したものとしています\n"
     "が、{0} K では{2}の {1} %\n"
     "しかイオン化しません。示した\n"
     "キャリア、Vbi、電流はもっと\n"
     "暖かい結晶のものです。"},
    {LabNote::Donors, "ドナー"},
    {LabNote::Acceptors, "アクセプタ"},
    {LabNote::HighInjection,
     "注意：高注入です。V = {0} V\n"
     "では、空乏層の端に注入された\n"
     "少数キャリアが、そこの多数キ\n"
     "ャリアの {1} 倍（1/10 以上）\n"
     "に達します。理想の式の\n"
     "exp(V/Vt) は成り立たず、電流は\n"
     "ゆるやかに増えます。"},
    {LabNote::SeriesResistance,
     "注意：直列抵抗が効いています。\n"
     "V = {0} V のうち {1} V が\n"
     "中性領域（{4}）\n"
     "で失われ、接合には\n"
     "かかりません（中性領域の抵抗\n"
     "{2} Ω·cm²、この面積で\n"
     "{3} Ω）。電流は抵抗で抑えられて\n"
     "います。"},
}};
static_assert(listsEveryIdInOrder(Rows));

}  // namespace

const Table<LabNote>& labNotes() { return Rows; }

}  // namespace text::ja
