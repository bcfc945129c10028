#include "form/Window.h"

#include "model/NumberText.h"

namespace form {

model::Real StrToFloat(std::string_view text) {
  if (const auto value = model::parseNumber(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' は浮動小数点数ではありません");
}

std::string FloatToStr(model::Real value) { return model::formatGeneral(value); }

namespace {
std::vector<TForm*>& registry() {
  static std::vector<TForm*> forms;
  return forms;
}
}  // namespace

TForm::TForm(Host& host, std::string name, std::string caption, int clientWidth, int clientHeight)
    : TObject(std::move(name)),
      host_(host),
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

void TForm::Show() {
  visible_ = true;
  ++raiseCount_;
}

void TForm::Close() { visible_ = false; }

void TForm::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    host_.showMessage({MessageKind::Exception, "ケルナモ", e.what()});
  }
}

TTimer* TForm::addTimer(std::string name, int intervalMs, std::function<void()> onTimer) {
  timers_.push_back(std::make_unique<TTimer>(std::move(name), intervalMs, std::move(onTimer)));
  return timers_.back().get();
}

}  // namespace form
