#include "platform/qt/QtAssets.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

QString QtAssets::path(const QString& name) const {
  for (const QString& folder : folders_) {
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

}  // namespace morvane
