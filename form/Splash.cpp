#include "form/Splash.h"

TSplashForm::TSplashForm(form::Host& host)
    : form::TForm(host, form::WindowKind::Splash, "SplashForm", "", 320, 360) {
  // One pixel wider and taller than the window, so that only its left and top edges show.
  Panel1 = add<form::TPanel>("Panel1", form::Bounds{0, 0, 321, 361}, nullptr, true);
  // Unscaled at the top-left corner: the panel shows in the strips right of and below it.
  Image1 = add<form::TImage>("Image1", form::Bounds{8, 8, 305, 353}, Panel1, "splash");
  Panel1->setSpokenName("絵の枠");
  Image1->setSpokenName("ケルナモの絵");
}
