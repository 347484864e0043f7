// Draws the game's artwork and its sound from code: the sprite sheet, the
// maker's logos, the program icon and the click of a turning disc.
//
//   make_assets <output folder> [icon size ...]
//
// Writes sheet.png, logo.png, icon.png, smalllogo.png, reverse.wav and the
// desktop's icon icon-<size>.png for every size given. The
// output depends on nothing but this file and the fonts named below, so a
// build always draws the same pictures.

#include <QByteArray>
#include <QColor>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "game/Cells.h"
#include "platform/WindowLayout.h"
#include "screens/BoardPixels.h"
#include "screens/Sprites.h"
#include "tools/QtCommandLine.h"

namespace {

using namespace morvane;

constexpr double Pi = std::numbers::pi;

// A colour with channels in 0..255 as reals, so shading can mix freely.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smoothstep(double e0, double e1, double x) {
  const double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

QRgb toQRgb(Rgb c) {
  auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return qRgb(channel(c.r), channel(c.g), channel(c.b));
}
Rgb fromQRgb(QRgb c) { return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))}; }

// Three-stop ramp: dark at 0, base at 0.5, light at 1.
Rgb ramp(Rgb dark, Rgb base, Rgb light, double t) {
  t = clamp01(t);
  return t < 0.5 ? mix(dark, base, 2 * t) : mix(base, light, 2 * t - 1);
}

