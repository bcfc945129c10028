#include <array>

#include "text/Catalogue.h"

namespace text {

namespace {

// Japanese as written where it is used, then the English a student reads in its place.
constexpr auto Entries = std::to_array<Entry>({
    {"", ""},
});

}  // namespace

std::span<const Entry> plotEntries() { return Entries; }

}  // namespace text
