// A page's picture painted from its document and its kept texts is what Qt's SVG renderer
// paints, pixel for pixel: every element the page writer writes, on a ground that shows how
// the texts' edges were blended, at 100 % and 150 % and half a device pixel off the grid; a
// new document that changes one number draws that one text again and still paints the same;
// and a document beyond what the page writer writes is left to the renderer.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/PagePicture.h"
#include "plot/Svg.h"

namespace {

// Every kind of element and attribute the pages use, texts of every anchor and colour, in
// both scripts and with powers of ten, some crossed by lines drawn after them.
std::string page(const std::string& number) {
  plot::Document d(300, 200);
  d.title("バンド図 Band diagram");
  d.line(40, 30, 40, 170, std::string(plot::Grid));
  d.text(40, 184, "-600", plot::Anchor::Middle);
  d.text(36, 100, "1.5×10⁻⁷", plot::Anchor::End, plot::Red);
  d.text(60, 60, "EFn 擬フェルミ準位", plot::Anchor::Start, plot::FitColour);
  d.line(45, 55, 200, 65, std::string(plot::Black), 1, true);
  d.line(45, 80, 200, 90, std::string(plot::Red), 2, true);
  d.polyline({{40, 160}, {90.25, 120.5}, {140.13, 60.87}, {290, 40}}, std::string(plot::SweepColour), 1.5, true);
  d.polyline({{40, 40}, {120, 150}, {290, 160}}, std::string(plot::Red));
  // A sentence wider than the page, filled in many strips and crossed by a line.
  d.text(150, 130, "Red: computed at V = " + number + " V; grey upright dashes: layer edges", plot::Anchor::Middle,
         "#606060");
  d.dot(150.5, 126.25, 4, plot::FitColour);
  d.line(150, 30, 150, 170, std::string(plot::Red), 1);
  return d.finish();
}

// The document painted onto a grey ground at `ratio` device pixels a pixel, shifted by `shift`.
template <class Paint>
QImage painted(double ratio, QPointF shift, Paint paint) {
  QImage image(static_cast<int>(310 * ratio), static_cast<int>(210 * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(0x9a, 0xb0, 0xc4));
  QPainter painter(&image);
  painter.translate(shift);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, QRectF(0, 0, 300, 200));
  return image;
}

QImage byRenderer(const std::string& document, double ratio, QPointF shift) {
  QSvgRenderer renderer(QByteArray::fromStdString(document));
  return painted(ratio, shift, [&](QPainter& p, const QRectF& bounds) { renderer.render(&p, bounds); });
}

QImage byPicture(app::PagePicture& picture, double ratio, QPointF shift) {
  return painted(ratio, shift, [&](QPainter& p, const QRectF& bounds) { EXPECT_TRUE(picture.paint(p, bounds)); });
}

// "same" or where two pictures differ, to read in a failure.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "of other sizes";
  int count = 0, worst = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (p == q) continue;
      if (count++ == 0) first = QPoint(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  if (count == 0) return "same";
  return std::to_string(count) + " pixels differ, by up to " + std::to_string(worst) + ", the first at " +
         std::to_string(first.x()) + "," + std::to_string(first.y());
}

TEST(PagePicture, PaintsWhatTheRendererPaintsPixelForPixel) {
  struct Case {
    const char* name;
    double ratio;
    QPointF shift;
  };
  const Case cases[] = {{"100 %", 1, {5, 5}}, {"150 %", 1.5, {5, 5}}, {"150 %, off the grid", 1.5, {5, 4.333}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::PagePicture picture;
    ASSERT_TRUE(picture.load(page("0.35")));
    const QImage expected = byRenderer(page("0.35"), c.ratio, c.shift);
    EXPECT_EQ(difference(byPicture(picture, c.ratio, c.shift), expected), "same");
    EXPECT_EQ(picture.textsDrawn(), 5);
    // Painted again: every text comes from what was kept, and the pixels stay.
    EXPECT_EQ(difference(byPicture(picture, c.ratio, c.shift), expected), "same");
    EXPECT_EQ(picture.textsDrawn(), 0);
    // A step: one number changes, and only its text is drawn.
    ASSERT_TRUE(picture.load(page("0.36")));
    EXPECT_EQ(difference(byPicture(picture, c.ratio, c.shift), byRenderer(page("0.36"), c.ratio, c.shift)), "same");
    EXPECT_EQ(picture.textsDrawn(), 1);
  }
}

TEST(PagePicture, LeavesToTheRendererWhatThePageWriterDoesNotWrite) {
  const std::string good = page("1");
  const std::size_t end = good.rfind("</svg>");
  const std::string cases[] = {
      "",
      good.substr(0, end),                                                              // cut short
      good.substr(0, end) + "<path d=\"M 0 0 L 5 5\" fill=\"none\" stroke=\"#000000\"/>\n</svg>\n",
      good.substr(0, end) + "<g><line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"5\" stroke=\"#000000\"/></g>\n</svg>\n",
      good.substr(0, end) + "<line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"5\" stroke=\"red\"/>\n</svg>\n",  // a named colour
      good.substr(0, end) + "<polyline points=\"0,0 5,5\" stroke=\"#000000\"/>\n</svg>\n",  // filled as a polygon
      good.substr(0, end) + "<text x=\"1\" y=\"9\" font-size=\"12\" transform=\"rotate(90)\">a</text>\n</svg>\n",
      good.substr(0, end) + "<text x=\"1\" y=\"9\" font-size=\"12\">a<tspan>b</tspan></text>\n</svg>\n",
  };
  for (const std::string& document : cases) {
    SCOPED_TRACE(document.substr(end > 80 && document.size() > end ? end : 0, 120));
    app::PagePicture picture;
    EXPECT_FALSE(picture.load(document));
    EXPECT_TRUE(picture.empty());
  }
  // At a size other than its own the picture paints nothing, and says so.
  app::PagePicture picture;
  ASSERT_TRUE(picture.load(good));
  QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  EXPECT_FALSE(picture.paint(painter, QRectF(0, 0, 600, 400)));
}

}  // namespace
