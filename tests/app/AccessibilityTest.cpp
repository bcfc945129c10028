// What Qt's accessibility interface (and through AT-SPI a screen reader such as Orca) finds in
// the windows: every control named and given a role that says what it is, names that follow
// the analysis on show, and a report announced once however long its notice blinks.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Skin.h"
#include "app/Widgets.h"
#include "form/Main.h"
#include "support/SkinFixture.h"

namespace {

// Every interface under `iface`, depth first, through child(i) as a screen reader walks it.
void walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0) {
  ASSERT_LT(depth, 20);
  visit(iface);
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* child = iface->child(i)) walk(child, visit, depth + 1);
}

TEST(Accessibility, EveryControlOfEveryWindowHasANameAndARole) {
  app::Skin skin;
  skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
  CreateApplicationWindows(skin, TForm1::Splash::Skip);
  // The names below are the Japanese ones, whatever an earlier test left in force.
  const text::LanguageScope japanese(text::Language::Japanese);
  form::TForm::changeLanguage(text::Language::Japanese);
  Form1->Show();
  skin.sync();
  for (form::TForm* window : form::TForm::all()) {
    QWidget* view = skin.viewOf(window);
    ASSERT_NE(view, nullptr) << window->Name();
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(top, nullptr);
    std::set<const form::TControl*> reached;
    walk(top, [&](QAccessibleInterface* iface) {
      auto* control = dynamic_cast<app::ControlView*>(iface->object());
      if (!control) return;
      const form::TControl& record = control->record();
      reached.insert(&record);
      SCOPED_TRACE(window->Name() + "/" + record.Name());
      const QString name = iface->text(QAccessible::Name);
      // A label with no caption is no text to read.
      const bool emptyLabel = record.kind() == form::ControlKind::Label &&
                              static_cast<const form::TLabel&>(record).Caption().empty();
      if (!emptyLabel) EXPECT_FALSE(name.trimmed().isEmpty());
      EXPECT_NE(name.toStdString(), record.Name());
      EXPECT_NE(iface->role(), QAccessible::NoRole);
      EXPECT_NE(iface->role(), QAccessible::Client);
    });
    EXPECT_EQ(reached.size(), window->controls().size()) << window->Name();
  }
  // A few that the tree must say as a student needs them.
  QWidget* main = skin.viewOf(Form1);
  const std::pair<const char*, std::pair<QAccessible::Role, QString>> cases[] = {
      {"Edit1", {QAccessible::EditableText, QStringLiteral("接合面積 S、平方センチメートル")}},
      {"Edit11", {QAccessible::EditableText, QStringLiteral("静電容量、ピコファラド")}},
      {"Image1", {QAccessible::Graphic, QStringLiteral("ｐｎ 接合ダイオードのエネルギーバンド図")}},
      {"Label3", {QAccessible::StaticText, QStringLiteral("お知らせ：変化の報告が情報パネルにあります")}},
      {"ListBox1", {QAccessible::List, QStringLiteral("ヘルプの項目")}},
      {"Shape2", {QAccessible::Pane, QStringLiteral("情報パネル")}},
  };
  for (const auto& [name, expected] : cases) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(main->findChild<QWidget*>(QString::fromLatin1(name)));
    ASSERT_NE(iface, nullptr) << name;
    EXPECT_EQ(iface->role(), expected.first) << name;
    EXPECT_EQ(iface->text(QAccessible::Name), expected.second) << name;
  }
  DestroyApplicationWindows();
}

class AccessibilitySkin : public SkinFixture {
 protected:
  // Before the window is made: its names are the Japanese ones.
  const text::LanguageScope japanese{text::Language::Japanese};
  QString nameOf(const char* control) const {
    return QAccessible::queryAccessibleInterface(widget<QWidget>(control))->text(QAccessible::Name);
  }
};

TEST_F(AccessibilitySkin, AChangeOfAnalysisOrAPressRenamesTheEntries) {
  EXPECT_EQ(nameOf("Edit7"), QStringLiteral("空乏層幅 ｎ 形半導体側、ナノメートル"));
  choose(form->P2);
  EXPECT_EQ(nameOf("Edit7"), QStringLiteral("空乏層幅 金属側、ナノメートル"));
  EXPECT_EQ(nameOf("Edit8"), QStringLiteral("空乏層幅 ｐ 形半導体側、ナノメートル"));
  choose(form->N12);
  widget<QPushButton>("Button4")->click();
  EXPECT_EQ(nameOf("Edit7"), QStringLiteral("空乏層幅 金属側：形成されません"));
  EXPECT_EQ(nameOf("Edit8"),
            QStringLiteral("空乏層幅 ｐ 形半導体側：%1 ナノメートル").arg(widget<QLineEdit>("Edit8")->text()));
}

// Counts the times a widget comes to be shown: each is a "showing" event to a screen reader,
// which says a notification when it is shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

TEST_F(AccessibilitySkin, AReportIsAnnouncedOnceWhileItsNoticeBlinks) {
  QWidget* announcer = window()->findChild<QWidget*>(QStringLiteral("Announcer"));
  ASSERT_NE(announcer, nullptr);
  QWidget* notice = widget<QWidget>("Label3");
  ShowCounter said(announcer), blinks(notice);
  choose(form->N21);
  widget<QPushButton>("Button1")->click();
  widget<QPushButton>("Button3")->click();
  // Twelve seconds of blinking, tick by tick, then the notice stays.
  for (int i = 0; i < 15; ++i) {
    form->Timer1->tick();
    skin.sync();
    form->Timer2->tick();
    skin.sync();
  }
  form->Timer3->tick();
  skin.sync();
  EXPECT_EQ(said.shows, 1);
  EXPECT_GT(blinks.shows, 10);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
  EXPECT_EQ(iface->role(), QAccessible::Notification);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("お知らせ：変化の報告が情報パネルにあります"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), iface->text(QAccessible::Name));

  // The next report is news again.
  widget<QPushButton>("Button3")->click();
  EXPECT_EQ(said.shows, 2);
}

// A refusal needs nothing of ours: Qt's message box is an alert whose text a reader says.
TEST(Accessibility, ARefusalIsAnAlertWithItsText) {
  const text::LanguageScope japanese(text::Language::Japanese);
  app::Skin skin;
  TForm1 form(skin, TForm1::Splash::Skip);
  form.Show();
  skin.sync();
  QString role, name, text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    role = QString::number(iface->role());
    name = iface->text(QAccessible::Name);
    walk(iface, [&](QAccessibleInterface* child) {
      if (child->role() == QAccessible::StaticText) text += child->text(QAccessible::Name);
    });
    box->accept();
  });
  form.N21Click(form.N21);
  form.Edit3->setText("abc");
  form.Button1->click();
  EXPECT_TRUE(role == QString::number(QAccessible::AlertMessage) || role == QString::number(QAccessible::Dialog))
      << role.toStdString();
  EXPECT_FALSE(name.isEmpty());
  EXPECT_TRUE(text.contains(QStringLiteral("abc"))) << text.toStdString();
}

}  // namespace
