// Paints the picture shared by the splash screen and the About box and writes it as a
// 300 x 340, 24-bit, uncompressed, bottom-up BMP without a colour table.
//
//   make_splash [output.bmp]      (default: resources/splash.bmp of the source tree)
//
// Every random choice comes from a hash of fixed seeds, so two runs on the same fonts give
// the same bytes. The BMP is written by hand rather than through QImage::save so that the
// file layout never depends on the Qt version.
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>

#ifndef KERUNAMO_SPLASH_PATH
#define KERUNAMO_SPLASH_PATH "splash.bmp"
#endif

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 340;

// A small integer hash (from the "lowbias32" family): portable, unlike the standard
// distributions, whose results differ between library implementations.
std::uint32_t hash32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Uniform in [0, 1) for a lattice point and a seed.
double unitNoise(int x, int y, std::uint32_t seed) {
  const std::uint32_t h = hash32(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
                                 hash32(static_cast<std::uint32_t>(y) + seed * 0x85EBCA77U));
  return (h >> 8) * (1.0 / 16777216.0);
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Value noise on a lattice of the given cell size, smoothly interpolated.
double valueNoise(double x, double y, double cell, std::uint32_t seed) {
  const double gx = x / cell;
  const double gy = y / cell;
  const int ix = static_cast<int>(std::floor(gx));
  const int iy = static_cast<int>(std::floor(gy));
  const double fx = smooth(gx - ix);
  const double fy = smooth(gy - iy);
  const double a = unitNoise(ix, iy, seed);
  const double b = unitNoise(ix + 1, iy, seed);
  const double c = unitNoise(ix, iy + 1, seed);
  const double d = unitNoise(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) * (1.0 - fy) + (c + (d - c) * fx) * fy;
}

// Cloud-like texture: a few octaves of value noise, in [0, 1].
double clouds(double x, double y, std::uint32_t seed) {
  double sum = 0.0;
  double weight = 0.5;
  double norm = 0.0;
  double cell = 64.0;
  for (int octave = 0; octave < 5; ++octave) {
    sum += weight * valueNoise(x, y, cell, seed + static_cast<std::uint32_t>(octave) * 101U);
    norm += weight;
    weight *= 0.5;
    cell *= 0.5;
  }
  return sum / norm;
}

struct Rgb {
  double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

int clampByte(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// The ground colour: deep blue at the top, green towards the lower right, brown at the
// lower left.
Rgb groundColour(double x, double y) {
  const Rgb deepBlue{18, 34, 120};
  const Rgb midBlue{40, 80, 150};
  const Rgb green{48, 128, 62};
  const Rgb brown{128, 78, 40};
  const double s = x / (kWidth - 1);
  const double t = y / (kHeight - 1);
  const Rgb top = mix(deepBlue, midBlue, 0.35 * s);
  const Rgb bottom = mix(brown, green, smooth(std::clamp(1.25 * s - 0.1, 0.0, 1.0)));
  // The lower right turns green sooner than the lower left turns brown.
  const double reach = std::clamp(t + 0.25 * s - 0.1, 0.0, 1.0);
  return mix(top, bottom, smooth(reach));
}

// How much of a brick's face (1) or of the mortar (0) lies under a pixel, and the brick's
// own shade offset.
struct BrickSample {
  double face;
  double shade;
};

BrickSample brick(int x, int y) {
  constexpr int brickW = 44;
  constexpr int brickH = 20;
  constexpr int mortar = 3;
  const int row = y / brickH;
  const int offset = (row % 2) ? brickW / 2 : 0;
  const int col = (x + offset) / brickW;
  const int bx = (x + offset) % brickW;
  const int by = y % brickH;
  const bool inMortar = bx < mortar || by < mortar;
  const double shade = unitNoise(col, row, 7U) - 0.5;
  if (inMortar) return {0.0, 0.0};
  // A slight bevel: the upper and left edges of each brick catch the light.
  double face = 1.0;
  if (bx == mortar || by == mortar) face = 1.25;
  if (bx == brickW - 1 || by == brickH - 1) face = 0.8;
  return {face, shade};
}

void paintBackground(QImage& image) {
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      Rgb c = groundColour(x, y);

      const BrickSample b = brick(x, y);
      const double brickLight = b.face > 0.0 ? 0.92 + 0.14 * b.shade + 0.1 * (b.face - 1.0)
                                             : 0.62;
      c = {c.r * brickLight, c.g * brickLight, c.b * brickLight};

      // Clouds drift over the wall; in the upper left they brighten into light patches.
      const double cloud = clouds(x, y, 1234U);
      const double dx = x / double(kWidth);
      const double dy = y / double(kHeight);
      const double upperLeft = std::exp(-((dx * dx) / 0.30 + (dy * dy) / 0.12));
      const double patch = std::clamp((cloud - 0.44) * 3.0, 0.0, 1.0);
      c = mix(c, Rgb{210, 225, 245}, 0.9 * patch * upperLeft + 0.12 * patch);
      const double veil = (cloud - 0.5) * 80.0;
      c = {c.r + veil, c.g + veil, c.b + veil};

      // Grain.
      const double grain = (unitNoise(x, y, 99U) - 0.5) * 30.0;
      c = {c.r + grain, c.g + grain * 0.9, c.b + grain * 0.8};

      line[x] = qRgb(clampByte(c.r), clampByte(c.g), clampByte(c.b));
    }
  }
}

// Text with a pale halo, so that dark letters stay readable on the dark wall.
void paintHaloText(QPainter& painter, const QFont& font, const QString& text, QPointF baseline,
                   const QColor& ink, const QColor& halo, double haloWidth) {
  QPainterPath path;
  path.addText(baseline, font, text);
  painter.setPen(QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawPath(path);
}

void paintTexts(QImage& image) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);

  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(68);
  title.setBold(true);
  title.setItalic(true);
  const QFontMetricsF titleMetrics(title);
  const QColor darkGreen(12, 78, 30);
  const QColor haloGreen(214, 236, 196, 235);
  const QString first = QStringLiteral("Keru-");
  const QString second = QStringLiteral("namo");
  // Two lines across the middle, the second stepped to the right like a signature.
  const double firstX = 26.0;
  const double secondX = kWidth - 26.0 - titleMetrics.horizontalAdvance(second);
  paintHaloText(painter, title, first, QPointF(firstX, 160.0), darkGreen, haloGreen, 7.0);
  paintHaloText(painter, title, second, QPointF(secondX, 228.0), darkGreen, haloGreen, 7.0);

  QFont team(QStringLiteral("DejaVu Serif"));
  team.setPixelSize(15);
  team.setItalic(true);
  const QFontMetricsF teamMetrics(team);
  const QString teamName = QStringLiteral("Kerunamo Team");
  const QPointF teamAt(kWidth - 12.0 - teamMetrics.horizontalAdvance(teamName), kHeight - 14.0);
  paintHaloText(painter, team, teamName, teamAt, QColor(112, 28, 140), QColor(236, 222, 240, 220),
                3.0);
}

