#include "app/PagePicture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace app {

namespace {

// One element's attributes, in the order written.
using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

std::optional<double> number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "#rrggbb" as a colour, "none" as no colour; nothing for anything else.
std::optional<QColor> colour(std::string_view text) {
  if (text == "none") return QColor();
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  const auto [stop, error] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  if (error != std::errc() || stop != text.data() + 7) return std::nullopt;
  return QColor(QRgb(0xff000000u | value));
}

// Reads `name="value" ...` up to the tag's end (">" or "/>"); false on anything else.
bool readAttributes(std::string_view& rest, Attributes& attributes, bool& closed) {
  for (;;) {
    const std::size_t start = rest.find_first_not_of(" \n\t\r");
    if (start == std::string_view::npos) return false;
    rest.remove_prefix(start);
    if (rest.substr(0, 2) == "/>") {
      rest.remove_prefix(2);
      closed = true;
      return true;
    }
    if (rest.substr(0, 1) == ">") {
      rest.remove_prefix(1);
      closed = false;
      return true;
    }
    const std::size_t equals = rest.find("=\"");
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view name = rest.substr(0, equals);
    if (name.find_first_of(" \n\t\r<>/\"") != std::string_view::npos) return false;
    rest.remove_prefix(equals + 2);
    const std::size_t quote = rest.find('"');
    if (quote == std::string_view::npos) return false;
    attributes.emplace_back(name, rest.substr(0, quote));
    rest.remove_prefix(quote + 1);
  }
}

// What the renderer paints for a text, kept instead of painted: the outlines of its glyphs,
// one path with the painter's state. Qt fills an antialiased path through a rasterizer whose
// cells of a row are a list searched from the left for every cell added, which costs as the
// square of the path's width: a sentence 400 pixels wide took some 0.6 ms, most of it there.
// Filled in strips 32 pixels wide, each with only the glyphs' contours that reach into it,
// the same pixels come out at half the cost of the whole text (lab_step_bench's newText): a
// closed contour wholly to one side of a strip adds nothing to the winding of any pixel in
// it, and the rasterizer's clipping to the strip's edges is exact. Only the strip's shift,
// added to the transform, can round a coordinate's last bit the other way: at 150 % the lab's
// band page showed three pixels of one glyph a level or two of grey apart, no more.
class PathRecorder : public QPaintDevice {
 public:
  explicit PathRecorder(const QImage& like) : like_(like) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

