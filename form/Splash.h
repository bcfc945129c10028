#pragma once
// The borderless window shown while the main window is being built: the program's picture
// on a panel, centred on the screen.
#include "form/Window.h"

class TSplashForm : public form::TForm {
 public:
  explicit TSplashForm(form::Host& host);

  form::TPanel* Panel1 = nullptr;
  form::TImage* Image1 = nullptr;
};
