// Measures every fixed text of the program in each Japanese face that Debian
// packages, against the box its screen gives it, and prints the table the
// program's face was chosen by. Faces that are not installed are listed as
// such (scripts/setup.sh installs only the chosen one; install the others
// with apt-get to compare).
//
//   measure_faces [--samples file.png]
//
// --samples also writes a sheet of Japanese panel lines in every installed
// face, drawn as the program draws them (no smoothing), enlarged twice, to
// judge how well each face draws Japanese at 12 and 21 pixels.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/QtSurface.h"
#include "tools/FixedTexts.h"
#include "tools/TextFit.h"

namespace {

// family is one family name or a comma-separated list, main looks for each part of a list among
// the installed families. package is only printed, as the hint of what to install.
struct Face {
  const char* family;
  const char* package;
};

// The order here is the order of the printed rows. Code letters go only to the faces found
// installed, so the same face can have another letter on another machine.
const Face Faces[] = {
    {"IPAPGothic", "fonts-ipafont-gothic"},
    {"IPAexGothic", "fonts-ipaexfont-gothic"},
    {"VL PGothic", "fonts-vlgothic"},
    {"Noto Sans CJK JP", "fonts-noto-cjk"},
    {"TakaoPGothic", "fonts-takao-gothic"},
    {"M PLUS 1", "fonts-mplus"},
    {"M PLUS 2", "fonts-mplus"},
    {"MigMix 1P", "fonts-migmix"},
    {"MigMix 2P", "fonts-migmix"},
    {"Sawarabi Gothic", "fonts-sawarabi-gothic"},
    {"UmePlus P Gothic", "fonts-umeplus"},
    {"BIZ UDPGothic", "fonts-morisawa-bizud-gothic"},
    // A narrow Latin face, with the Japanese of IPA P Gothic.
    {"Liberation Sans Narrow,IPAPGothic", "fonts-liberation fonts-ipafont-gothic"},
    {"Nimbus Sans Narrow,IPAPGothic", "fonts-urw-base35 fonts-ipafont-gothic"},
    {"DejaVu Sans Condensed,IPAPGothic", "fonts-dejavu-extra fonts-ipafont-gothic"},
    {"Liberation Sans,IPAPGothic", "fonts-liberation fonts-ipafont-gothic"},
    {"Roboto Condensed,IPAPGothic", "fonts-roboto-unhinted fonts-ipafont-gothic"},
};

void writeSamples(const std::vector<QString>& families, const char* path) {
  struct Line {
    double points;
    const char* text;
  };
  const Line lines[] = {
      {9, "名前を入力してください。（半角英数８文字まで）"},
      {9, "は、対戦要求をキャンセルしました。 サーバー待機中．．．"},
      {9, "レヴューバッファに保存しますか？  Play Time :  0:00:00  (2026/12/18 18:50:00)"},
      {16, "対戦を始めますか？ Play as Server  Review...  Finished"},
      {12, " 0:00:00  12:34:56   QLT-507"},
      {48, "Morvane  Pass!!"},
  };
  // Each face gets a block of equal height: 14 pixels for its name, then per line the point size
  // turned to pixels at 96 dpi, plus 2. 9 points give 12 + 2 = 14, 16 give 21 + 2 = 23 and 48 give
  // 64 + 2 = 66, so a block is 163 pixels high.
  int rowHeight = 14;
  for (const Line& l : lines) rowHeight += static_cast<int>(l.points * 96 / 72) + 2;
  QImage sheet(480, rowHeight * static_cast<int>(families.size()), QImage::Format_RGB32);
  sheet.fill(QColor(0, 64, 0));
  QPainter painter(&sheet);
  for (std::size_t i = 0; i < families.size(); ++i) {
    int top = rowHeight * static_cast<int>(i);
    painter.setPen(QColor(255, 255, 0));
    painter.setFont(morvane::QtSurface::fontForPoints(9, QStringLiteral("DejaVu Sans")));
    painter.drawText(QRect(2, top, 476, 14), Qt::AlignLeft | Qt::AlignTop, families[i]);
    top += 14;
    painter.setPen(Qt::white);
    for (const Line& l : lines) {
      // This must stay the same sum as in rowHeight above, or the blocks would run into each other
      // or leave gaps.
      const int height = static_cast<int>(l.points * 96 / 72) + 2;
      painter.setFont(morvane::QtSurface::fontForPoints(l.points, families[i]));
      painter.drawText(QRect(2, top, 476, height), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromUtf8(l.text));
      top += height;
    }
  }
  // The painter has to let go of the image before it is saved. The save takes the file format from
  // the suffix of the path.
  painter.end();
  sheet.save(QString::fromUtf8(path));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable while the application object is built, so it has to be set before that.
  // Offscreen lets the tool run without a display, and a value already set is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption samplesOption(
      "samples", "Also write a sheet of Japanese panel lines in every installed face.", "FILE");
  parser.addOption(samplesOption);
  parser.process(app);
  // A named string, because samples points into it until the end of main.
  const std::string samplesPath = parser.value(samplesOption).toStdString();
  const char* samples = parser.isSet(samplesOption) ? samplesPath.c_str() : nullptr;