void putLe16(QByteArray& out, std::uint16_t v) {
  out.append(char(v & 0xFF));
  out.append(char(v >> 8));
}

void putLe32(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// BITMAPFILEHEADER + BITMAPINFOHEADER, then rows bottom-up in B, G, R order.
QByteArray encodeBmp(const QImage& image) {
  const int rowBytes = kWidth * 3;  // 900, already a multiple of four
  static_assert((kWidth * 3) % 4 == 0, "rows would need padding");
  const std::uint32_t pixelBytes = std::uint32_t(rowBytes) * kHeight;
  const std::uint32_t headerBytes = 14 + 40;

  QByteArray out;
  out.reserve(int(headerBytes + pixelBytes));
  out.append("BM");
  putLe32(out, headerBytes + pixelBytes);  // file size
  putLe32(out, 0);                         // two reserved words
  putLe32(out, headerBytes);               // offset of the pixels
  putLe32(out, 40);                        // info header size
  putLe32(out, kWidth);
  putLe32(out, kHeight);  // positive: bottom-up
  putLe16(out, 1);        // planes
  putLe16(out, 24);       // bits per pixel
  putLe32(out, 0);        // BI_RGB
  putLe32(out, pixelBytes);
  putLe32(out, 0);  // horizontal resolution: none given
  putLe32(out, 0);  // vertical resolution: none given
  putLe32(out, 0);  // colours used: none, no table
  putLe32(out, 0);  // important colours
  for (int y = kHeight - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      out.append(char(qBlue(line[x])));
      out.append(char(qGreen(line[x])));
      out.append(char(qRed(line[x])));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application, but no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                : QStringLiteral(KERUNAMO_SPLASH_PATH);

  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  paintBackground(image);
  paintTexts(image);

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(encodeBmp(image)) != 14 + 40 + kWidth * 3 * kHeight) {
    QTextStream(stderr) << "make_splash: cannot write " << path << '\n';
    return 1;
  }
  QTextStream(stdout) << "wrote " << path << '\n';
  return 0;
}
