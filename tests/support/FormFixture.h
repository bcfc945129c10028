#pragma once
// A main window built without the splash wait, with its timers on a manual clock and its
// message boxes recorded instead of shown.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Main.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageHook([this](const platform::ShownMessage& m) {
      messages.push_back(m);
      return platform::IDOK;
    });
    form = std::make_unique<TForm1>(TForm1::Splash::Skip);
  }

  void TearDown() override {
    form.reset();
    platform::setMessageHook(nullptr);
  }

  static bool shown(const QWidget* w) { return !w->isHidden(); }

  void type(QLineEdit* edit, const QString& text) { edit->setText(text); }

  // Fills the six parameter edits in order; a null entry leaves that edit alone.
  void enter(const char* area, const char* permittivity, const char* vd, const char* nd,
             const char* na, const char* v) {
    QLineEdit* edits[] = {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6};
    const char* texts[] = {area, permittivity, vd, nd, na, v};
    for (int i = 0; i < 6; ++i)
      if (texts[i]) edits[i]->setText(QString::fromUtf8(texts[i]));
  }

  QString lastCaption() const { return messages.empty() ? QString() : messages.back().caption; }
  QString lastText() const { return messages.empty() ? QString() : messages.back().text; }

  static double number(const QLineEdit* edit) { return edit->text().toDouble(); }

  platform::ManualClock clock;  // before the form: its timers attach to it
  std::vector<platform::ShownMessage> messages;
  std::unique_ptr<TForm1> form;
};