  // Fills what was recorded into `image` (transparent, the size the recorder was made like),
  // strip by strip; false, with nothing done, when the renderer painted anything but paths.
  bool fillInStrips(QImage& image) const {
    if (engine_.other || engine_.paths.empty()) return false;
    constexpr int Strip = 32;
    struct Contour {
      QPainterPath path;
      double left, right;  // device pixels
    };
    for (const Engine::Filled& filled : engine_.paths) {
      // The path's contours, each from its move to the next.
      std::vector<Contour> contours;
      QPainterPath current;
      current.setFillRule(filled.path.fillRule());
      const auto close = [&] {
        if (current.isEmpty()) return;
        const QRectF box = filled.transform.mapRect(current.controlPointRect());
        contours.push_back({current, box.left(), box.right()});
        current = QPainterPath();
        current.setFillRule(filled.path.fillRule());
      };
      for (int i = 0; i < filled.path.elementCount(); ++i) {
        const QPainterPath::Element e = filled.path.elementAt(i);
        switch (e.type) {
          case QPainterPath::MoveToElement:
            close();
            current.moveTo(e.x, e.y);
            break;
          case QPainterPath::LineToElement: current.lineTo(e.x, e.y); break;
          case QPainterPath::CurveToElement: {
            if (i + 2 >= filled.path.elementCount()) return false;
            const QPainterPath::Element c2 = filled.path.elementAt(i + 1), end = filled.path.elementAt(i + 2);
            current.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
            break;
          }
          case QPainterPath::CurveToDataElement: return false;
        }
      }
      close();
      for (int x = 0; x < image.width(); x += Strip) {
        const int width = std::min(Strip, image.width() - x);
        QPainterPath part;
        part.setFillRule(filled.path.fillRule());
        for (const Contour& c : contours)
          if (c.right >= x - 1 && c.left <= x + width + 1) part.addPath(c.path);
        if (part.isEmpty()) continue;
        // The strip as an image of its own over the same pixels.
        QImage strip(image.bits() + x * 4, width, image.height(), image.bytesPerLine(), image.format());
        QPainter p(&strip);
        p.setRenderHints(filled.hints);
        p.setOpacity(filled.opacity);
        p.setTransform(filled.transform * QTransform::fromTranslate(-x, 0));
        p.setBrush(filled.brush);
        p.setPen(filled.pen);
        p.drawPath(part);
      }
    }
    return true;
  }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    // As the image the text would be painted on, so that the renderer sets the same font.
    switch (metric) {
      case PdmWidth: return like_.width();
      case PdmHeight: return like_.height();
      case PdmWidthMM: return like_.widthMM();
      case PdmHeightMM: return like_.heightMM();
      case PdmNumColors: return like_.colorCount();
      case PdmDepth: return like_.depth();
      case PdmDpiX: return like_.logicalDpiX();
      case PdmDpiY: return like_.logicalDpiY();
      case PdmPhysicalDpiX: return like_.physicalDpiX();
      case PdmPhysicalDpiY: return like_.physicalDpiY();
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    struct Filled {
      QPainterPath path;
      QTransform transform;
      QBrush brush;
      QPen pen;
      QPainter::RenderHints hints;
      qreal opacity;
    };
    std::vector<Filled> paths;
    bool other = false;  // anything but a path was painted

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      const QPaintEngine::DirtyFlags dirty = state.state();
      if (dirty & DirtyTransform) transform_ = state.transform();
      if (dirty & DirtyBrush) brush_ = state.brush();
      if (dirty & DirtyPen) pen_ = state.pen();
      if (dirty & DirtyHints) hints_ = state.renderHints();
      if (dirty & DirtyOpacity) opacity_ = state.opacity();
      if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled | DirtyCompositionMode | DirtyBrushOrigin))
        other = other || (dirty & DirtyCompositionMode ? state.compositionMode() != QPainter::CompositionMode_SourceOver
                                                       : (dirty & DirtyClipEnabled ? state.isClipEnabled() : true));
    }
    void drawPath(const QPainterPath& path) override {
      paths.push_back({path, transform_, brush_, pen_, hints_, opacity_});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { other = true; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { other = true; }
    void drawTextItem(const QPointF&, const QTextItem&) override { other = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { other = true; }
    void drawRects(const QRectF*, int) override { other = true; }
    void drawLines(const QLineF*, int) override { other = true; }
    void drawEllipse(const QRectF&) override { other = true; }
    void drawPoints(const QPointF*, int) override { other = true; }
    Type type() const override { return QPaintEngine::User; }

   private:
    QTransform transform_;
    QBrush brush_;
    QPen pen_;
    QPainter::RenderHints hints_;
    qreal opacity_ = 1;
  };
  const QImage& like_;
  mutable Engine engine_;
};

}  // namespace

