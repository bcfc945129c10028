#pragma once
// A window of the test's own with a slider, a drop-down list and a label, for the tests of the
// bridge and of the Qt skin: no window of the program has these controls yet. Its handlers
// record what they found and show the voltage on the label, as a window that recomputes while
// the slider moves would.
#include <string>
#include <vector>

#include "form/Window.h"

class SliderWindow : public form::TForm {
 public:
  explicit SliderWindow(form::Host& host)
      : form::TForm(host, form::WindowKind::Tool, "SliderForm", "Slider", 320, 100) {
    Voltage = add<form::TTrackBar>("VoltageTrackBar", form::Bounds{8, 8, 200, 28}, nullptr, "印加電圧 [mV]");
    Voltage->setRange(-500, 500);
    Voltage->setFrequency(100);
    Material = add<form::TComboBox>("MaterialComboBox", form::Bounds{8, 44, 120, 21}, nullptr,
                                    std::vector<std::string>{"Si", "Ge", "GaAs", "4H-SiC"}, "半導体");
    Material->setItemIndex(0);
    Shown = add<form::TLabel>("VoltageLabel", form::Bounds{216, 16, 60, 12}, nullptr);
    Shown->setCaption("0 mV");
    Voltage->onChange = [this] {
      positions.push_back(Voltage->Position());
      Shown->setCaption(std::to_string(Voltage->Position()) + " mV");
    };
    Material->onChange = [this] { choices.push_back(Material->ItemIndex()); };
  }
  form::TTrackBar* Voltage;
  form::TComboBox* Material;
  form::TLabel* Shown;
  std::vector<int> positions;  // the slider's position each run of its handler found
  std::vector<int> choices;    // the list's choice each run of its handler found
};
