// Every text whole on screen, measured with the faces the windows really use: the change
// report, the results, the help topics and the history, for the worked examples and for
// extremes of voltage and density in every analysis.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QStyleOptionButton>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "form/Graphs.h"
#include "form/Version.h"
#include "app/Projection.h"
#include "form/kousin.h"
#include "form/Lab.h"
#include "info/HelpTopics.h"
#include "support/SkinFixture.h"

namespace {

// The lines a memo shows, as laid out: each block's visual lines.
QStringList visualLines(const QTextDocument* document) {
  QStringList lines;
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
      lines.append(b.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
  }
  return lines;
}

int documentHeight(const QTextDocument* document) {
  return qCeil(document->documentLayout()->documentSize().height());
}

// The runs of columns with ink in them across an edit's text, as drawn: one per character
// when every character stands apart from its neighbours.
int inkRuns(app::EditView* edit) {
  const QImage shown = edit->grab(edit->textRect()).toImage();
  int runs = 0;
  bool previous = false;
  for (int x = 0; x < shown.width(); ++x) {
    bool ink = false;
    for (int y = 0; y < shown.height() && !ink; ++y) ink = qGray(shown.pixel(x, y)) < 128;
    runs += ink && !previous;
    previous = ink;
  }
  return runs;
}


// How the labels of a window lie among its controls as shown: which it overlaps, which hold
// it whole, whether it lies outside the window. A label takes the size of its caption, so
// another language may move its right edge; the other controls keep their size.
std::set<std::string> labelRelations(const app::Skin& skin, const form::TForm& window,
                                     std::initializer_list<std::string_view> skipped = {}) {
  QWidget* view = skin.viewOf(&window);
  struct Shown {
    std::string name;
    QRect rect;
    bool label;
  };
  std::vector<Shown> shown;
  for (const auto& control : window.controls()) {
    if (std::find(skipped.begin(), skipped.end(), control->Name()) != skipped.end()) continue;
    auto* widget = skin.find<QWidget>(&window, control->Name().c_str());
    if (!widget || !widget->isVisible()) continue;
    shown.push_back({control->Name(), QRect(widget->mapTo(view, QPoint()), widget->size()),
                     control->kind() == form::ControlKind::Label});
  }
  std::set<std::string> relations;
  for (const Shown& a : shown) {
    if (!a.label) continue;
    relations.insert(a.name + " shown");
    if (!view->rect().contains(a.rect)) relations.insert(a.name + " outside the window");
    for (const Shown& b : shown) {
      if (&a == &b) continue;
      if (a.rect.intersects(b.rect)) relations.insert(a.name + " overlaps " + b.name);
      if (b.rect.contains(a.rect)) relations.insert(a.name + " within " + b.name);
    }
  }
  return relations;
}

// Back in Japanese at the end of a test, however it ends, and remembered so for the next.
struct BackInJapanese {
  ~BackInJapanese() {
    form::TForm::changeLanguage(text::Language::Japanese);
    app::storeLanguage(text::Language::Japanese);
  }
};

// In English a label overlaps nothing it did not overlap in Japanese, leaves nothing that held
// it, and stays inside the window.
void expectLiesAsTheJapanese(const std::set<std::string>& japanese, const std::set<std::string>& english) {
  for (const std::string& r : english) {
    if (r.find(" within ") != std::string::npos) continue;
    EXPECT_TRUE(japanese.contains(r)) << r;
  }
  for (const std::string& r : japanese) {
    const std::size_t within = r.find(" within ");
    if (within == std::string::npos || !english.contains(r.substr(0, within) + " shown")) continue;
    EXPECT_TRUE(english.contains(r)) << r;
  }
}

// Every visible button's caption within its face, in the window face on one line.
void expectButtonCaptionsFit(QWidget* view) {
  for (QAbstractButton* control : view->findChildren<QAbstractButton*>()) {
    if (!control->isVisible()) continue;
    SCOPED_TRACE(control->objectName().toStdString() + " " + control->text().toStdString());
    QStyleOptionButton option;
    option.initFrom(control);
    option.text = control->text();
    const bool box = qobject_cast<QCheckBox*>(control) != nullptr;
    const QRect room = control->style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                                                        &option, control);
    const QFontMetrics metrics(control->font());
    EXPECT_LE(metrics.horizontalAdvance(control->text()), room.width());
  }
}

