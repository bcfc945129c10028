// The band diagram's picture composed without Qt is what the window shows in its drawing area:
// the surface and every label over it pixel for pixel, drawn from the glyph table as Qt draws
// the window face, and the results in their edits; only the edits' frames are the style's own.
#include <QImage>
#include <algorithm>
#include <string>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "render/Composition.h"
#include "support/SkinFixture.h"

namespace {

using DrawingAreaPicture = SkinFixture;

TEST_F(DrawingAreaPicture, IsTheDrawingAreaAsTheWindowShowsIt) {
  struct Case {
    const char* name;
    form::TMenuItem* TForm1::*analysis;
    const char* area;
    const char* volts;  // typed under the reverse button
  };
  const Case cases[] = {
      // The note of a diagram drawn smaller, the band labels moved, the signs swapped.
      {"pn under a large reverse bias", &TForm1::D1, "0.1", "40"},
      // A result too long for the window face, shown in the narrow one.
      {"pn with a tiny area", &TForm1::D1, "1.23456789e-250", nullptr},
      {"metal/p", &TForm1::P2, "0.1", "1"},
      {"metal/n", &TForm1::N6, "0.1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    choose(form.get()->*c.analysis);
    const bool pn = form->Image1->Visible();
    choose(pn ? form->N21 : form->N12);
    form->Edit1->setText(c.area);
    skin.sync();
    QTest::mouseClick(widget<QPushButton>(pn ? "Button1" : "Button4"), Qt::LeftButton);
    if (c.volts) {
      if (form->biasDirection == 1) QTest::mouseClick(widget<QPushButton>("Button2"), Qt::LeftButton);
      auto* voltage = widget<QLineEdit>("Edit6");
      voltage->selectAll();
      QTest::keyClicks(voltage, QString::fromLatin1(c.volts));
      QTest::mouseClick(widget<QPushButton>(pn ? "Button3" : "Button5"), Qt::LeftButton);
    }
    ASSERT_TRUE(messages.empty());
    QApplication::processEvents();

    const QImage shown = window()
                             ->findChild<QWidget*>(QStringLiteral("ClientArea"))
                             ->grab(QRect(8, 1, 481, 505))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const render::Composition area = form->drawingArea();
    const render::Image composed = render::compose(area);
    ASSERT_EQ(shown.size(), QSize(composed.width, composed.height));
    // The edits' frames (two pixels deep with the style's shading) are left out.
    const auto inFrame = [&](int x, int y) {
      for (const render::TextItem& item : area.items) {
        if (item.backing != render::Backing::EditBox) continue;
        const render::Rect& b = item.box;
        const bool inBox = x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
        const bool inside = x >= b.left + 2 && x < b.left + b.width - 2 && y >= b.top + 2 && y < b.top + b.height - 2;
        if (inBox && !inside) return true;
      }
      return false;
    };
    int differ = 0, first = -1;
    for (int y = 0; y < composed.height; ++y) {
      for (int x = 0; x < composed.width; ++x) {
        if (inFrame(x, y) || (shown.pixel(x, y) | 0xFF000000u) == composed.at(x, y)) continue;
        if (first < 0) first = y * composed.width + x;
        ++differ;
      }
    }
    EXPECT_EQ(differ, 0) << "first at " << first % composed.width << "," << first / composed.width;
    // The cases show what they are about.
    const bool narrow = std::any_of(area.items.begin(), area.items.end(), [](const render::TextItem& i) {
      return i.face.family == render::Family::Narrow;
    });
    EXPECT_EQ(narrow, std::string(c.name) == "pn with a tiny area");
  }
}

}  // namespace
