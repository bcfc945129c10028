// The host of the windows in the page: messages, clocks, files and the clipboard go out to
// the page's script (Module.kerunamo), the splash waits in the browser's event loop.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "web/Bridge.h"

namespace {

// The text goes with its length: it may quote an entry with a NUL in it.
EM_JS(void, pageShowMessage, (int kind, const char* caption, const char* text, int length), {
  const quoted = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
  Module.kerunamo.showMessage(kind, UTF8ToString(caption), quoted);
});

EM_JS(double, pageNow, (), { return Date.now(); });

EM_JS(char*, pageSystemName, (), {
  const name = Module.kerunamo.systemName();
  const size = lengthBytesUTF8(name) + 1;
  const text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});

EM_JS(void, pageSync, (), { Module.kerunamo.sync(); });

// A text the page made for us, freed once copied.
std::string takeText(char* made) {
  std::string text(made);
  free(made);
  return text;
}

// The language the user chose in the page before ("ja", "en", or "" for none) and the
// browser's own language.
EM_JS(char*, pageLanguage, (int chosen), {
  const tag = chosen ? Module.kerunamo.chosenLanguage() : Module.kerunamo.languageTag();
  const size = lengthBytesUTF8(tag) + 1;
  const text = _malloc(size);
  stringToUTF8(tag, text, size);
  return text;
});

EM_JS(void, pageRememberLanguage, (const char* code), { Module.kerunamo.rememberLanguage(UTF8ToString(code)); });

// `scale` 0 saves the content as it is; 1 or 2 draws the SVG document as PNG at that many times
// its size.
EM_JS(void, pageSave, (const char* name, const char* content, int scale), {
  Module.kerunamo.save(UTF8ToString(name), UTF8ToString(content), scale);
});

// The pixels as R, G, B, A bytes, copied at once: the page encodes them after this returns.
EM_JS(void, pageSaveImage, (const char* name, const std::uint8_t* rgba, int width, int height), {
  Module.kerunamo.saveImage(UTF8ToString(name), HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_JS(int, pageCopy, (const char* text), { return Module.kerunamo.copyText(UTF8ToString(text)) ? 1 : 0; });

class PageHost : public form::Host {
 public:
  int showMessage(const form::ShownMessage& message) override {
    // The page shows the window as it is now behind a modal dialog, and holds back what the
    // handler changes after it until the dialog is closed with its one button.
    const int kind = message.kind == form::MessageKind::Warning ? 0 : message.kind == form::MessageKind::Exception ? 1 : 2;
    pageShowMessage(kind, message.caption.c_str(),
                    message.text.data(), static_cast<int>(message.text.size()));
    return form::IDOK;
  }
  double nowDayCount() override {
    // Milliseconds since 1970-01-01 (UTC) as days since 1899-12-30.
    return pageNow() / 86400000.0 + 25569.0;
  }
  std::int64_t nowSeconds() override { return static_cast<std::int64_t>(pageNow() / 1000.0); }
  // performance.now(): it never steps with the calendar clock.
  std::int64_t monotonicMs() override { return static_cast<std::int64_t>(emscripten_get_now()); }
  // A page cannot read the memory figures: the item shows its heading alone.
  std::optional<info::MemoryFigures> memoryStatus() override { return std::nullopt; }
  std::optional<int> platformFamily() override { return std::nullopt; }
  std::string systemName() override { return takeText(pageSystemName()); }
  // The page offers the file as a download: the browser asks where, and never writes over
  // a file without asking.
  // The download is offered under its name; where it goes is the browser's to say.
  std::optional<std::string> saveFile(const std::string& name, const std::string& content) override {
    pageSave(name.c_str(), content.c_str(), 0);
    return name;
  }
  std::optional<std::string> savePicture(const std::string& name, const std::string& svg, int scale) override {
    pageSave(name.c_str(), svg.c_str(), std::max(scale, 1));
    return name;
  }
  std::optional<std::string> saveImage(const std::string& name, const render::Image& image) override {
    pageSaveImage(name.c_str(), kn_rgba(image.pixels.data(), image.width, 0, 0, image.width, image.height),
                  image.width, image.height);
    return name;
  }
  bool copyText(const std::string& text) override { return pageCopy(text.c_str()) != 0; }
  // The page grows with the browser's own zoom: the windows offer no projection of their own.
  int projection() override { return 0; }

  std::optional<text::Language> chosenLanguage() override {
    const std::string code = takeText(pageLanguage(1));
    if (code == "ja") return text::Language::Japanese;
    if (code == "en") return text::Language::English;
    return std::nullopt;
  }
  void rememberLanguage(text::Language language) override {
    pageRememberLanguage(language == text::Language::Japanese ? "ja" : "en");
  }
  std::string languageTag() override { return takeText(pageLanguage(0)); }

  void processMessages(double until) override {
    // The page paints the splash while the wait sleeps in the browser's event loop.
    pageSync();
    // Never longer than the splash's two seconds: the calendar clock may be set back between
    // the caller's reading and this one.
    const double remaining = std::min((until - nowDayCount()) * 86400000.0, 2000.0);
    emscripten_sleep(static_cast<unsigned>(remaining > 1 ? remaining : 1));
  }
};


}  // namespace

form::Host& pageHost() {
  static PageHost instance;
  return instance;
}