class TextFit : public SkinFixture {
 protected:
  // The windows in `language`, as the language menu shows them.
  void showIn(text::Language language) {
    form::TForm::changeLanguage(language);
    form->showInformationAnew();
    skin.sync();
    QApplication::processEvents();
  }
  // Back in Japanese at the end of a test, however it ends.
  struct LanguageBack {
    ~LanguageBack() { form::TForm::changeLanguage(text::Language::Japanese); }
  };

  // One memo line per report line, every one within the memo's width, all in its height.
  void expectReportFits(const std::string& name) {
    SCOPED_TRACE(name);
    const auto* memo = widget<app::MemoView>("Memo3");
    ASSERT_TRUE(memo->isVisible());
    EXPECT_EQ(visualLines(memo->document()).join(QLatin1Char('\n')).toStdString(), form->Memo3->text());
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
      EXPECT_LE(b.layout()->lineAt(0).naturalTextWidth(), memo->textWidth()) << b.text().toStdString();
    EXPECT_LE(documentHeight(memo->document()), memo->viewport()->height());
  }

  // Each result shown from its first character to its last: it fits the edit's text area,
  // and neither focus nor select-all scrolls it.
  void expectResultsFit(const std::string& name) {
    SCOPED_TRACE(name);
    for (const char* name : {"Edit7", "Edit8", "Edit10", "Edit11"}) {
      auto* edit = widget<app::EditView>(name);
      const qreal width = QFontMetricsF(edit->font()).horizontalAdvance(edit->text());
      EXPECT_LE(width + 2, edit->textRect().width()) << edit->objectName().toStdString() << " "
                                                     << edit->text().toStdString();
      edit->setFocus(Qt::TabFocusReason);
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      EXPECT_EQ(edit->cursorPosition(), 0) << edit->objectName().toStdString();
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
  }
};

TEST_F(TextFit, ReportAndResultsAtExtremes) {
  const struct {
    const char* name;
    form::TMenuItem* TForm1::*analysis;
    const char* density;  // both densities for pn, the one that applies for a contact
    const char* volts;
    bool reverse;
  } cases[] = {
      {"pn 0.1 V forward", &TForm1::D1, nullptr, "0.1", false},
      {"pn 0.1 V reverse", &TForm1::D1, nullptr, "0.1", true},
      {"pn 0.01 V forward", &TForm1::D1, nullptr, "0.01", false},
      {"pn 0.01 V reverse", &TForm1::D1, nullptr, "0.01", true},
      {"pn 1e-9 V", &TForm1::D1, nullptr, "1e-9", false},
      {"pn 1e14", &TForm1::D1, "1e14", "0.1", true},
      {"pn 1e30", &TForm1::D1, "1e30", "0.1", false},
      {"metal/p 0.1 V", &TForm1::P2, nullptr, "0.1", false},
      {"metal/p 0.01 V reverse", &TForm1::P2, nullptr, "0.01", true},
      {"metal/p 1e-9 V", &TForm1::P2, nullptr, "1e-9", false},
      {"metal/p 1e14", &TForm1::P2, "1e14", "0.1", true},
      {"metal/p 1e30", &TForm1::P2, "1e30", "0.1", false},
      {"metal/n 0.01 V", &TForm1::N6, nullptr, "0.01", false},
      {"metal/n 1e-9 V reverse", &TForm1::N6, nullptr, "1e-9", true},
      {"metal/n 1e14", &TForm1::N6, "1e14", "0.1", false},
      {"metal/n 1e30", &TForm1::N6, "1e30", "0.1", true},
  };
  // The report in each language; the results are numbers in both.
  const LanguageBack back;
  for (const text::Language language : {text::Language::Japanese, text::Language::English}) {
    showIn(language);
    const auto road = [&](const char* name) {
      return std::string(name) + (language == text::Language::English ? ", English" : "");
    };
    for (const auto& c : cases) {
      const bool pn = c.analysis == &TForm1::D1;
      choose(form.get()->*c.analysis);
      choose(pn ? form->N21 : form->N12);
      if (c.density) {
        for (const char* name : {"Edit4", "Edit5"}) {
          auto* edit = widget<QLineEdit>(name);
          if (!edit->isEnabled()) continue;
          edit->selectAll();
          QTest::keyClicks(edit, QString::fromUtf8(c.density));
        }
      }
      if ((form->biasDirection == 0) != c.reverse) QTest::mouseClick(widget<QPushButton>("Button2"), Qt::LeftButton);
      QTest::mouseClick(widget<QPushButton>(pn ? "Button1" : "Button4"), Qt::LeftButton);
      expectResultsFit(road(c.name) + ", equilibrium");
      widget<QLineEdit>("Edit6")->selectAll();
      QTest::keyClicks(widget<QLineEdit>("Edit6"), QString::fromUtf8(c.volts));
      QTest::mouseClick(widget<QPushButton>(pn ? "Button3" : "Button5"), Qt::LeftButton);
      ASSERT_TRUE(messages.empty()) << road(c.name);
      expectResultsFit(road(c.name));
      expectReportFits(road(c.name));
    }
  }
}

// The longest results, the smallest and the largest the pn analysis gives, and the typical
// ones: each fits its edit with every character, the decimal point included, apart from its
// neighbours on the screen.
TEST_F(TextFit, SmallestAndLargestResultsKeepEveryCharacterApart) {
  const struct {
    const char* name;
    const char* area;
    const char* permittivity;
    const char* density;  // both
    int longest;          // characters of the longest of the four results
  } roads[] = {
      {"smallest", "1e-300", "1e-300", "1e300", 21},  // "7.68768170516964E-305"
      {"largest", "1e7", "1e300", "1e15", 20},        // "2.43105841147431E160"
      {"typical", nullptr, nullptr, nullptr, 17},  // "0.884205253396256"
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    choose(form->N21);
    const std::pair<const char*, const char*> entries[] = {
        {"Edit1", road.area}, {"Edit2", road.permittivity}, {"Edit4", road.density}, {"Edit5", road.density}};
    for (const auto& [name, text] : entries) {
      if (!text) continue;
      auto* edit = widget<QLineEdit>(name);
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(messages.empty());
    qsizetype longest = 0;
    for (const char* name : {"Edit7", "Edit8", "Edit10", "Edit11"}) {
      auto* edit = widget<app::EditView>(name);
      longest = std::max(longest, edit->text().size());
      EXPECT_EQ(inkRuns(edit), edit->text().size()) << name << " " << edit->text().toStdString();
    }
    EXPECT_EQ(longest, road.longest);
    expectResultsFit(road.name);
  }
}

// In both languages: each topic whole in its memo without scrolling, each step of the basic
// use starting one line; in English also the introduction one memo line per line, its last
// just above the list, and every item of the list within its width.
TEST_F(TextFit, HelpTopicsFitTheirMemoAndEveryStepStartsALine) {
  const LanguageBack back;
  for (const text::Language language : {text::Language::Japanese, text::Language::English}) {
    SCOPED_TRACE(language == text::Language::English ? "English" : "Japanese");
    showIn(language);
    const bool english = language == text::Language::English;
    auto* list = widget<QListWidget>("ListBox1");
    if (english) {
      const auto* intro = widget<app::MemoView>("Memo1");
      const QStringList lines = visualLines(intro->document());
      EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), form->Memo1->text());
      for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->item(row)->text().toStdString(), form->ListBox1->items()[static_cast<std::size_t>(row)]);
        EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->item(row)->text()), list->viewport()->width())
            << list->item(row)->text().toStdString();
      }
    }
    for (int topic = 0; topic < 4; ++topic) {
      SCOPED_TRACE(topic);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(topic)).center());
      const auto* memo = widget<app::MemoView>("Memo2");
      ASSERT_TRUE(memo->isVisible());
      EXPECT_LE(documentHeight(memo->document()), memo->viewport()->height());
      EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
      const QStringList lines = visualLines(memo->document());
      if (english) {
        // Its paragraphs are the memo's lines, wrapped within its width.
        EXPECT_EQ(memo->document()->toPlainText().toStdString(), form->Memo2->text());
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
          for (int i = 0; i < b.layout()->lineCount(); ++i)
            EXPECT_LE(b.layout()->lineAt(i).naturalTextWidth(), memo->textWidth()) << b.text().toStdString();
      } else {
        EXPECT_EQ(lines.join(QString()).toStdString(), form->Memo2->text());
      }
      if (topic == 1) {
        for (const char* step : english ? std::vector<const char*>{"1. ", "2. ", "3. ", "4. ", "5. "}
                                        : std::vector<const char*>{"１．", "２．", "３．", "４．", "５．"}) {
          EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                  [&](const QString& l) { return l.startsWith(QString::fromUtf8(step)); }),
                    1)
              << step;
        }
      }
    }
  }
}

