#pragma once
// Holds TAboutBox; the file keeps its module name, Version, which the README's tables use.
// The About box: the picture, the program's title, version and makers, and an OK button.
// It lives hidden from start-up to exit and is only ever shown modelessly.
#include "form/Window.h"

class TAboutBox : public form::TForm {
 public:
  explicit TAboutBox(form::Host& host);

  form::TPanel* Panel1 = nullptr;
  form::TImage* ProgramIcon = nullptr;
  form::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
               *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
  form::TButton* OKButton = nullptr;

  // Closes the box (its modal result is OK, which only a modal showing would read).
  void OKButtonClick(form::TObject* Sender);
};
