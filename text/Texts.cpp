#include "text/Texts.h"

#include <array>

#include "text/Catalogue.h"
#include "text/Tables.h"

namespace text {

namespace {

template <TextId Id>
const Table<Id>& table(Language language);

template <>
const Table<Info>& table<Info>(Language language) {
  switch (language) {
    case Language::Japanese: return ja::info();
    case Language::English: return en::info();
  }
  return ja::info();
}

template <>
const Table<LabNote>& table<LabNote>(Language language) {
  switch (language) {
    case Language::Japanese: return ja::labNotes();
    case Language::English: return en::labNotes();
  }
  return ja::labNotes();
}

}  // namespace

template <TextId Id>
std::string_view tr(Id id, Language language) {
  const auto index = static_cast<std::size_t>(id);
  const Table<Id>& rows = table<Id>(language);
  return index < rows.size() ? rows[index].text : std::string_view{};
}

template <TextId Id>
std::string format(Id id, std::initializer_list<std::string_view> values) {
  return fillPlaces(tr(id), values);
}

template std::string_view tr(Info, Language);
template std::string_view tr(LabNote, Language);
template std::string format(Info, std::initializer_list<std::string_view>);
template std::string format(LabNote, std::initializer_list<std::string_view>);

// Other texts show a few of the panel's through the catalogue: the help list's items, which the
// list shows in the language in force itself, and the change words, which the working's table
// of the changes uses too. Their entries are made from the tables, so that each is written once.
std::span<const Entry> infoEntries() {
  static constexpr Info Shared[] = {Info::ItemOverview, Info::ItemUsage,    Info::ItemDisplay, Info::ItemDiagrams,
                                    Info::ItemSurprise, Info::Increased, Info::Decreased};
  static const auto entries = [] {
    std::array<Entry, std::size(Shared)> made{};
    for (std::size_t i = 0; i < made.size(); ++i)
      made[i] = {tr(Shared[i], Language::Japanese), tr(Shared[i], Language::English)};
    return made;
  }();
  return entries;
}

}  // namespace text