// A deterministic hash in 0..1, for textures that must not change between
// builds.
double hash01(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth value noise in 0..1.
double valueNoise(double x, double y, int seed) {
  const int xi = static_cast<int>(std::floor(x));
  const int yi = static_cast<int>(std::floor(y));
  const double fx = smoothstep(0, 1, x - xi);
  const double fy = smoothstep(0, 1, y - yi);
  const double a = hash01(xi, yi, seed), b = hash01(xi + 1, yi, seed);
  const double c = hash01(xi, yi + 1, seed), d = hash01(xi + 1, yi + 1, seed);
  return std::lerp(std::lerp(a, b, fx), std::lerp(c, d, fx), fy);
}

const Rgb BackColour{0, 64, 0};  // &H004000
const QColor BackQColor(0, 64, 0);

// ---------------------------------------------------------------------------
// Supersampled rendering of analytic shapes. A shader answers, for a point in
// pixel coordinates (pixel (i, j) covers [i, i + 1) x [j, j + 1)), the colour
// of the shape there, or nothing where the shape is absent.

using Shader = std::function<std::optional<Rgb>(double x, double y)>;

struct Coverage {
  double alpha = 0;  // share of the pixel the shape covers
  Rgb colour;        // mean colour of the covered part
};

constexpr int Samples = 6;  // per axis

Coverage sample(const Shader& shader, int i, int j) {
  Coverage out;
  int hits = 0;
  Rgb sum;
  for (int sy = 0; sy < Samples; ++sy) {
    for (int sx = 0; sx < Samples; ++sx) {
      const double x = i + (sx + 0.5) / Samples;
      const double y = j + (sy + 0.5) / Samples;
      if (auto c = shader(x, y)) {
        sum = sum + *c;
        ++hits;
      }
    }
  }
  if (hits > 0) {
    out.alpha = double(hits) / (Samples * Samples);
    out.colour = sum * (1.0 / hits);
  }
  return out;
}

// ---------------------------------------------------------------------------
// The board cell: a flat-topped hexagon, 30 x 17. Row r spans the columns
// inset(|8 - r|) .. 29 - inset(|8 - r|). A neighbour in the next column sits
// 20 px right and 8 px down, one in the same column 16 px down; with these
// insets the cells share their one-pixel outline with every neighbour.

constexpr std::array<int, 9> HexInset{0, 1, 2, 3, 4, 6, 7, 8, 9};

bool inCellHex(int x, int y) {
  if (y < 0 || y >= Sprites::CellHeight || x < 0 || x >= Sprites::CellWidth) return false;
  const int inset = HexInset[static_cast<std::size_t>(std::abs(8 - y))];
  return x >= inset && x <= Sprites::CellWidth - 1 - inset;
}

bool onCellOutline(int x, int y) {
  return inCellHex(x, y) && (!inCellHex(x - 1, y) || !inCellHex(x + 1, y) || !inCellHex(x, y - 1) ||
                             !inCellHex(x, y + 1));
}

const Rgb CellOutline{10, 46, 18};

// The colour of one pixel of the empty cell (only meaningful inside the hex).
Rgb cellPixel(int x, int y) {
  if (onCellOutline(x, y)) return CellOutline;
  const double cx = 14.5, cy = 8.0;
  const double u = (x - cx) / 14.5, v = (y - cy) / 8.0;
  // Felt-like face: lighter towards the upper left, a faint weave.
  const double light = clamp01(0.55 - 0.22 * u - 0.38 * v);
  Rgb c = ramp({22, 98, 44}, {34, 132, 60}, {58, 166, 82}, light);
  c = c * (0.97 + 0.06 * hash01(x, y, 7));
  // Bevel: the ring inside the outline catches light at the top left.
  const bool ring = onCellOutline(x - 1, y) || onCellOutline(x + 1, y) || onCellOutline(x, y - 1) ||
                    onCellOutline(x, y + 1);
  if (ring) {
    const bool lit = (y < 8 && x < 22) || (y == 8 && x < 8);
    c = lit ? mix(c, {120, 210, 130}, 0.45) : c * 0.72;
  }
  return c;
}

// ---------------------------------------------------------------------------
// Discs. Frame f = 0..18 shows the disc turned by f * 10 degrees: an ellipse
// seen slightly from above whose height shrinks to an edge at frame 9 while
// it rises towards the viewer, red face up before the middle and blue after.
// The box is 20 x 24; a resting disc keeps to rows 8..23, inside its cell.

constexpr double DiscCx = 10.0;
constexpr double DiscR = 8.4;      // half width at rest
constexpr double DiscRy = 5.3;     // half height of the face at rest
constexpr double DiscCy = 15.7;    // face centre at rest
constexpr double BandRest = 2.3;   // visible thickness at rest
constexpr double BandEdge = 2.6;   // thickness seen edge-on
constexpr double Lift = 9.5;       // rise at the middle frame
constexpr double RimWidth = 0.11;  // share of the radius

struct DiscPose {
  double cx, cy, rx, ry, band;
  int face;  // 0 the first face up (red), 1 the second (blue), -1 edge-on
  double tilt;
};

DiscPose poseOf(int f) {
  const double a = Pi * f / (Sprites::FrameCount - 1);
  const double s = std::sin(a), c = std::cos(a);
  const double grow = 1 + 0.07 * s;  // nearer the viewer while it turns
  DiscPose p{};
  p.cx = DiscCx;
  p.cy = DiscCy - Lift * s;
  p.rx = DiscR * grow;
  p.ry = DiscRy * std::abs(c) * grow;
  p.band = (BandRest * std::abs(c) + BandEdge * s) * grow;
  p.face = f < 9 ? 0 : (f > 9 ? 1 : -1);
  p.tilt = s;
  return p;
}

struct DiscLook {
  Rgb faceDark[2], face[2], faceLight[2];
  Rgb rimTop, rimBottom;
  Rgb side[2];  // the edge is made of two layers, one of each face's colour
  bool speckled;
};

const DiscLook RedBlueDisc{{{120, 8, 16}, {14, 30, 120}},
                           {{206, 34, 40}, {38, 82, 212}},
                           {{255, 128, 112}, {126, 176, 255}},
                           {150, 240, 130},
                           {60, 180, 70},
                           {{150, 20, 26}, {26, 52, 160}},
                           false};

const DiscLook NeutralStone{{{96, 96, 104}, {96, 96, 104}},
                            {{160, 160, 166}, {160, 160, 166}},
                            {{232, 232, 236}, {232, 232, 236}},
                            {214, 214, 220},
                            {120, 120, 128},
                            {{118, 118, 126}, {100, 100, 108}},
                            true};

std::optional<Rgb> discShade(const DiscPose& p, const DiscLook& look, double x, double y) {
  const double u = (x - p.cx) / p.rx;
  if (std::abs(u) >= 1) return std::nullopt;
  const double across = std::sqrt(1 - u * u);
  const double h = p.ry * across;  // half height of the face at this column
  const double top = p.face >= 0 ? p.cy - h : p.cy;
  const double faceBottom = p.face >= 0 ? p.cy + h : p.cy;
  if (y < top || y > faceBottom + p.band) return std::nullopt;

  if (p.face >= 0 && y <= faceBottom) {
    const double v = (y - p.cy) / p.ry;
    const double rho = std::sqrt(u * u + v * v);
    if (rho > 1 - RimWidth) return mix(look.rimTop, look.rimBottom, clamp01((v + 1) / 2));
    const int k = p.face;
    // Domed face lit from the upper left, with a soft highlight.
    const double light = 0.5 - 0.32 * u - 0.42 * v + 0.12 * (1 - rho * rho);
    Rgb c = ramp(look.faceDark[k], look.face[k], look.faceLight[k], light);
    if (look.speckled) {
      const double n =
          valueNoise(u * 3 + 5 * k, v * 3, 11) * 0.6 + valueNoise(u * 7 + 5 * k, v * 7, 12) * 0.4;
      c = c * (0.9 + 0.2 * n);
    }
    const double du = u + 0.36, dv = v + 0.44;
    const double gloss = 0.75 * std::exp(-(du * du + dv * dv) / 0.05);
    c = mix(c, {255, 255, 255}, gloss);
    return c * (1 + 0.12 * p.tilt);
  }
  // The edge of the disc: a cylinder, lit across, darker towards its foot.
  const double w = p.band > 0 ? (y - faceBottom) / p.band : 0;
  const double lit = 0.6 + 0.4 * across * (1 - 0.4 * u);
  // The layer of the face that is up lies on top; edge-on, red is above.
  const int upper = p.face == 1 ? 1 : 0;
  const Rgb layer = w < 0.5 ? look.side[upper] : look.side[1 - upper];
  return layer * (lit * (1.15 - 0.35 * w));
}

// Soft shadow of the disc on its cell, fading while the disc is in the air.
double discShadow(const DiscPose& p, double x, double y) {
  // Light from straight above: the shadow has the disc's outline on the
  // cell, flattening as the disc stands up.
  const double flat = p.ry / DiscRy;
  const double u = (x - (DiscCx + 0.9)) / (DiscR + 0.4);
  const double v = (y - (DiscCy + BandRest + 0.6)) / (DiscRy * (0.25 + 0.75 * flat) + 0.5);
  const double rho = std::sqrt(u * u + v * v);
  return 0.4 * (1 - 0.5 * p.tilt) * (1 - smoothstep(0.5, 1.0, rho));
}

// The board as it lies around one cell, in the coordinates of that cell's
// disc box: the cell itself and its six neighbours on the dark green.
QImage boardAroundDisc() {
  QImage out(Sprites::FrameWidth, Sprites::FrameHeight, QImage::Format_RGB32);
  out.fill(toQRgb(BackColour));
  // Offsets of the cells in drawing order: columns left to right, each from
  // the top.
  const int cells[7][2] = {{-20, -8}, {-20, 8}, {0, -16}, {0, 0}, {0, 16}, {20, -8}, {20, 8}};
  for (const auto& c : cells) {
    for (int j = 0; j < Sprites::FrameHeight; ++j) {
      for (int i = 0; i < Sprites::FrameWidth; ++i) {
        const int x = i + 5 - c[0], y = j - 8 - c[1];
        if (inCellHex(x, y)) out.setPixel(i, j, toQRgb(cellPixel(x, y)));
      }
    }
  }
  return out;
}

struct Frames {
  QImage discs, stones, masks;  // 380 x 24 each
};

Frames drawFrames() {
  const int w = Sprites::FrameWidth * Sprites::FrameCount, h = Sprites::FrameHeight;
  Frames out{QImage(w, h, QImage::Format_RGB32), QImage(w, h, QImage::Format_RGB32),
             QImage(w, h, QImage::Format_RGB32)};
  out.discs.fill(0);
  out.stones.fill(0);
  out.masks.fill(qRgb(255, 255, 255));
  const QImage board = boardAroundDisc();
  for (int f = 0; f < Sprites::FrameCount; ++f) {
    const DiscPose pose = poseOf(f);
    const Shader disc = [&](double x, double y) { return discShade(pose, RedBlueDisc, x, y); };
    const Shader stone = [&](double x, double y) { return discShade(pose, NeutralStone, x, y); };
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < Sprites::FrameWidth; ++i) {
        const Coverage d = sample(disc, i, j);
        const Coverage s = sample(stone, i, j);
        // The shadow falls only on the disc's own cell.
        const bool onCell = inCellHex(i + 5, j - 8) && j - 8 < 16;
        const double shade = onCell ? discShadow(pose, i + 0.5, j + 0.5) : 0;
        if (d.alpha == 0 && shade < 0.02) continue;
        const Rgb under = fromQRgb(board.pixel(i, j)) * (1 - shade);
        const int x = Sprites::FrameX(f) + i;
        out.discs.setPixel(x, j, toQRgb(mix(under, d.colour, d.alpha)));
        out.stones.setPixel(x, j, toQRgb(mix(under, s.colour, s.alpha)));
        out.masks.setPixel(x, j, qRgb(0, 0, 0));
      }
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Text helpers.

QFont boldFont(const QString& family, double pixels) {
  QFont font(family);
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setBold(true);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The outline of text centred on a point.
QPainterPath centredText(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  return path;
}

// A caption of a button: centred across by its ink, and down by the
// face's capital height, so that every caption stands on the same baseline
// whatever its descenders ("Retry" as high as "Cancel").
QPainterPath captionText(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const double capHeight = QFontMetricsF(font).capHeight();
  path.translate(centre.x() - path.boundingRect().center().x(), centre.y() + capHeight / 2);
  return path;
}

QPolygonF flatHexagon(QRectF r, double slant) {
  return QPolygonF({QPointF(r.left() + slant, r.top()), QPointF(r.right() - slant, r.top()),
                    QPointF(r.right(), r.center().y()), QPointF(r.right() - slant, r.bottom()),
                    QPointF(r.left() + slant, r.bottom()), QPointF(r.left(), r.center().y())});
}

// ---------------------------------------------------------------------------
// Role icons: a large letter on a bevelled green hexagon.

struct Metal {
  QColor light, mid, dark, outline;
};

void drawRoleIcon(QPainter& p, QRect box, const QString& letter, const Metal& metal) {
  p.save();
  p.setClipRect(box);
  p.fillRect(box, BackQColor);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(box).adjusted(2.5, 2.5, -2.5, -2.5);
  const QPolygonF outer = flatHexagon(r, 10);
  const QPolygonF inner = flatHexagon(r.adjusted(3, 3, -3, -3), 8.5);
  p.setPen(QPen(QColor(6, 34, 12), 1.2));
  QLinearGradient bevel(r.topLeft(), r.bottomRight());
  bevel.setColorAt(0, QColor(130, 220, 140));
  bevel.setColorAt(0.5, QColor(46, 150, 70));
  bevel.setColorAt(1, QColor(14, 70, 30));
  p.setBrush(bevel);
  p.drawPolygon(outer);
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0, QColor(52, 156, 76));
  face.setColorAt(1, QColor(24, 104, 48));
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawPolygon(inner);

  const QFont font = boldFont(QStringLiteral("DejaVu Serif"), 30);
  const QPointF centre = QRectF(box).center() + QPointF(0, 0.5);
  const QPainterPath glyph = centredText(letter, font, centre);
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawPath(glyph.translated(1.5, 1.5));
  QLinearGradient shine(glyph.boundingRect().topLeft(), glyph.boundingRect().bottomLeft());
  shine.setColorAt(0, metal.light);
  shine.setColorAt(0.45, metal.mid);
  shine.setColorAt(0.55, metal.dark);
  shine.setColorAt(1, metal.mid);
  p.setPen(QPen(metal.outline, 1.0));
  p.setBrush(shine);
  p.drawPath(glyph);
  p.restore();
}

// ---------------------------------------------------------------------------
// The turn marker: a gold octahedron, flattened like a cut gem, spinning
// about its vertical axis. Its cross-section has a half-turn symmetry, so
// twelve steps of 15 degrees make a seamless loop.

struct Vec3 {
  double x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalised(Vec3 a) {
  const double n = std::sqrt(dot(a, a));
  return {a.x / n, a.y / n, a.z / n};
}

std::optional<Rgb> gemShade(int frame, double x, double y) {
  const double theta = Pi / 12 * frame;
  const double tiltC = std::cos(0.3), tiltS = std::sin(0.3);
  // Model space: y up, z towards the viewer. Screen: x right, y down.
  auto place = [&](Vec3 m) {
    const double rx = m.x * std::cos(theta) + m.z * std::sin(theta);
    const double rz = -m.x * std::sin(theta) + m.z * std::cos(theta);
    // Tip the spinning axis towards the viewer a little.
    const double yy = m.y * tiltC - rz * tiltS;
    const double zz = m.y * tiltS + rz * tiltC;
    return Vec3{8.0 + rx, 4.0 - yy, zz};
  };
  const Vec3 top = place({0, 3.7, 0}), bottom = place({0, -3.7, 0});
  const Vec3 ring[4] = {place({6.6, 0, 0}), place({0, 0, 2.6}), place({-6.6, 0, 0}),
                        place({0, 0, -2.6})};
  const Vec3 lightDir = normalised({-0.5, -0.7, 0.6});  // screen space, towards the light
  std::optional<Rgb> best;
  double bestDepth = -1e9;
  for (int k = 0; k < 4; ++k) {
    for (const Vec3& apex : {top, bottom}) {
      const Vec3 a = apex, b = ring[k], c = ring[(k + 1) % 4];
      // Barycentric test in the screen plane.
      const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
      if (std::abs(d) < 1e-9) continue;
      const double l1 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
      const double l2 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
      const double l3 = 1 - l1 - l2;
      if (l1 < 0 || l2 < 0 || l3 < 0) continue;
      const double depth = l1 * a.z + l2 * b.z + l3 * c.z;
      if (depth <= bestDepth) continue;
      Vec3 n = normalised(cross(b - a, c - a));
      // Screen y points down; flip it to get a normal in a right-handed frame.
      n = {n.x, -n.y, n.z};
      if (n.z < 0) n = {-n.x, -n.y, -n.z};
      const double lambert = clamp01(dot(n, lightDir));
      const double gloss = std::pow(clamp01(dot(n, normalised({-0.2, -0.35, 1.0}))), 24);
      Rgb col = ramp({104, 64, 6}, {214, 160, 30}, {255, 236, 140}, 0.15 + 0.85 * lambert);
      col = mix(col, {255, 255, 240}, 0.8 * gloss);
      best = col;
      bestDepth = depth;
    }
  }
  return best;
}

void drawMarker(QImage& sheet, int frame) {
  const int x0 = Sprites::MarkerX(frame), y0 = Sprites::MarkerY;
  const Shader gem = [frame](double x, double y) { return gemShade(frame, x, y); };
  for (int j = 0; j < Sprites::MarkerHeight; ++j) {
    for (int i = 0; i < Sprites::MarkerWidth; ++i) {
      const Coverage c = sample(gem, i, j);
      sheet.setPixel(x0 + i, y0 + j, toQRgb(mix(BackColour, c.colour, c.alpha)));
    }
  }
}

// ---------------------------------------------------------------------------
// Button faces: bevelled plates with a white label.

void drawButton(QPainter& p, QRect box, const QString& label, QColor base) {
  p.save();
  p.setClipRect(box);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF r(box);
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0, base.lighter(135));
  face.setColorAt(0.5, base);
  face.setColorAt(1, base.darker(125));
  p.fillRect(box, face);
  const QColor hi = base.lighter(190), lo = base.darker(230);
  for (int k = 0; k < 2; ++k) {
    const QColor h = k == 0 ? hi : base.lighter(150);
    const QColor l = k == 0 ? lo : base.darker(160);
    const int left = box.left() + k, top = box.top() + k;
    const int right = box.right() - k, bottom = box.bottom() - k;
    p.setPen(h);
    p.drawLine(left, top, right - 1, top);
    p.drawLine(left, top, left, bottom - 1);
    p.setPen(l);
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(right, top, right, bottom);
  }
  p.setRenderHint(QPainter::Antialiasing);
  // Long labels shrink to keep clear of the bevel.
  QFont font = boldFont(QStringLiteral("DejaVu Sans"), 12);
  QPainterPath probe;
  probe.addText(0, 0, font, label);
  if (probe.boundingRect().width() > 36) {
    font.setStretch(static_cast<int>(100 * 36 / probe.boundingRect().width()));
  }
  const QPainterPath text = captionText(label, font, r.center());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 120));
  p.drawPath(text.translated(1, 1));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(text);
  p.restore();
}