bool PagePicture::load(const std::string& document) {
  elements_.clear();
  header_.clear();
  std::string_view rest(document);
  constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (rest.substr(0, declaration.size()) != declaration) return false;
  rest.remove_prefix(declaration.size());
  if (rest.substr(0, 5) != "<svg ") return false;
  rest.remove_prefix(4);
  Attributes root;
  bool closed = false;
  if (!readAttributes(rest, root, closed) || closed) return false;
  std::optional<double> width, height;
  for (const auto& [name, value] : root) {
    if (name == "width") width = number(value);
    else if (name == "height") height = number(value);
    else if (name == "viewBox") {
      // Only a view box that is the document's own size: then the renderer maps nothing.
      if (value.substr(0, 4) != "0 0 ") return false;
    } else if (name != "xmlns" && name != "version") return false;
  }
  if (!width || !height || *width <= 0 || *height <= 0) return false;
  for (const auto& [name, value] : root)
    if (name == "viewBox" &&
        value != "0 0 " + std::to_string(static_cast<long long>(*width)) + " " +
                     std::to_string(static_cast<long long>(*height)))
      return false;
  size_ = QSizeF(*width, *height);
  header_.assign(document.data(), rest.data() - document.data());

  std::vector<Element> elements;
  for (;;) {
    const std::size_t start = rest.find_first_not_of(" \n\t\r");
    if (start == std::string_view::npos) return false;
    rest.remove_prefix(start);
    if (rest.substr(0, 6) == "</svg>") {
      rest.remove_prefix(6);
      if (rest.find_first_not_of(" \n\t\r") != std::string_view::npos) return false;
      break;
    }
    const char* elementStart = rest.data();
    if (rest.substr(0, 1) != "<") return false;
    const std::size_t nameEnd = rest.find(' ');
    if (nameEnd == std::string_view::npos) return false;
    const std::string_view tag = rest.substr(1, nameEnd - 1);
    rest.remove_prefix(nameEnd);
    Attributes attributes;
    if (!readAttributes(rest, attributes, closed)) return false;
    Element element{};
    if (tag == "text") {
      // Its content runs to the closing tag; no element lies inside a text we write.
      if (closed) return false;
      const std::size_t end = rest.find("</text>");
      if (end == std::string_view::npos || rest.substr(0, end).find('<') != std::string_view::npos) return false;
      rest.remove_prefix(end + 7);
      element.kind = Kind::Text;
      element.markup.assign(elementStart, rest.data() - elementStart);
      std::optional<double> y, size;
      for (const auto& [name, value] : attributes) {
        if (name == "y") y = number(value);
        else if (name == "font-size") size = number(value);
        else if (name != "x" && name != "font-family" && name != "fill" && name != "text-anchor" &&
                 name != "font-weight")
          return false;
      }
      if (!y || !size || *size <= 0 || *size > 100) return false;
      element.baseline = *y;
      element.fontSize = *size;
      elements.push_back(std::move(element));
      continue;
    }
    if (!closed) return false;
    std::optional<double> values[4];  // the element's coordinates in the order of `names` below
    std::optional<QColor> fill, stroke;
    std::string_view points;
    bool hasPoints = false;
    std::vector<std::string_view> names;
    const auto coordinates = [&](std::string_view name, std::string_view value) {
      int i = 0;
      for (std::string_view n : names) {
        if (n == name) {
          values[i] = number(value);
          return values[i].has_value();
        }
        ++i;
      }
      return false;
    };
    if (tag == "rect") {
      element.kind = Kind::Rect;
      names = {"x", "y", "width", "height"};
    } else if (tag == "line") {
      element.kind = Kind::Line;
      names = {"x1", "y1", "x2", "y2"};
    } else if (tag == "circle") {
      element.kind = Kind::Circle;
      names = {"cx", "cy", "r"};
    } else if (tag == "polyline") {
      element.kind = Kind::Polyline;
      names = {};
    } else {
      return false;
    }
    for (const auto& [name, value] : attributes) {
      if (name == "fill") {
        if (!(fill = colour(value))) return false;
      } else if (name == "stroke") {
        if (!(stroke = colour(value))) return false;
      } else if (name == "stroke-width") {
        const std::optional<double> w = number(value);
        if (!w || *w <= 0) return false;
        element.width = *w;
      } else if (name == "stroke-dasharray") {
        if (value != "5,4") return false;
        element.dashed = true;
      } else if (name == "points" && element.kind == Kind::Polyline) {
        points = value;
        hasPoints = true;
      } else if (!coordinates(name, value)) {
        return false;
      }
    }
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!values[i]) return false;
    // What the renderer takes without the attribute: a black fill, no stroke.
    element.fill = fill ? *fill : QColor(Qt::black);
    element.stroke = stroke ? *stroke : QColor();
    switch (element.kind) {
      case Kind::Rect:
        if (*values[2] < 0 || *values[3] < 0) return false;
        element.rect = QRectF(*values[0], *values[1], *values[2], *values[3]);
        break;
      case Kind::Line:
        element.line = QLineF(*values[0], *values[1], *values[2], *values[3]);
        break;
      case Kind::Circle:
        if (*values[2] < 0) return false;
        element.rect = QRectF(*values[0] - *values[2], *values[1] - *values[2], *values[2] * 2, *values[2] * 2);
        break;
      case Kind::Polyline: {
        // "x,y x,y ...", as the writer separates them.
        if (!hasPoints) return false;
        std::string_view list = points;
        while (!list.empty()) {
          const std::size_t comma = list.find(',');
          if (comma == std::string_view::npos) return false;
          std::size_t space = list.find(' ', comma);
          if (space == std::string_view::npos) space = list.size();
          const std::optional<double> x = number(list.substr(0, comma));
          const std::optional<double> y = number(list.substr(comma + 1, space - comma - 1));
          if (!x || !y) return false;
          element.points.append(QPointF(*x, *y));
          list.remove_prefix(std::min(space + 1, list.size()));
        }
        // The renderer fills an open polyline as a polygon unless told not to; every one we
        // write says fill="none", and another is left to it.
        if (element.fill.isValid() || element.points.size() < 2) return false;
        break;
      }
      case Kind::Text: break;
    }
    elements.push_back(std::move(element));
  }
  elements_ = std::move(elements);
  for (auto& [markup, sprite] : sprites_) sprite.used = false;
  return true;
}