TEST(HistoryFit, EveryLineOnOneLineAndTheCloseButtonInside) {
  app::Skin skin;
  TForm2 history(skin);
  history.Show();
  skin.sync();
  QApplication::processEvents();
  QWidget* view = skin.viewOf(&history);
  const QTextDocument* document = view->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->document();
  ASSERT_EQ(document->blockCount(), 21);
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  EXPECT_TRUE(view->rect().contains(view->findChild<QPushButton*>(QStringLiteral("Button1"))->geometry()));
}

// Every caption of the teaching window within its control on one line, in the window face:
// the page tabs, both button rows and the check box, on every page.
TEST(TeachingWindowFit, EveryCaptionFitsItsControl) {
  app::Skin skin;
  CreateApplicationWindows(skin, TForm1::Splash::Skip);
  Form1->N21->trigger();
  Form1->Button1->click();
  Form1->G1->trigger();
  skin.sync();
  QApplication::processEvents();
  QWidget* view = skin.viewOf(Form3);
  for (form::TButton* page : {Form3->PageButton1, Form3->PageButton2}) {
    page->click();
    skin.sync();
    int checked = 0;
    for (QAbstractButton* control : view->findChildren<QAbstractButton*>()) {
      if (!control->isVisible()) continue;
      SCOPED_TRACE(control->objectName().toStdString() + " " + control->text().toStdString());
      QStyleOptionButton option;
      option.initFrom(control);
      option.text = control->text();
      const bool box = qobject_cast<QCheckBox*>(control) != nullptr;
      const QRect room = control->style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                                                          &option, control);
      const QFontMetrics metrics(control->font());
      EXPECT_LE(metrics.horizontalAdvance(control->text()), room.width());
      EXPECT_LE(metrics.height(), room.height());
      EXPECT_TRUE(view->rect().contains(control->geometry()));
      ++checked;
    }
    EXPECT_GE(checked, 10);
  }
  DestroyApplicationWindows();
}

}  // namespace

