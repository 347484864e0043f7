/*
 * Finds data files by walking the folder list in order and asking the disk on each call, with no
 * result cached. image and missingReport both go through path, so they agree on which files are
 * present.
 */
#include "platform/qt/QtAssets.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

QtAssets QtAssets::besideProgram(const QString& programFolder) {
  // cleanPath folds the "..": a program in /usr/bin gets /usr/share/morvane as its second folder.
  const QDir dir(programFolder);
  return QtAssets({QDir::cleanPath(dir.path()),
                   QDir::cleanPath(dir.filePath(QStringLiteral("../share/morvane")))});
}

const QStringList& QtAssets::names() {
  static const QStringList all{QStringLiteral("sheet.png"), QStringLiteral("logo.png"),
                               QStringLiteral("icon.png"), QStringLiteral("smalllogo.png"),
                               QStringLiteral("reverse.wav")};
  return all;
}

QString QtAssets::path(const QString& name) const {
  for (const QString& folder : folders_) {
    // A QDir of an empty path means the current directory, so an empty entry would search wherever
    // the program was started.
    if (folder.isEmpty()) continue;
    const QString candidate = QDir(folder).filePath(name);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return QString();
}

QImage QtAssets::image(const QString& name) const {
  const QString file = path(name);
  if (file.isEmpty()) return QImage();
  return QImage(file);
}

QStringList QtAssets::missingReport() const {
  QStringList lines;
  for (const QString& name : names()) {
    // Presence is all that is tested: a picture that exists but cannot be decoded gets no line.
    if (path(name).isEmpty()) {
      lines << QStringLiteral("morvane: %1 not found in %2").arg(name, folders_.join(QStringLiteral(", ")));
    }
  }
  return lines;
}

}  // namespace morvane
