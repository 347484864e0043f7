#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace morvane {

// The picture assets (sheet.png, logo.png, icon.png, smalllogo.png), looked
// up in a list of folders, first match wins. A missing asset is a null image.
class QtAssets {
 public:
  explicit QtAssets(QStringList folders) : folders_(std::move(folders)) {}

  // The full path of the first folder's file of that name; empty if none has it.
  QString path(const QString& name) const;
  QImage image(const QString& name) const;
  const QStringList& folders() const { return folders_; }

 private:
  QStringList folders_;
};

}  // namespace morvane
