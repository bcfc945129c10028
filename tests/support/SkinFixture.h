#pragma once
// A main window built without the splash wait and shown through the Qt skin, for the tests
// that the skin shows, mirrors and forwards faithfully. Messages are recorded unless a test
// wants to see the real modal box.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Skin.h"
#include "app/Widgets.h"
#include "form/Main.h"

class SkinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    skin.messageHook = [this](const form::ShownMessage& m) {
      messages.push_back(m);
      return form::IDOK;
    };
    form = std::make_unique<TForm1>(skin, TForm1::Splash::Skip);
    form->Show();
    skin.sync();
    QApplication::processEvents();
  }
  void TearDown() override { form.reset(); }

  template <class W>
  W* widget(const char* name) const {
    W* w = skin.find<W>(form.get(), name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QWidget* window() const { return skin.viewOf(form.get()); }
  // A menu item chosen as the user would: its action triggered.
  void choose(const form::TMenuItem* item) const;

  app::Skin skin;  // before the form: the form tells it when it goes
  std::vector<form::ShownMessage> messages;
  std::unique_ptr<TForm1> form;
};

inline void SkinFixture::choose(const form::TMenuItem* item) const {
  auto* action = skin.viewOf(form.get())->findChild<QAction*>(QString::fromStdString(item->Name()));
  ASSERT_NE(action, nullptr) << item->Name();
  action->trigger();
}