namespace {

// The main window in English on every road: each label where its Japanese one sits, nothing
// overlapping that did not overlap before, every button's caption on its face, the group's
// title within its frame. The information panel's notice and the note on the drawing's scale
// blink and come with their own texts: they are left out.
TEST_F(TextFit, EnglishCaptionsFitWhereTheJapaneseOnesSit) {
  const auto roads = [&](const std::function<void(const std::string&)>& look) {
    choose(form->D1);
    look("pn ready");
    choose(form->N21);
    form->Button1->click();
    look("pn equilibrium");
    form->Button3->click();
    look("pn forward");
    form->Button2->click();
    form->Button3->click();
    look("pn reverse");
    form->Button2->click();
    for (const form::TMenuItem* contact : {form->P2, form->N6}) {
      choose(contact);
      look(contact->Name() + " ready");
      choose(form->N12);
      form->Button4->click();
      look(contact->Name() + " equilibrium");
      form->Button5->click();
      look(contact->Name() + " under bias");
    }
  };
  const auto relations = [&] {
    skin.sync();
    QApplication::processEvents();
    return labelRelations(skin, *form, {"Label3", "Label45"});
  };
  std::map<std::string, std::set<std::string>> japanese;
  roads([&](const std::string& road) { japanese[road] = relations(); });

  const BackInJapanese back;
  choose(form->English1);
  ASSERT_EQ(text::language(), text::Language::English);
  EXPECT_EQ(app::storedLanguage(), text::Language::English);
  roads([&](const std::string& road) {
    SCOPED_TRACE(road);
    ASSERT_TRUE(messages.empty());
    expectLiesAsTheJapanese(japanese[road], relations());
    expectButtonCaptionsFit(window());
    auto* group = widget<QGroupBox>("GroupBox1");
    EXPECT_EQ(group->title(), QStringLiteral("Parameters"));
    EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16, group->width());
  });
  choose(form->Japanese1);
  EXPECT_EQ(app::storedLanguage(), text::Language::Japanese);
  EXPECT_EQ(widget<QPushButton>("Button4")->text(), QStringLiteral("熱平衡状態"));
}