bool PagePicture::paint(QPainter& painter, const QRectF& bounds) {
  textsDrawn_ = 0;
  if (elements_.empty() || bounds != QRectF(QPointF(0, 0), size_)) return false;
  // The transform to the device before anything of the picture's: the texts are drawn for it.
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale) return false;
  painter.save();
  // The state QSvgRenderer starts every paint from: a solid pen without a brush (so no
  // stroke), flat caps, miter joins to 4, a black fill, antialiased.
  QPen initial(Qt::NoBrush, 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
  initial.setMiterLimit(4);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto pen = [&](const Element& e) {
    QPen p = initial;
    if (e.stroke.isValid()) p.setBrush(e.stroke);
    else p.setBrush(Qt::NoBrush);
    p.setWidthF(e.width);
    // The renderer keeps a dash pattern in units of the pen's width.
    if (e.dashed) {
      const double w = e.width == 1 ? 1 : e.width;
      p.setDashPattern({5 / w, 4 / w});
      p.setDashOffset(0);
    }
    return p;
  };
  for (const Element& e : elements_) {
    switch (e.kind) {
      case Kind::Line:
        painter.setPen(pen(e));
        painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        painter.drawLine(e.line);
        break;
      case Kind::Polyline:
        painter.setPen(pen(e));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(e.points);
        break;
      case Kind::Rect:
      case Kind::Circle: {
        // Filled without a pen, then stroked without a brush, as the renderer draws a shape.
        const QPen stroke = pen(e);
        painter.setPen(Qt::NoPen);
        painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        if (e.kind == Kind::Rect) painter.drawRect(e.rect);
        else painter.drawEllipse(e.rect);
        if (stroke.brush().style() != Qt::NoBrush) {
          painter.setPen(stroke);
          painter.setBrush(Qt::NoBrush);
          if (e.kind == Kind::Rect) painter.drawRect(e.rect);
          else painter.drawEllipse(e.rect);
        }
        break;
      }
      case Kind::Text: paintText(painter, e, device, bounds); break;
    }
  }
  painter.restore();
  // A text no page shows any longer goes.
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.used) ++it;
    else it = sprites_.erase(it);
  }
  return true;
}

void PagePicture::paintText(QPainter& painter, const Element& text, const QTransform& device, const QRectF& bounds) {
  // Sprites hold device pixels: drawn for another scale, another position on the device or
  // another font to start from, they are drawn again.
  if (device != spritesFor_ || painter.font() != spritesFont_) {
    sprites_.clear();
    spritesFor_ = device;
    spritesFont_ = painter.font();
  }
  auto found = sprites_.find(text.markup);
  if (found == sprites_.end()) {
    ++textsDrawn_;
    // A band about the baseline, deep enough for any glyph of the text's size above and below
    // it, in whole device pixels; wider than the page, as the renderer does not stop a text
    // that runs over the page's edge.
    const QRectF band = device.mapRect(
        QRectF(-size_.width() / 2, text.baseline - 2 * text.fontSize, 2 * size_.width(), 3 * text.fontSize));
    const QRect pixels(QPoint(static_cast<int>(std::floor(band.left())), static_cast<int>(std::floor(band.top()))),
                       QPoint(static_cast<int>(std::ceil(band.right())) - 1, static_cast<int>(std::ceil(band.bottom())) - 1));
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The page's transform shifted by whole pixels: the glyphs fall on the same pixels, with
    // the same coverage, as they would on the page.
    const QTransform shifted = device * QTransform::fromTranslate(-pixels.left(), -pixels.top());
    QSvgRenderer renderer(QByteArray::fromStdString(header_ + "\n" + text.markup + "\n</svg>\n"));
    PathRecorder recorder(image);
    {
      QPainter p(&recorder);
      p.setFont(painter.font());
      p.setTransform(shifted);
      renderer.render(&p, bounds);
    }
    if (!recorder.fillInStrips(image)) {
      QPainter p(&image);
      p.setFont(painter.font());
      p.setTransform(shifted);
      renderer.render(&p, bounds);
    }
    // Kept only where the text has ink.
    const int width = image.width(), height = image.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        if (row[x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    Sprite sprite;
    if (right >= 0) {
      sprite.image = image.copy(left, top, right - left + 1, bottom - top + 1);
      sprite.at = pixels.topLeft() + QPoint(left, top);
    }
    found = sprites_.emplace(text.markup, std::move(sprite)).first;
  }
  Sprite& sprite = found->second;
  sprite.used = true;
  if (sprite.image.isNull()) return;
  // Copied in device pixels, whole pixel onto whole pixel.
  painter.save();
  painter.setWorldTransform(device.inverted() * painter.worldTransform());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(sprite.at, sprite.image);
  painter.restore();
}

}  // namespace app