// ---------------------------------------------------------------------------
// The whole sheet.

QImage drawSheet() {
  QImage sheet(Sprites::SheetWidth, Sprites::SheetHeight, QImage::Format_RGB32);
  sheet.fill(0);

  const Frames frames = drawFrames();
  {
    QPainter p(&sheet);
    p.drawImage(0, Sprites::DiscRow, frames.discs);
    p.drawImage(0, Sprites::StoneRow, frames.stones);
    p.drawImage(0, Sprites::MaskRow, frames.masks);

    const Metal gold{QColor(255, 246, 180), QColor(236, 184, 40), QColor(176, 118, 10),
                     QColor(70, 40, 0)};
    const Metal red{QColor(255, 190, 180), QColor(230, 52, 48), QColor(160, 14, 20),
                    QColor(60, 0, 0)};
    const Metal blue{QColor(200, 220, 255), QColor(64, 110, 240), QColor(24, 50, 170),
                     QColor(0, 10, 60)};
    const Metal silver{QColor(255, 255, 255), QColor(200, 204, 212), QColor(130, 136, 148),
                       QColor(40, 44, 52)};
    const QString letters[4] = {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("C"),
                                QStringLiteral("R")};
    const Metal* metals[4] = {&gold, &red, &blue, &silver};
    for (int i = 0; i < 4; ++i) {
      drawRoleIcon(
          p, QRect(Sprites::IconX(i), Sprites::IconY, Sprites::IconWidth, Sprites::IconHeight),
          letters[i], *metals[i]);
    }

    const QString labels[5] = {QStringLiteral("OK"), QStringLiteral("Retry"),
                               QStringLiteral("Cancel"), QStringLiteral("Yes"),
                               QStringLiteral("No")};
    const QColor plates[5] = {QColor(150, 24, 28), QColor(112, 36, 140), QColor(26, 46, 150),
                              QColor(122, 118, 18), QColor(16, 116, 118)};
    for (int i = 0; i < 5; ++i) {
      drawButton(
          p,
          QRect(Sprites::ButtonX(i), Sprites::ButtonY, Sprites::ButtonWidth, Sprites::ButtonHeight),
          labels[i], plates[i]);
    }

    p.fillRect(Sprites::MarkerBlankX, Sprites::MarkerBlankY, Sprites::MarkerWidth,
               Sprites::MarkerHeight, BackQColor);

    // Swatches, &HBBGGRR: &HC0FFFF, &HC0C0FF, &HFFC0C0, &HC0C0C0.
    const QColor swatches[4] = {QColor(255, 255, 192), QColor(255, 192, 192), QColor(192, 192, 255),
                                QColor(192, 192, 192)};
    for (int i = 0; i < 4; ++i) p.fillRect(Sprites::SwatchX, 12 * i, 16, 12, swatches[i]);
  }

  for (int f = 0; f < Sprites::MarkerFrames; ++f) drawMarker(sheet, f);

  for (int y = 0; y < Sprites::CellHeight; ++y) {
    for (int x = 0; x < Sprites::CellWidth; ++x) {
      const bool in = inCellHex(x, y);
      sheet.setPixel(Sprites::CellImageX + x, Sprites::CellImageY + y,
                     in ? toQRgb(cellPixel(x, y)) : qRgb(0, 0, 0));
      sheet.setPixel(Sprites::CellMaskX + x, Sprites::CellMaskY + y,
                     in ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return sheet;
}

// ---------------------------------------------------------------------------
// A disc drawn freely (for the icon and the logos), lying flat.

void drawFlatDisc(QPainter& p, QPointF centre, double r, QColor faceColour, QColor rim) {
  const double ry = r * 0.78, band = r * 0.32;
  p.setPen(Qt::NoPen);
  p.setBrush(rim.darker(170));
  p.drawEllipse(QRectF(centre.x() - r, centre.y() - ry + band, 2 * r, 2 * ry));
  p.drawRect(QRectF(centre.x() - r, centre.y(), 2 * r, band));
  p.setBrush(rim);
  p.drawEllipse(QRectF(centre.x() - r, centre.y() - ry, 2 * r, 2 * ry));
  QRadialGradient g(centre - QPointF(r * 0.35, ry * 0.4), r * 1.1);
  g.setColorAt(0, faceColour.lighter(160));
  g.setColorAt(0.5, faceColour);
  g.setColorAt(1, faceColour.darker(150));
  p.setBrush(g);
  p.drawEllipse(QRectF(centre.x() - r * 0.86, centre.y() - ry * 0.86, 2 * r * 0.86, 2 * ry * 0.86));
}

// The empty board, every cell drawn as the game draws it, at full size.
QImage drawEmptyBoard() {
  QImage board(WindowLayout::PlayArea.width, WindowLayout::PlayArea.height,
               QImage::Format_ARGB32_Premultiplied);
  board.fill(Qt::transparent);
  for (const CellPos c : Cells::All) {
    for (int j = 0; j < Sprites::CellHeight; ++j) {
      for (int i = 0; i < Sprites::CellWidth; ++i) {
        // The bottom row of the lowest cells falls outside the picture.
        const int px = BoardPixels::CellLeft(c.x) + i, py = BoardPixels::CellTop(c.y) + j;
        if (inCellHex(i, j) && board.rect().contains(px, py)) {
          board.setPixel(px, py, toQRgb(cellPixel(i, j)) | 0xFF000000u);
        }
      }
    }
  }
  return board;
}

// The program icon: the board in its opening position.
QImage drawIcon() {
  QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The board's outline is a hexagon with upright sides (columns 1 and 11).
  const QPolygonF outline({QPointF(16, 1), QPointF(30.5, 8.5), QPointF(30.5, 23.5), QPointF(16, 31),
                           QPointF(1.5, 23.5), QPointF(1.5, 8.5)});
  p.setPen(QPen(QColor(4, 30, 8), 1.0));
  p.setBrush(QColor(0, 64, 0));
  p.drawPolygon(outline);
  const QImage board = drawEmptyBoard().copy(5, 8, 230, 169);
  p.drawImage(QRectF(2.5, 3.5, 27, 25), board);
  // The seven start stones, enlarged, drawn from the top down.
  const QColor red(214, 36, 40), blue(40, 86, 220), grey(172, 172, 178);
  const QColor rim(90, 210, 100);
  struct Stone {
    double dx, dy;
    QColor colour;
  };
  const Stone stones[7] = {{0, -7, blue},     {-6.2, -3.5, red}, {6.2, -3.5, red}, {0, 0, grey},
                           {-6.2, 3.5, blue}, {6.2, 3.5, blue},  {0, 7, red}};
  for (const Stone& s : stones) {
    drawFlatDisc(p, QPointF(16 + s.dx, 15.2 + s.dy), 3.6, s.colour,
                 s.colour == grey ? QColor(120, 120, 126) : rim);
  }
  return icon;
}

// The program icon at one of the desktop's sizes, drawn for that size rather
// than scaled from another: up to 24 px the stones are flat discs on pixel
// centres over a plain felt; from 48 px every cell has its own outline.
QImage drawIconSized(int size) {
  if (size == 32) return drawIcon();
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  const double k = size / 32.0;
  const double pixel = 1.0 / k;  // one device pixel in icon units
  const QColor red(214, 36, 40), blue(40, 86, 220), grey(172, 172, 178);
  const QColor outlineColour(4, 30, 8);
  const bool small = size < 32;

  p.save();
  p.scale(k, k);
  const QPolygonF outline({QPointF(16, 1), QPointF(30.5, 8.5), QPointF(30.5, 23.5), QPointF(16, 31),
                           QPointF(1.5, 23.5), QPointF(1.5, 8.5)});
  p.setPen(QPen(outlineColour, std::max(pixel, size / 64.0 * pixel)));
  p.setBrush(small ? QColor(34, 132, 60) : QColor(0, 64, 0));
  p.drawPolygon(outline);
  if (!small) {
    // The 91 cells, placed as on the board (centres 20 px apart in a row of
    // columns, 16 px apart in a column) and fitted into the outline.
    const double sx = 27.0 / 230.0, sy = 25.0 / 169.0;
    const QColor cellOutline(10, 46, 18);
    for (int x = 1; x <= 11; ++x) {
      const int d = std::abs(x - 6);
      for (int y = d + 2; y <= 22 - d; y += 2) {
        const double cx = 2.5 + (20 * x - 0.5 - 5) * sx, cy = 3.5 + (8 * y - 8) * sy;
        const double hw = 14.5 * sx, qw = 5.5 * sx, hh = 8 * sy;
        const QPolygonF cell({QPointF(cx - hw, cy), QPointF(cx - qw, cy - hh), QPointF(cx + qw, cy - hh),
                              QPointF(cx + hw, cy), QPointF(cx + qw, cy + hh), QPointF(cx - qw, cy + hh)});
        QLinearGradient felt(cell.boundingRect().topLeft(), cell.boundingRect().bottomRight());
        felt.setColorAt(0, QColor(58, 166, 82));
        felt.setColorAt(1, QColor(22, 98, 44));
        p.setPen(QPen(cellOutline, pixel));
        p.setBrush(felt);
        p.drawPolygon(cell);
      }
    }
  }
  p.restore();

  struct Stone {
    int dx, dy;
    QColor colour;
  };
  const Stone stones[7] = {{0, -2, blue}, {-1, -1, red}, {1, -1, red}, {0, 0, grey},
                           {-1, 1, blue}, {1, 1, blue},  {0, 2, red}};
  if (small) {
    // Centres on whole pixels, so each disc keeps its round shape.
    const double stepX = std::round(6.2 * k), stepY = std::round(3.5 * k);
    const double r = std::max(1.5, 3.3 * k);
    const double cx = std::floor(16 * k) + 0.5, cy = std::floor(15.2 * k) + 0.5;
    p.setPen(Qt::NoPen);
    for (const Stone& st : stones) {
      p.setBrush(st.colour);
      p.drawEllipse(QPointF(cx + st.dx * stepX, cy + st.dy * stepY), r, r);
    }
  } else {
    const QColor rim(90, 210, 100);
    p.scale(k, k);
    for (const Stone& st : stones) {
      drawFlatDisc(p, QPointF(16 + st.dx * 6.2, 15.2 + st.dy * 3.5), 3.6, st.colour,
                   st.colour == grey ? QColor(120, 120, 126) : rim);
    }
  }
  return icon;
}

// A quill feather, the maker's mark, drawn along its shaft from tip to nib.
void drawQuill(QPainter& p, QPointF tip, QPointF nib, double width, QColor vane, QColor shaft) {
  const QPointF axis = nib - tip;
  const double len = std::hypot(axis.x(), axis.y());
  const QPointF dir = axis / len;
  const QPointF side(-dir.y(), dir.x());
  auto at = [&](double t, double off) { return tip + dir * (t * len) + side * off; };
  QPainterPath feather;
  feather.moveTo(at(0, 0));
  feather.cubicTo(at(0.15, width * 1.1), at(0.55, width * 1.0), at(0.78, width * 0.25));
  feather.lineTo(at(0.78, 0));
  feather.lineTo(at(0.78, -width * 0.15));
  feather.cubicTo(at(0.5, -width * 0.7), at(0.15, -width * 0.6), at(0, 0));
  QLinearGradient g(at(0, width), at(0.4, -width));
  g.setColorAt(0, vane.lighter(140));
  g.setColorAt(1, vane.darker(130));
  p.setPen(QPen(vane.darker(200), 0.8));
  p.setBrush(g);
  p.drawPath(feather);
  // Barbs: fine lines across the vane.
  p.setPen(QPen(vane.darker(160), 0.5));
  for (int k = 1; k < 9; ++k) {
    const double t = 0.08 * k;
    p.drawLine(at(t, 0), at(t + 0.06, width * 0.75 * std::sin(Pi * (t / 0.78))));
  }
  p.setPen(QPen(shaft, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(at(0.02, 0), at(1.0, 0));
}

QImage drawLogo() {
  QImage logo(128, 96, QImage::Format_RGB32);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient bg(QPointF(64, 34), 90);
  bg.setColorAt(0, QColor(30, 52, 92));
  bg.setColorAt(1, QColor(6, 10, 26));
  p.fillRect(logo.rect(), bg);
  // A faint honeycomb in the background.
  p.setPen(QPen(QColor(255, 255, 255, 18), 1));
  p.setBrush(Qt::NoBrush);
  for (int col = -1; col < 10; ++col) {
    for (int row = -1; row < 8; ++row) {
      const double cx = col * 15.0, cy = row * 14.0 + (col % 2 ? 7 : 0);
      p.drawPolygon(flatHexagon(QRectF(cx - 10, cy - 7, 20, 14), 5));
    }
  }
  drawQuill(p, QPointF(96, 6), QPointF(70, 52), 9, QColor(236, 190, 70), QColor(255, 246, 210));

  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(25);
  title.setBold(true);
  title.setItalic(true);
  const QPainterPath name = centredText(QStringLiteral("Quillet"), title, QPointF(58, 62));
  p.setBrush(QColor(0, 0, 0, 140));
  p.drawPath(name.translated(1.5, 1.5));
  QLinearGradient gold(0, 50, 0, 72);
  gold.setColorAt(0, QColor(255, 244, 190));
  gold.setColorAt(0.5, QColor(232, 178, 46));
  gold.setColorAt(1, QColor(170, 110, 16));
  p.setPen(QPen(QColor(60, 30, 0), 0.8));
  p.setBrush(gold);
  p.drawPath(name);

  p.setPen(QPen(QColor(232, 178, 46), 1));
  p.drawLine(QPointF(16, 79.5), QPointF(112, 79.5));
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(9);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 220, 240));
  p.drawPath(centredText(QStringLiteral("DEVELOPS"), small, QPointF(64, 87.5)));
  return logo;
}

QImage drawSmallLogo() {
  QImage logo(32, 32, QImage::Format_ARGB32_Premultiplied);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient bg(QPointF(13, 11), 20);
  bg.setColorAt(0, QColor(46, 74, 124));
  bg.setColorAt(1, QColor(8, 14, 36));
  p.setPen(QPen(QColor(232, 178, 46), 1.2));
  p.setBrush(bg);
  p.drawEllipse(QRectF(1, 1, 30, 30));
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(20);
  font.setBold(true);
  font.setItalic(true);
  const QPainterPath q = centredText(QStringLiteral("Q"), font, QPointF(14.5, 16.5));
  QLinearGradient gold(0, 6, 0, 26);
  gold.setColorAt(0, QColor(255, 244, 190));
  gold.setColorAt(0.5, QColor(232, 178, 46));
  gold.setColorAt(1, QColor(170, 110, 16));
  p.setPen(QPen(QColor(60, 30, 0), 0.6));
  p.setBrush(gold);
  p.drawPath(q);
  drawQuill(p, QPointF(28, 3), QPointF(17, 22), 4, QColor(240, 240, 246), QColor(255, 255, 255));
  return logo;
}

// ---------------------------------------------------------------------------
// reverse.wav: the soft wooden click of a disc being turned over. A short
// noise burst rings two resonant filters tuned like a small piece of wood,
// over a brief low thump of the disc landing; everything decays within
// about a tenth of a second.

constexpr int SampleRate = 22050;

struct Resonator {
  // Two-pole band-pass filter (constant peak gain).
  double b0, a1, a2, y1 = 0, y2 = 0, x1 = 0, x2 = 0;
  Resonator(double freq, double q) {
    const double w = 2 * Pi * freq / SampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double step(double x) {
    const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

std::vector<std::int16_t> synthesiseClick() {
  const int count = static_cast<int>(SampleRate * 0.16);
  std::vector<double> out(static_cast<std::size_t>(count));
  Resonator wood1(1750, 36), wood2(3100, 28), knock(820, 14);
  std::uint32_t seed = 0x1234567u;
  double low = 0, phase = 0;
  for (int n = 0; n < count; ++n) {
    const double t = double(n) / SampleRate;
    seed = seed * 1664525u + 1013904223u;
    const double noise = (seed >> 8) / double(1 << 24) * 2 - 1;
    // The strike: a burst of a few milliseconds.
    const double burst = noise * std::exp(-t / 0.002);
    const double ring = wood1.step(burst) * 1.0 + wood2.step(burst) * 0.5 + knock.step(burst) * 0.7;
    // The landing: a low thump, its pitch falling.
    phase += 2 * Pi * (140 + 80 * std::exp(-t / 0.008)) / SampleRate;
    const double thump = std::sin(phase) * std::exp(-t / 0.018) * (1 - std::exp(-t / 0.0012));
    // The narrow filters pass little of the noise; these weights leave the
    // tock and the thump about equally loud.
    const double v = 16 * ring * std::exp(-t / 0.04) + 0.35 * thump;
    // Take the edge off the top end.
    low += 0.6 * (v - low);
    out[static_cast<std::size_t>(n)] = low;
  }
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::abs(v));
  std::vector<std::int16_t> pcm(out.size());
  for (std::size_t n = 0; n < out.size(); ++n) {
    // Fade the last 20 ms to silence.
    const double t = double(n) / SampleRate;
    const double fade = 1 - smoothstep(0.14, 0.16, t);
    pcm[n] = static_cast<std::int16_t>(std::lround(out[n] / peak * 0.6 * fade * 32767));
  }
  return pcm;
}

QByteArray wavFile(const std::vector<std::int16_t>& pcm) {
  QByteArray out;
  auto u32 = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.append(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.append("RIFF");
  u32(36 + dataBytes);
  out.append("WAVE");
  out.append("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(SampleRate);
  u32(SampleRate * 2);
  u16(2);
  u16(16);
  out.append("data");
  u32(dataBytes);
  for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
  return out;
}

bool save(const QImage& image, const QDir& dir, const char* name) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The output folder."));
  parser.addPositionalArgument(QStringLiteral("sizes"),
                               QStringLiteral("Sizes of square icons to draw, 16 to 1024 pixels."),
                               QStringLiteral("[size ...]"));
  morvane::tools::ParseOrExit(parser, app);
  const QStringList arguments = parser.positionalArguments();
  if (arguments.isEmpty()) {
    std::fprintf(stderr, "make_assets: no output folder\n%s", qPrintable(parser.helpText()));
    return 2;
  }
  // Every size is checked before anything is written.
  std::vector<int> sizes;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    sizes.push_back(morvane::tools::NumberOrExit(arguments[i], "an icon size", 16, 1024));
  }
  const QDir dir(arguments[0]);
  if (!QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "make_assets: cannot create %s\n", qPrintable(arguments[0]));
    return 1;
  }
  bool ok = save(drawSheet(), dir, "sheet.png");
  ok = save(drawLogo(), dir, "logo.png") && ok;
  ok = save(drawIcon(), dir, "icon.png") && ok;
  ok = save(drawSmallLogo(), dir, "smalllogo.png") && ok;
  for (const int size : sizes) {
    const std::string name = "icon-" + std::to_string(size) + ".png";
    ok = save(drawIconSized(size), dir, name.c_str()) && ok;
  }
  QFile wav(dir.filePath(QStringLiteral("reverse.wav")));
  if (!wav.open(QIODevice::WriteOnly) || wav.write(wavFile(synthesiseClick())) < 0) {
    std::fprintf(stderr, "make_assets: cannot write reverse.wav\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
