#include "form/Window.h"

#include <algorithm>

#include "model/NumberText.h"

namespace form {

namespace {

// Japanese input methods type full width unless told otherwise, so a student's 「１１．８」
// means 11.8. Only the characters a number is written with are read as their ASCII twins
// (digits, both signs, the point and the exponent letter); anything else, a full-width space
// or another dash among them, still leaves the text not a number. The parser itself stays
// strict, so that it keeps matching the C library's.
std::string foldFullWidthNumber(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // U+FF01..U+FF5E, each an ASCII character plus 0xFEE0, is EF BC|BD xx in UTF-8.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead == 0xEF && i + 2 < text.size()) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      const auto third = static_cast<unsigned char>(text[i + 2]);
      if ((second == 0xBC || second == 0xBD) && (third & 0xC0) == 0x80) {
        const unsigned codePoint = 0xF000u | (second & 0x3Fu) << 6 | (third & 0x3Fu);
        const char ascii = static_cast<char>(codePoint - 0xFEE0u);
        if ((ascii >= '0' && ascii <= '9') || ascii == '+' || ascii == '-' || ascii == '.' || ascii == 'e' ||
            ascii == 'E') {
          folded += ascii;
          i += 2;
          continue;
        }
      }
    }
    folded += text[i];
  }
  return folded;
}

// What a message quotes of an entry: the text as typed, or of a long one (a megabyte pasted
// by mistake) its first characters and "…", so that the message stays a few lines on screen.
std::string quotedEntry(std::string_view text) {
  constexpr std::size_t MaxCharacters = 40;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == MaxCharacters) return std::string(text.substr(0, i)) + "…";
  }
  return std::string(text);
}

}  // namespace

model::Real StrToFloat(std::string_view text) {
  if (const auto value = model::parseNumber(foldFullWidthNumber(text))) return *value;
  // The message quotes the text as the student typed it.
  throw EConvertError(text::format("'{0}' は浮動小数点数ではありません", {quotedEntry(text)}));
}

std::string FloatToStr(model::Real value) { return model::formatGeneral(value); }

namespace {
std::vector<TForm*>& registry() {
  static std::vector<TForm*> forms;
  return forms;
}
}  // namespace

TForm::TForm(Host& host, WindowKind kind, std::string name, std::string caption, int clientWidth,
             int clientHeight)
    : TObject(std::move(name)),
      host_(host),
      kind_(kind),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight) {
  static std::uint64_t created = 0;
  serial_ = ++created;
  registry().push_back(this);
}

TForm::~TForm() {
  std::erase(registry(), this);
  host_.windowDestroyed(*this);
}

const std::vector<TForm*>& TForm::all() { return registry(); }

void TForm::changeLanguage(text::Language language) {
  text::setLanguage(language);
  // A copy: a window may open another while it writes itself anew.
  const std::vector<TForm*> windows = registry();
  for (TForm* window : windows) {
    if (window->caption_.retranslate()) ++window->captionRevision_;
    for (const auto& control : window->controls_) control->retranslate();
    window->menu_.retranslate();
  }
  for (TForm* window : windows) window->languageChanged();
}

void TForm::Show() {
  visible_ = true;
  ++raiseCount_;
}

void TForm::Close() { visible_ = false; }

void TForm::resized(int clientWidth, int clientHeight) {
  clientWidth = std::max(clientWidth, minClientWidth_);
  clientHeight = std::max(clientHeight, minClientHeight_);
  if (clientWidth == clientWidth_ && clientHeight == clientHeight_) return;
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  layOut();
}

bool TForm::pressKey(WindowKey key, const TControl* focus) {
  if (key == WindowKey::Enter && focus && focus->kind() == ControlKind::Edit &&
      enterInEntry(static_cast<const TEdit&>(*focus)))
    return true;
  if (key == WindowKey::Escape && closesOnEscape_) {
    Close();
    return true;
  }
  if (kind_ != WindowKind::Dialog) return false;
  if (key == WindowKey::Enter) {
    for (const auto& control : controls_) {
      if (control->kind() != ControlKind::Button) continue;
      auto& button = static_cast<TButton&>(*control);
      if (button.isDefault) button.click();
    }
  }
  return true;
}

void TForm::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EConvertError& e) {
    host_.showMessage({MessageKind::Exception, std::string(text::tr("ケルナモ")), e.message()});
  } catch (const std::exception& e) {
    host_.showMessage({MessageKind::Exception, std::string(text::tr("ケルナモ")), e.what()});
  }
}

TTimer* TForm::addTimer(std::string name, int intervalMs, std::function<void()> onTimer) {
  timers_.push_back(std::make_unique<TTimer>(std::move(name), intervalMs, std::move(onTimer)));
  return timers_.back().get();
}

}  // namespace form