TEST(AboutBoxFit, EnglishCaptionsFitWhereTheJapaneseOnesSit) {
  app::Skin skin;
  TAboutBox about(skin);
  about.Show();
  const auto relations = [&] {
    skin.sync();
    QApplication::processEvents();
    return labelRelations(skin, about);
  };
  const auto japanese = relations();
  const BackInJapanese back;
  form::TForm::changeLanguage(text::Language::English);
  expectLiesAsTheJapanese(japanese, relations());
  expectButtonCaptionsFit(skin.viewOf(&about));
}

TEST(HistoryFit, InEnglishEveryLineOnOneLineToo) {
  app::Skin skin;
  TForm2 history(skin);
  history.Show();
  const BackInJapanese back;
  form::TForm::changeLanguage(text::Language::English);
  skin.sync();
  QApplication::processEvents();
  QWidget* view = skin.viewOf(&history);
  const QTextDocument* document = view->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->document();
  EXPECT_EQ(document->blockCount(), 20);
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  expectButtonCaptionsFit(view);
}

}  // namespace

// The lab window's notes on where its models stop holding: each of their lines on one line of
// its numbers' memo, in either language (the memo wraps a longer one, and the note reads
// broken).
TEST_F(TextFit, TheLabsNotesKeepToTheirLines) {
  const LanguageBack back;
  TForm4 lab(skin);
  Form4 = &lab;
  struct Gone {
    ~Gone() { Form4 = nullptr; }
  } gone;
  for (const text::Language language : {text::Language::Japanese, text::Language::English}) {
    SCOPED_TRACE(language == text::Language::English ? "English" : "Japanese");
    showIn(language);
    choose(form->L1);
    // Degenerate, then intrinsic, then high injection with the series resistance.
    for (const auto& [entry, typed] : {std::pair{Form4->AcceptorEdit, "1e19"}, {Form4->AcceptorEdit, "1e17"},
                                       {Form4->TemperatureEdit, "1000"}, {Form4->TemperatureEdit, "300"},
                                       {Form4->VoltageEdit, "0.78"}}) {
      entry->setText(typed);
      skin.sync();
      QApplication::processEvents();
      auto* memo = skin.find<app::MemoView>(Form4, "Memo1");
      ASSERT_NE(memo, nullptr);
      int notes = 0;
      bool inNote = false;
      for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        const QString line = b.text();
        if (line.startsWith(QStringLiteral("注意：")) || line.startsWith(QStringLiteral("Note:"))) ++notes, inNote = true;
        if (line.isEmpty()) inNote = false;
        if (inNote) {
          EXPECT_EQ(b.layout()->lineCount(), 1) << typed << ": " << line.toStdString();
        }
      }
      if (entry != Form4->AcceptorEdit || std::string_view(typed) == "1e19") {
        EXPECT_GE(notes, std::string_view(typed) == "300" ? 0 : 1) << typed;
      }
    }
    Form4->VoltageEdit->setText("0");
  }
}
