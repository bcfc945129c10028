#pragma once
// Holds TForm2; the file keeps its module name, kousin, which the README's tables use.
// The update-history window: a greeting to the user and the list of releases in an editable
// memo, and a close button. It lives hidden from start-up to exit; what the user types into
// the memo stays until the program ends, through a change of language too.
#include "form/Window.h"

class TForm2 : public form::TForm {
 public:
  explicit TForm2(form::Host& host);

  form::TButton* Button1 = nullptr;
  form::TMemo* Memo1 = nullptr;

  // Closes (hides) the window.
  void Button1Click(form::TObject* Sender);

 protected:
  void languageChanged() override;

 private:
  // The memo's text as the program last wrote it.
  std::string written_;
};
