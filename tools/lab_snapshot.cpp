// Writes what the lab shows and writes, over a table of cases, as one file per output into a
// folder, so that two builds can be compared with `diff -r`: a change that should alter
// nothing the student or the command sees (a reshaping of the code) is checked against the
// build before it. Every CSV, head line and refusal of kerunamo-lab; every page of the lab
// window as SVG with its description, the numbers beside it and the CSV it saves, in
// Japanese and English; the information panel's long texts in both languages.
//
//   cmake --build build --target lab_snapshot && build/tools/lab_snapshot DIR
//
// It prints the number of cases written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Lab.h"
#include "form/Lab.h"
#include "info/ChangeReport.h"
#include "info/HelpTopics.h"
#include "info/Surprise.h"
#include "support/TestHost.h"
#include "text/Language.h"

namespace {

namespace fs = std::filesystem;

fs::path root;
int cases = 0;

void write(const std::string& name, const std::string& content) {
  std::ofstream(root / name, std::ios::binary) << content;
}

struct Device {
  const char* analysis;  // as kerunamo-lab takes it
  int analysisIndex;     // the lab window's list
  const char* material;
  int materialIndex;
  const char* temperature;
  const char* na;
  const char* nd;
  const char* barrier;  // metal contacts
};

std::vector<Device> devices() {
  struct M {
    const char* name;
    int index;
    const char* barrier;
  };
  const M materials[] = {{"Si", 0, "0.7"}, {"Ge", 1, "0.4"}, {"GaAs", 2, "0.85"}, {"4H-SiC", 3, "1.5"}};
  const char* temperatures[] = {"200", "300", "450"};
  std::vector<Device> out;
  for (const M& m : materials)
    for (const char* t : temperatures) {
      for (auto [na, nd] : {std::pair{"1e17", "1e15"}, {"1e15", "1e18"}, {"1e18", "1e18"}})
        out.push_back({"pn", 0, m.name, m.index, t, na, nd, ""});
      for (const char* na : {"1e15", "1e17"}) out.push_back({"metal-p", 1, m.name, m.index, t, na, "", m.barrier});
      for (const char* nd : {"1e16", "1e18"}) out.push_back({"metal-n", 2, m.name, m.index, t, "", nd, m.barrier});
    }
  return out;
}

std::string stem(const Device& d) {
  std::string s = std::string(d.analysis) + "_" + d.material + "_T" + d.temperature;
  if (*d.na) s += std::string("_na") + d.na;
  if (*d.nd) s += std::string("_nd") + d.nd;
  return s;
}

void command(const std::string& name, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = cli::runLab(args, out, err);
  write("cli_" + name, "rc " + std::to_string(rc) + "\n--- out\n" + out.str() + "--- err\n" + err.str());
  ++cases;
}

std::vector<std::string> deviceArgs(const char* verb, const Device& d) {
  std::vector<std::string> a = {verb, "--analysis", d.analysis, "--material", d.material, "--temperature", d.temperature};
  if (*d.na) a.insert(a.end(), {"--na", d.na});
  if (*d.nd) a.insert(a.end(), {"--nd", d.nd});
  if (*d.barrier) a.insert(a.end(), {"--barrier", d.barrier});
  return a;
}

void commands(const std::vector<Device>& all) {
  for (const Device& d : all) {
    const std::string s = stem(d);
    for (const char* v : {"0", "-1", "0.3"}) {
      std::vector<std::string> a = deviceArgs("profile", d);
      a.insert(a.end(), {"--voltage", v});
      command(s + "_profile_V" + v, a);
    }
    command(s + "_cv", deviceArgs("cv", d));
    command(s + "_iv", deviceArgs("iv", d));
  }
  // Options and refusals.
  const std::vector<std::vector<std::string>> others = {
      {"profile", "--na", "1e17", "--nd", "1e15", "--permittivity", "12.5", "--area", "0.01"},
      {"cv", "--na", "1e17", "--nd", "1e15", "--from", "-3", "--to", "0.2", "--points", "7"},
      {"iv", "--na", "1e17", "--nd", "1e15", "--tau-n", "1e-7", "--tau-p", "1e-8", "--points", "21"},
      {"iv", "--analysis", "metal-n", "--nd", "1e16", "--metal", "Au"},
      {"iv", "--analysis", "metal-p", "--na", "1e16", "--metal", "Al"},
      {"profile", "--analysis", "metal-n", "--nd", "1e16", "--metal", "Pt", "--voltage", "-5"},
      {"profile", "--na", "1e17", "--nd", "1e15", "--voltage", "2"},
      {"profile", "--na", "1e17"},
      {"profile", "--na", "1e17", "--nd", "1e15", "--temperature", "20"},
      {"cv", "--na", "1e17", "--nd", "1e15", "--voltage", "0"},
      {"cv", "--na", "1e30", "--nd", "1e15"},
      {"iv", "--na", "1e17", "--nd", "1e15", "--tau-n", "10"},
      {"iv", "--na", "1e17", "--nd", "1e15", "--from", "1", "--to", "0"},
      {"profile", "--na", "1e20", "--nd", "1e20"},
      {"profile", "--analysis", "metal-n", "--nd", "1e16", "--barrier", "0.01"},
      {"profile", "--analysis", "metal-n", "--nd", "1e16", "--metal", "Al"},
      {"profile", "--analysis", "pn", "--na", "1e17", "--nd", "1e15", "--metal", "Al"},
      {"frobnicate"},
      {},
      {"profile", "--na", "x", "--nd", "1e15"},
      {"iv", "--na", "1e17", "--nd", "1e15", "--newton-iterations", "1"},
      {"profile", "--na", "1e17", "--nd", "1e15", "--temperature", "1000"},
      {"iv", "--na", "1e17", "--nd", "1e15", "--temperature", "77"},
      // A short base, a short profile, a side too short for the layer and a wafer-thick one.
      {"iv", "--na", "1e17", "--nd", "1e15", "--n-length", "10", "--points", "21"},
      {"profile", "--na", "1e17", "--nd", "1e15", "--voltage", "0.3", "--n-length", "3", "--p-length", "0.3"},
      {"cv", "--na", "1e17", "--nd", "1e15", "--n-length", "0.5"},
      {"iv", "--analysis", "metal-n", "--nd", "1e16", "--metal", "Au", "--n-length", "5000"},
  };
  for (std::size_t i = 0; i < others.size(); ++i) command("other" + std::to_string(i), others[i]);
}

const char* const Languages[] = {"ja", "en"};

void windowCase(TestHost& host, TForm4& lab, const std::string& name) {
  // What the window shows once settled: its sweeps, which wait for a timer no one runs here.
  if (lab.SweepTimer->Enabled()) lab.SweepTimer->tick();
  for (int l = 0; l < 2; ++l) {
    form::TForm::changeLanguage(l == 0 ? text::Language::Japanese : text::Language::English);
    std::string all = "memo\n" + lab.Memo1->text() + "\n";
    for (std::size_t p = 0; p < lab.PageButtons.size(); ++p) {
      form::TButton* button = lab.PageButtons[p];
      button->click();
      all += "--- page " + std::to_string(p + 1) + " " + button->text() + "\n" + lab.Svg1->document() +
             "\n--- description\n" + lab.Svg1->description() + "\n";
      host.saved.clear();
      if (lab.SaveCsvButton->isEnabled()) lab.SaveCsvButton->click();
      for (const auto& [file, content] : host.saved) all += "--- saved " + file + "\n" + content;
      all += "--- label " + lab.Label1->text() + "\n";
    }
    all += "--- slider " + std::to_string(lab.VoltageBar->Min()) + " " + std::to_string(lab.VoltageBar->Max()) + " " +
           std::to_string(lab.VoltageBar->Position()) + "\n";
    write("window_" + name + "_" + Languages[l], all);
    ++cases;
  }
  form::TForm::changeLanguage(text::Language::Japanese);
  lab.PageButtons.front()->click();
}

void windows(const std::vector<Device>& all) {
  TestHost host;
  TForm4 lab(host);
  Form4 = &lab;
  lab.open(std::nullopt, 0, nullptr);
  for (const Device& d : all) {
    lab.AnalysisBox->choose(d.analysisIndex);
    lab.MaterialBox->choose(d.materialIndex);
    lab.TemperatureEdit->setText(d.temperature);
    if (*d.na) lab.AcceptorEdit->setText(d.na);
    if (*d.nd) lab.DonorEdit->setText(d.nd);
    if (d.analysisIndex != 0) {
      lab.MetalBox->choose(lab.MetalBox->count() - 1);
      lab.BarrierEdit->setText(d.barrier);
    }
    for (const char* v : {"0", "-1", "0.3", "0.9"}) {
      lab.VoltageEdit->setText(v);
      windowCase(host, lab, stem(d) + "_V" + v);
    }
  }
  // Entries that are no number, out of range, the slider's ends, a metal from the list.
  lab.AnalysisBox->choose(0);
  lab.MaterialBox->choose(0);
  lab.TemperatureEdit->setText("300");
  lab.AcceptorEdit->setText("1e17");
  lab.DonorEdit->setText("1e15");
  const std::vector<std::pair<form::TEdit*, std::string>> edits = {
      {lab.VoltageEdit, "-"},       {lab.VoltageEdit, "-50"},       {lab.VoltageEdit, "5"},
      {lab.TemperatureEdit, "x"},   {lab.TemperatureEdit, "20"},    {lab.TemperatureEdit, "1000"},
      {lab.TemperatureEdit, "77"},  {lab.AcceptorEdit, "1e30"},     {lab.AcceptorEdit, "1e19"},
      {lab.DonorEdit, "1e19"},      {lab.PermittivityEdit, "0.5"},  {lab.PermittivityEdit, "13"},
      {lab.AreaEdit, "0"},          {lab.AreaEdit, "0.01"},         {lab.TauNEdit, "1e-20"},
      {lab.TauNEdit, "1e-7"},       {lab.TauPEdit, "q"},            {lab.TauPEdit, "1e-8"},
  };
  int k = 0;
  for (const auto& [e, value] : edits) {
    e->setText(value);
    windowCase(host, lab, "edit" + std::to_string(k++));
  }
  lab.VoltageBar->moveTo(lab.VoltageBar->Min());
  windowCase(host, lab, "sliderMin");
  lab.VoltageBar->moveTo(lab.VoltageBar->Max());
  windowCase(host, lab, "sliderMax");
  for (int analysis : {1, 2}) {
    lab.AnalysisBox->choose(analysis);
    for (int metal = 0; metal + 1 < lab.MetalBox->count(); ++metal) {
      lab.MetalBox->choose(metal);
      lab.VoltageEdit->setText("-0.5");
      windowCase(host, lab, "metal" + std::to_string(analysis) + "_" + std::to_string(metal));
    }
  }
  // A short base at a forward voltage, a side too short for its layer, one that is no number.
  lab.AnalysisBox->choose(0);
  lab.MaterialBox->choose(1);
  lab.MaterialBox->choose(0);  // the material's εr again
  lab.TemperatureEdit->setText("300");
  lab.AcceptorEdit->setText("1e17");
  lab.DonorEdit->setText("1e15");
  lab.VoltageEdit->setText("0.4");
  const std::vector<std::pair<form::TEdit*, std::string>> lengths = {
      {lab.NLengthEdit, "10"}, {lab.PLengthEdit, "20"}, {lab.NLengthEdit, "0.5"}, {lab.PLengthEdit, "x"}};
  k = 0;
  for (const auto& [e, value] : lengths) {
    e->setText(value);
    windowCase(host, lab, "length" + std::to_string(k++));
  }
  Form4 = nullptr;
}

void infoTexts() {
  for (int l = 0; l < 2; ++l) {
    text::LanguageScope scope(l == 0 ? text::Language::Japanese : text::Language::English);
    std::string all;
    for (std::string_view item : info::helpItems()) all += std::string(text::tr(item)) + "\n";
    for (std::string_view line : info::introductionLines()) all += std::string(line) + "\n";
    for (int i = 0; i < 4; ++i) all += "--- topic\n" + std::string(info::helpTopicText(i)) + "\n";
    info::SurpriseFacts facts;
    facts.memory = info::MemoryFigures{42, 8ull << 30, 3ull << 30, 16ull << 30, 9ull << 30};
    facts.platformFamily = 2;
    facts.systemName = "Debian GNU/Linux 12 (bookworm)";
    for (int draw = 0; draw < 7; ++draw) {
      all += "--- surprise " + std::to_string(draw) + "\n";
      for (const std::string& s : info::surpriseLines(draw, facts)) all += s + "\n";
    }
    facts.memory.reset();
    facts.platformFamily.reset();
    for (int draw = 0; draw < 7; ++draw)
      for (const std::string& s : info::surpriseLines(draw, facts)) all += s + "\n";
    for (bool down : {false, true}) {
      model::PnChange pn{1.5e-6, 2.25e-7, 1.725e-6, 3.5e-12, down, !down};
      for (const std::string& s : info::pnReportLines(pn)) all += s + "\n";
      model::SchottkyChange sc{4.5e-7, 1.25e-11, down, !down};
      for (const std::string& s : info::schottkyReportLines(info::Semiconductor::P, sc)) all += s + "\n";
      for (const std::string& s : info::schottkyReportLines(info::Semiconductor::N, sc)) all += s + "\n";
    }
    all += info::fitNote(0.2, 0.54) + "\n" + info::fitNote(1, 0.5) + "\n" + info::fitNote(0.3, 1) + "\n";
    write(std::string("info_") + Languages[l], all);
    ++cases;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lab_snapshot DIR\n");
    return 2;
  }
  root = argv[1];
  fs::create_directories(root);
  const std::vector<Device> all = devices();
  commands(all);
  windows(all);
  infoTexts();
  std::printf("%d cases written to %s\n", cases, root.c_str());
  return 0;
}
