#pragma once
// A host for driving the windows without a skin: messages are recorded and answered OK at
// once, the clocks and the system facts are whatever the test sets, and waiting for events
// moves the day-count clock straight to the time waited for, the monotonic clock with it.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/Window.h"

class TestHost : public form::Host {
 public:
  int showMessage(const form::ShownMessage& message) override {
    messages.push_back(message);
    return form::IDOK;
  }
  double nowDayCount() override { return dayCount; }
  std::int64_t nowSeconds() override { return seconds; }
  std::int64_t monotonicMs() override { return monotonic; }
  std::optional<info::MemoryFigures> memoryStatus() override { return memory; }
  std::optional<int> platformFamily() override { return family; }
  std::string systemName() override { return name; }
  void processMessages(double until) override {
    ++waits;
    if (onWait) onWait();
    monotonic += std::llround((until - dayCount) * 86400000.0);
    dayCount = until;
  }

  std::optional<std::string> saveFile(const std::string& name, const std::string& content) override {
    return keep(name, content);
  }
  std::optional<std::string> savePicture(const std::string& name, const std::string& svg, int scale) override {
    pictureScales.push_back(scale);
    return keep(name, svg);
  }
  bool copyText(const std::string& text) override {
    copied = text;
    return clipboardWorks;
  }
  // What the user does in the save dialog: saves (under the suggested name) or cancels.
  std::optional<std::string> keep(const std::string& name, const std::string& content) {
    if (cancelSaving) return std::nullopt;
    saved.push_back({name, content});
    return name;
  }
  // Recorded as its size in `saved`, whole in `images`.
  std::optional<std::string> saveImage(const std::string& name, const render::Image& image) override {
    if (cancelSaving) return std::nullopt;
    images.push_back(image);
    return keep(name, std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels");
  }
  bool cancelSaving = false;
  bool clipboardWorks = true;
  int projection() override { return projectionPercent; }
  std::optional<text::Language> chosenLanguage() override { return language; }
  void rememberLanguage(text::Language chosen) override { language = chosen; }
  std::string languageTag() override { return tag; }
  bool setProjection(int percent) override {
    projectionPercent = percent;
    return projectionLive;
  }

  std::vector<form::ShownMessage> messages;
  std::vector<std::pair<std::string, std::string>> saved;  // name, content
  std::vector<render::Image> images;
  std::string copied;
  std::vector<int> pictureScales;  // of each savePicture
  int projectionPercent = 0;       // none offered, as in the page
  std::optional<text::Language> language;  // none chosen
  std::string tag = "ja_JP.UTF-8";
  bool projectionLive = false;     // whether a new projection is in force at once
  double dayCount = 45000.5;
  std::int64_t seconds = 1'700'000'000;
  std::int64_t monotonic = 123'456;
  std::optional<info::MemoryFigures> memory;
  std::optional<int> family;
  std::string name;
  int waits = 0;
  std::function<void()> onWait;
};
