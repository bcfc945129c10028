#pragma once
// A page's SVG picture as plot::Document writes it (a white ground, lines, polylines, dots and
// texts in 12 px), painted as Qt's SVG renderer paints it, pixel for pixel (a rare pixel of a
// wide text may come out a level of grey apart, see PathRecorder), at a fraction of its cost. Qt's renderer parses the whole document again for every new one and fills every
// glyph's outline, loaded and hinted by FreeType, on every paint: most of a lab step went
// there. Here the shapes are painted straight from the document with the pens and brushes the
// renderer would set, and each text is painted once by the renderer itself into a small
// picture of its own, kept as long as the pages show that text and copied in its place in the
// document's order; a step that moves the curves and changes one number paints one text.
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace app {

class PagePicture {
 public:
  // Takes the document when it holds only what the page writer writes; false otherwise (the
  // caller then paints it with QSvgRenderer), and the picture is then empty.
  bool load(const std::string& document);
  bool empty() const { return elements_.empty(); }
  // The document's own size (its viewBox).
  QSizeF size() const { return size_; }
  // Paints the picture into `bounds`, as QSvgRenderer::render(&painter, bounds) would; only
  // at the document's own size (bounds of its viewBox's size at its origin), else false and
  // nothing is painted.
  bool paint(QPainter& painter, const QRectF& bounds);
  // How many texts the last paint had to draw rather than copy.
  int textsDrawn() const { return textsDrawn_; }

 private:
  enum class Kind { Rect, Line, Polyline, Circle, Text };
  struct Element {
    Kind kind;
    QColor fill, stroke;  // invalid: none
    double width = 1;     // the stroke's
    double fontSize = 0;  // Text
    bool dashed = false;
    QRectF rect;  // Rect, and Circle's bounding square
    QLineF line;
    QPolygonF points;
    std::string markup;  // Text: the element as written
    double baseline = 0;
  };
  // A text drawn by the renderer: the picture's device pixels from `at`.
  struct Sprite {
    QImage image;
    QPoint at;
    bool used = false;
  };
  void paintText(QPainter& painter, const Element& text, const QTransform& device, const QRectF& bounds);

  std::string header_;  // the document up to and including its <svg ...> tag
  QSizeF size_;
  std::vector<Element> elements_;
  std::unordered_map<std::string, Sprite> sprites_;
  QTransform spritesFor_;  // the transform to the device the sprites were drawn for
  QFont spritesFont_;
  int textsDrawn_ = 0;
};

}  // namespace app
