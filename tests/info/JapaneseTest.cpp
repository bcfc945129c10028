// The information panel's Japanese, byte for byte as the panel has always shown it: each text's
// length in bytes and its FNV-1a hash, so that a space lost or added, an ordinary space turned
// ideographic or a character changed anywhere in a padded paragraph is caught, whichever road
// shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "text/Texts.h"

namespace {

using text::Info;

// Hashes byte by byte, so the result depends on the UTF-8 encoding and on the order of the bytes,
// not on characters. An empty view skips the loop and returns the starting value.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : bytes) {
    // The cast matters where char is signed: the byte 0xE3, which opens an ideographic space,
    // would otherwise widen to 0xFFFFFFFFFFFFFFE3 and flip the upper 56 bits as well. The
    // exclusive or comes before the multiplication, which is what makes this FNV-1a rather than
    // FNV-1.
    hash ^= static_cast<unsigned char>(c);
    // Unsigned overflow wraps modulo 2^64, as the hash requires.
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

TEST(InfoInJapanese, EveryTextIsAsItWas) {
  // Rows stand in the order of the enumerators, since the loop compares each id with its index.
  // Intro5 follows Intro3 directly and so must have the value 4. Rewording a text on purpose means
  // replacing both numbers in its row.
  const struct {
    Info id;
    std::size_t bytes;
    std::uint64_t hash;
  } texts[] = {
      {Info::Intro0, 69, 0x251D29F4A88E9962ULL},
      {Info::Intro1, 42, 0xC0F93D5A5C5A96E5ULL},
      {Info::Intro2, 63, 0xCDF2E7294A9D114BULL},
      {Info::Intro3, 42, 0x1DA2686FCE77D9E9ULL},
      {Info::Intro5, 27, 0xE68DA6B0A76EA407ULL},
      {Info::ItemOverview, 45, 0xF00DA5C7D8B1BEEBULL},
      {Info::ItemUsage, 30, 0xF4C775E61EDAFEA5ULL},
      {Info::ItemDisplay, 39, 0x6455BB624778E221ULL},
      {Info::ItemDiagrams, 45, 0x6EF7C3D5F6E2713EULL},
      {Info::ItemSurprise, 39, 0x0602C5A47BEF0FF8ULL},
      {Info::TopicOverview, 640, 0x097B4D20A4928E3CULL},
      {Info::TopicUsage, 823, 0x32ACDB307C52C860ULL},
      {Info::TopicDisplay, 581, 0xEACC47998F581D19ULL},
      {Info::TopicDiagrams, 748, 0x33CF4F78F5B08806ULL},
      {Info::Hint, 62, 0xE2DA356804E8CC73ULL},
      {Info::Miss, 27, 0x8A2FC98250ADC6A4ULL},
      {Info::Fortune, 51, 0xFB70011D1175CA1DULL},
      {Info::JunctionStructure, 499, 0x9DE2E118D77EB600ULL},
      {Info::WhyStep, 731, 0xF93A2BF682A5D923ULL},
      {Info::MemoryHeading, 42, 0x615EA38218EC4BACULL},
      {Info::MemoryLoad, 26, 0x152B50F0203D20DBULL},
      {Info::MemoryTotalPhysical, 27, 0x65FD2C353C8DE4ABULL},
      {Info::MemoryAvailablePhysical, 30, 0xAD45892B5E09993CULL},
      {Info::MemoryTotalPageFile, 39, 0x781EE2B23839AD80ULL},
      {Info::MemoryAvailablePageFile, 42, 0xE727AC2262C38F17ULL},
      {Info::HighLoadWarning, 174, 0x463D94B044AA40A4ULL},
      {Info::SystemHeading, 38, 0xF0F35BD7BD95EDC5ULL},
      {Info::Win32s, 157, 0xD817E2741E6596F9ULL},
      {Info::Windows9x, 168, 0x12DF155074509E83ULL},
      {Info::WindowsNt, 197, 0x23F2D4DB66981106ULL},
      {Info::OtherSystem, 27, 0x98308FF4225375FEULL},
      {Info::ReportHeading, 53, 0x6F13F95B298B6478ULL},
      {Info::PnNSide, 33, 0xB7A958C9CD6090A2ULL},
      {Info::PnPSide, 33, 0x3CDBBD59450D84CCULL},
      {Info::PnTotal, 32, 0xCD5B09EDBD1E37DEULL},
      {Info::SchottkyPSide, 34, 0xCE1726D21298ECA6ULL},
      {Info::SchottkyNSide, 34, 0xF741047720B15F78ULL},
      {Info::SchottkyTotal, 33, 0xAE415B0A0A26C244ULL},
      {Info::MetalUnchanged, 32, 0x2F9FE4D2E69E397EULL},
      {Info::WidthWord, 62, 0x737B5653E7E2EA43ULL},
      {Info::ReportCapacitance, 31, 0x5667DB328202A589ULL},
      {Info::CapacitanceWord, 61, 0xAAA39CB9F87DB134ULL},
      {Info::Increased, 6, 0x7848663B00C75E18ULL},
      {Info::Decreased, 6, 0x96A9B8C8037F3F4CULL},
      {Info::FitBoth, 65, 0xEB21CBB8F2D83B27ULL},
      {Info::FitVoltage, 46, 0xC4EA7F65C665414DULL},
      {Info::FitWidth, 37, 0x5841B78D64A3BDCFULL},
      {Info::FitNeither, 20, 0x87E1DA314AC70294ULL},
      {Info::BelowOnePercent, 8, 0xD540BFFBD7D1E887ULL},
  };
  // Stops the test before the loop when a row is missing or extra. With the count right and each
  // id equal to its index, no text can be skipped or listed twice.
  ASSERT_EQ(std::size(texts), text::idCount<Info>) << "a text without its length and hash";
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    const std::string_view japanese = text::tr(texts[i].id, text::Language::Japanese);
    // The expectations below don't end the loop, so one run reports every changed text, and this
    // trace tells them apart.
    SCOPED_TRACE("id " + std::to_string(i) + ": " + std::string(japanese));
    EXPECT_EQ(texts[i].id, static_cast<Info>(i));
    // Swapping an ordinary space for an ideographic one adds two bytes and shows here; a change
    // that keeps the length is left to the hash.
    EXPECT_EQ(japanese.size(), texts[i].bytes);
    EXPECT_EQ(fnv1a(japanese), texts[i].hash);
  }
}

}  // namespace
