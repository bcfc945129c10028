// libFuzzer target for the entry parser, the door every typed character comes through.
// For any byte string: parsing must not crash (AddressSanitizer and UBSan watch), a value it
// accepts is finite, the value's 15-digit text reads back to a value with the same text, and
// on x86-64 both agree bit for bit with the C library on the hardware's long double.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/NumberText.h"
#if defined(__x86_64__)
#include "differential/LongDoubleReference.h"
#endif

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "parse_fuzz: %s for '%.*s'\n", what, static_cast<int>(std::min<std::size_t>(text.size(), 200)),
               text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = model::parseNumber(text);

#if defined(__x86_64__)
  const auto expected = reference::parse(text);
  if (value.has_value() != expected.has_value()) fail("acceptance differs from strtold", text);
  if (value && !reference::sameBits(*value, reference::fromHardware(*expected)))
    fail("value differs from strtold", text);
#endif
  if (!value) return 0;

  if (!isfinite(*value) || !std::isfinite(static_cast<double>(*value))) fail("accepted a non-finite value", text);
  const std::string shown = model::formatGeneral(*value);
#if defined(__x86_64__)
  if (shown != reference::format(reference::toHardware(*value))) fail("text differs from snprintf's", text);
#endif
  const auto back = model::parseNumber(shown);
  if (back) {
    if (model::formatGeneral(*back) != shown) fail("text does not read back to itself", text);
  } else if (!(shown == "1.79769313486232E308" || shown == "-1.79769313486232E308")) {
    // Only the largest doubles' texts round beyond what a double holds.
    fail("text does not read back", text);
  }
  return 0;
}
