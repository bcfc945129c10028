#pragma once
// The languages' tables of the long texts (Texts.h), for the files that write them and the
// look-up that chooses among them.
#include <array>
#include <cstddef>
#include <string_view>

#include "text/Texts.h"

namespace text {

// A row: the id beside its text, so that a table reads as a list of its texts.
template <TextId Id>
struct Row {
  Id id;
  std::string_view text;
};

template <TextId Id>
using Table = std::array<Row<Id>, idCount<Id>>;

// Whether a table lists every id once, in the order of the enum, so that the look-up is an
// index. A row left out leaves an empty one at the end, whose id is out of place, and one too
// many does not compile: each table is checked by a static_assert beside it.
template <TextId Id>
consteval bool listsEveryIdInOrder(const Table<Id>& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].id != static_cast<Id>(i)) return false;
  return true;
}

namespace ja {
const Table<Info>& info();
const Table<LabNote>& labNotes();
}  // namespace ja

namespace en {
const Table<Info>& info();
const Table<LabNote>& labNotes();
}  // namespace en

}  // namespace text
