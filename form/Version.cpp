#include "form/Version.h"

using form::Bounds;
using form::FontSpec;

TAboutBox::TAboutBox(form::Host& host)
    : form::TForm(host, form::WindowKind::Dialog, "AboutBox", "バージョン情報", 343, 202) {
  Panel1 = add<form::TPanel>("Panel1", Bounds{0, 0, 105, 192}, nullptr);
  // The tall picture squeezed into the narrow panel, proportions not kept.
  ProgramIcon = add<form::TImage>("ProgramIcon", Bounds{2, 2, 95, 183}, Panel1, "splash", true);
  Panel1->setSpokenName("絵の枠");
  ProgramIcon->setSpokenName("ケルナモの絵");

  auto label = [&](const char* name, Bounds bounds, const char* caption, FontSpec font) {
    auto* l = add<form::TLabel>(name, bounds, nullptr);
    l->setFont(font);
    l->setCaption(caption);
    return l;
  };
  const FontSpec title{13, true};
  Label1 = label("Label1", {112, 16, 4, 12}, "", FontSpec{});
  // The title on two lines that end at about the same right edge.
  Label2 = label("Label2", {112, 16, 215, 13}, "ダイオード空乏層・接合容量解析", title);
  Label3 = label("Label3", {240, 32, 95, 13}, "“ケルナモ”", title);
  Label4 = label("Label4", {216, 56, 84, 15}, "Version " KERUNAMO_VERSION, FontSpec{15, true});
  Label5 = label("Label5", {120, 88, 115, 12}, "Copyright(C) 2001.7", FontSpec{});
  Label6 = label("Label6", {120, 112, 216, 12}, "ケルナモ開発チーム\u3000教材部", FontSpec{});
  Label7 = label("Label7", {176, 136, 156, 12}, "教材班\u3000ケルナモ係", FontSpec{});

  // Enter presses it; Escape is not a way out.
  OKButton = add<form::TButton>("OKButton", Bounds{175, 164, 75, 25}, nullptr, true);
  OKButton->setText("OK");
  OKButton->onClick = [this] { guarded([&] { OKButtonClick(OKButton); }); };
}

void TAboutBox::OKButtonClick(form::TObject*) { Close(); }