  const std::vector<morvane::FixedText> texts = morvane::FixedTexts();
  const QStringList installed = QFontDatabase::families();
  // Installed families in table order. Index i here belongs to the letter 'A' + i in both tables.
  std::vector<QString> present;
  // Per face: the worst overflow of each place, in the order the places come.
  std::vector<std::string> places;
  // Keyed by family, then by place. A place read for the first time starts at 0, which means that
  // it fits.
  std::map<std::string, std::map<std::string, int>> worst;
  // Same keys as worst. The value gathers "h" and "v" from all texts of the place, not just from
  // the one that runs over furthest.
  std::map<std::string, std::map<std::string, std::string>> sides;
  // One flag per place, set again by each text, so the texts that share a place need to agree on
  // required.
  std::map<std::string, bool> optional;

  std::printf("Fixed texts in their boxes, per face: texts that fit / texts, then the places\n"
              "whose text runs over its box, by how many pixels at worst (h across, v up or down).\n\n");
  char code = 'A';
  for (const Face& face : Faces) {
    const QString family = QString::fromUtf8(face.family);
    bool all = true;
    for (const QString& part : family.split(QLatin1Char(','))) {
      // Faces that more than one foundry provides are listed as "name [foundry]".
      all = all && std::any_of(installed.begin(), installed.end(), [&part](const QString& f) {
              return f == part || f.startsWith(part + QStringLiteral(" ["));
            });
    }
    if (!all) {
      std::printf("   %-34s %-40s absent\n", face.family, face.package);
      continue;
    }
    present.push_back(family);
    int required = 0;
    int fitting = 0;
    std::string missing;
    std::map<std::string, int>& mine = worst[face.family];
    for (const morvane::FixedText& t : texts) {
      const morvane::TextInk ink = morvane::TextFit::InkOf(t, family);
      const int over = morvane::TextFit::Overflow(t, ink);
      const morvane::TextFit::Sides side = morvane::TextFit::OverflowSides(t, ink);
      std::string& named = sides[face.family][t.where];
      if (side.left + side.right > 0 && named.find('h') == std::string::npos) named += "h";
      if (side.top + side.bottom > 0 && named.find('v') == std::string::npos) named += "v";
      const QString lacking = morvane::TextFit::MissingGlyphs(t, family);
      // Optional texts count here too, as they are skipped only further down. Each character is
      // listed once per face.
      for (const QChar c : lacking) {
        if (!QString::fromStdString(missing).contains(c)) missing += QString(c).toStdString();
      }
      // A linear search instead of a set keeps the places in the order the texts first name them.
      if (std::find(places.begin(), places.end(), t.where) == places.end()) {
        places.push_back(t.where);
      }
      // Overflows of 0, 3 and 2 in one place leave 3.
      mine[t.where] = std::max(mine[t.where], over);
      optional[t.where] = !t.required;
      // Optional texts have their overflow recorded above for the second table, but stay out of
      // the fit count.
      if (!t.required) continue;
      ++required;
      if (over == 0) ++fitting;
    }
    std::string overs;
    for (const std::string& place : places) {
      // A required place that runs over by 3 pixels across adds " place +3h;" to the row.
      if (!optional[place] && mine[place] > 0) {
        overs += " " + place + " +" + std::to_string(mine[place]) + sides[face.family][place] + ";";
      }
    }
    std::printf("%c  %-34s %-40s %3d/%d%s%s%s\n", code++, face.family, face.package, fitting,
                required, overs.empty() ? " all fit" : overs.c_str(),
                missing.empty() ? "" : " no glyph for: ", missing.c_str());
  }

  std::printf("\nWorst overflow in px of each place (0 fits; * user data, not counted)\n");
  std::printf("%-18s", "place");
  // Absent faces are not in present, so these letters match those given by code++ above.
  for (std::size_t i = 0; i < present.size(); ++i) std::printf(" %3c", static_cast<char>('A' + i));
  std::printf("\n");
  for (const std::string& place : places) {
    std::printf("%-17s%s", place.c_str(), optional[place] ? "*" : " ");
    for (const QString& f : present) std::printf(" %3d", worst[f.toStdString()][place]);
    std::printf("\n");
  }

  if (samples != nullptr) writeSamples(present, samples);
  return 0;
}
