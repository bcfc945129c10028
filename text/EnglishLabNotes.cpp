#include "text/Tables.h"

namespace text::en {

namespace {

// The lab window's notes on where its models stop holding, one row for each id of LabNote.
constexpr Table<LabNote> Rows{};
static_assert(listsEveryIdInOrder(Rows));

}  // namespace

const Table<LabNote>& labNotes() { return Rows; }

}  // namespace text::en
