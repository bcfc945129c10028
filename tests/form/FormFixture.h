#pragma once
// A main window built without the splash wait, driven as a user would (type into a record,
// click, tick), with its timers on a manual clock and its messages recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "form/Main.h"
#include "support/TestHost.h"

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override { form = std::make_unique<TForm1>(host, TForm1::Splash::Skip); }
  void TearDown() override { form.reset(); }

  static bool shown(const form::TControl* c) { return !c->isHidden(); }

  // Fills the six parameter edits in order; a null entry leaves that edit alone.
  void enter(const char* area, const char* permittivity, const char* vd, const char* nd,
             const char* na, const char* v) {
    form::TEdit* edits[] = {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6};
    const char* texts[] = {area, permittivity, vd, nd, na, v};
    for (int i = 0; i < 6; ++i)
      if (texts[i]) edits[i]->setText(texts[i]);
  }

  const std::vector<form::ShownMessage>& messages() const { return host.messages; }
  std::string lastCaption() const { return host.messages.empty() ? std::string() : host.messages.back().caption; }
  std::string lastText() const { return host.messages.empty() ? std::string() : host.messages.back().text; }

  static double number(const form::TEdit* edit) { return std::stod(edit->text()); }

  form::ManualClock clock;  // before the form: its timers attach to it
  TestHost host;
  std::unique_ptr<TForm1> form;
};
