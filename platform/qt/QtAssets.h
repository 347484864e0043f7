#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace morvane {

// The data files (the pictures and the placement sound), looked up in a list
// of folders, first match wins. A missing picture is a null image.
class QtAssets {
 public:
  explicit QtAssets(QStringList folders) : folders_(std::move(folders)) {}

  // Where a program finds its data: beside itself (a build tree, a portable
  // copy), then in ../share/morvane (an installed program).
  static QtAssets besideProgram(const QString& programFolder);
  // Every file the program loads: sheet.png, logo.png, icon.png,
  // smalllogo.png and reverse.wav.
  static const QStringList& names();

  // The full path of the first folder's file of that name; empty if none has it.
  QString path(const QString& name) const;
  QImage image(const QString& name) const;
  const QStringList& folders() const { return folders_; }
  // The names() that no folder holds, one line each for the terminal:
  // "morvane: <name> not found in <folder>, <folder>".
  QStringList missingReport() const;

 private:
  QStringList folders_;
};

}  // namespace morvane
