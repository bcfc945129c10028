// The lab window laid out to the size it is given: larger or smaller, every control stays
// inside the window and clear of the others, the entries keep their size, the buttons keep to
// the bottom and the right, and the picture and the numbers take the room; the picture is
// painted for its widget's size as Qt's renderer would map the page to it. On a small screen
// magnified to 150 % the window opens whole.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Look.h"
#include "app/Skin.h"
#include "form/Lab.h"
#include "form/Main.h"

namespace {

// The lab window open on the main window's equilibrium press, as the student opens it.
struct OpenLab {
  OpenLab() {
    skin.messageHook = [](const form::ShownMessage&) { return form::IDOK; };
    CreateApplicationWindows(skin, TForm1::Splash::Skip);
    Form1->Show();
    skin.sync();
    QWidget* main = skin.viewOf(Form1);
    main->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    main->findChild<QAction*>(QStringLiteral("L1"))->trigger();
    QApplication::processEvents();
    view = skin.viewOf(Form4);
  }
  ~OpenLab() { DestroyApplicationWindows(); }
  QWidget* widget(const char* name) const { return view->findChild<QWidget*>(QString::fromLatin1(name)); }
  app::Skin skin;
  QWidget* view = nullptr;
};

// What is wrong with the window's layout as shown: a control outside the client area, or two
// controls over one another; empty when nothing is.
std::vector<std::string> layoutFaults(const OpenLab& lab) {
  std::vector<std::pair<std::string, QRect>> shown;
  for (const auto& control : Form4->controls()) {
    const QWidget* w = lab.widget(control->Name().c_str());
    if (w && w->isVisible()) shown.emplace_back(control->Name(), w->geometry());
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!lab.view->rect().contains(shown[i].second)) faults.push_back(shown[i].first + " leaves the window");
    for (std::size_t k = i + 1; k < shown.size(); ++k)
      if (shown[i].second.intersects(shown[k].second)) faults.push_back(shown[i].first + " overlaps " + shown[k].first);
  }
  return faults;
}

// Where two pictures differ by more than 8 levels of a channel, "same" where they do not: a
// rare pixel of a wide text comes out a level or two apart from the renderer's (see
// PagePicture), while a text or line drawn at another scale or place is far apart.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "of other sizes";
  int count = 0, worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int apart = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      worst = std::max(worst, apart);
      count += apart > 8;
    }
  return count ? std::to_string(count) + " pixels differ, by up to " + std::to_string(worst) : "same";
}

TEST(LabWindow, IsLaidOutForTheSizeItIsGiven) {
  OpenLab lab;
  ASSERT_TRUE(lab.view && lab.view->isVisible());
  const QRect entry = lab.widget("AcceptorEdit")->geometry();
  struct Case {
    const char* name;
    QSize given, shown;  // the size the student drags it to, and the size it takes
  };
  const Case cases[] = {
      {"its own size", {816, 649}, {816, 649}},
      {"larger", {1200, 900}, {1200, 900}},
      {"wider only", {1300, 649}, {1300, 649}},
      {"as short as it goes", {816, 509}, {816, 509}},
      {"smaller than it goes", {600, 400}, {816, 509}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lab.view->resize(c.given);
    QApplication::processEvents();
    ASSERT_EQ(lab.view->size(), c.shown);
    EXPECT_EQ(QSize(Form4->ClientWidth(), Form4->ClientHeight()), c.shown);
    EXPECT_EQ(layoutFaults(lab), std::vector<std::string>{});
    EXPECT_EQ(lab.widget("AcceptorEdit")->geometry(), entry);
    // The buttons keep to the bottom, the close button to the right too, 8 pixels in.
    const int bottom = c.shown.height() - 8;
    for (const char* name : {"VbiButton", "SaveSvgButton", "SavePngButton", "SaveCsvButton", "CloseButton"})
      EXPECT_EQ(lab.widget(name)->geometry().bottom() + 1, bottom) << name;
    EXPECT_EQ(lab.widget("CloseButton")->geometry().right() + 1, c.shown.width() - 8);
    // The numbers reach down to the buttons; the picture keeps its proportions and fills the
    // room one way, and its widget is where its record says.
    const QRect memo = lab.widget("Memo1")->geometry(), picture = lab.widget("Svg1")->geometry();
    EXPECT_EQ(memo.bottom() + 1, bottom - 25 - 8);
    EXPECT_GE(memo.height(), 40);
    EXPECT_NEAR(picture.width() * 540.0 / picture.height(), 560.0, 2.0);
    EXPECT_TRUE(picture.right() + 1 == c.shown.width() - 8 || picture.bottom() + 1 == bottom - 25 - 8);
    const form::Bounds record = Form4->Svg1->bounds();
    EXPECT_EQ(picture, QRect(record.left, record.top, record.width, record.height));
    // Painted for that size as the renderer maps the page to it.
    QImage expected(picture.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      QSvgRenderer(QByteArray::fromStdString(Form4->Svg1->document())).render(&p, QRectF(expected.rect()));
    }
    QImage shown = lab.widget("Svg1")->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(difference(shown, expected), "same");
  }
}

// A screen of 1280 × 800 pixels at 150 % leaves 853 × 533 of the window's own pixels: the
// window opened there is made to fit whole, frame and all, and stays laid out cleanly.
TEST(LabWindow, OpensWholeOnASmallMagnifiedScreen) {
  OpenLab lab;
  ASSERT_TRUE(lab.view && lab.view->isVisible());
  const QRect area(0, 0, 1280 * 2 / 3, 800 * 2 / 3);
  lab.view->move(40, 30);
  app::KeepInside(lab.view, area);
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(lab.view->frameGeometry())) << lab.view->frameGeometry().width() << "x"
                                                         << lab.view->frameGeometry().height();
  EXPECT_EQ(QSize(Form4->ClientWidth(), Form4->ClientHeight()), lab.view->size());
  EXPECT_EQ(layoutFaults(lab), std::vector<std::string>{});
  EXPECT_GE(lab.widget("Memo1")->height(), 40);
}

}  // namespace
