/*
 * Asks the user for a file through Qt's own dialogs, which return only once they are closed. A
 * cancelled dialog gives an empty string.
 */
#include "platform/qt/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace morvane {
namespace {

// The extension brings its own dot: "Text" and ".txt" give "Text (*.txt)".
QString FilterOf(const std::string& kind, const std::string& extension) {
  return QStringLiteral("%1 (*%2)")
      .arg(QString::fromStdString(kind), QString::fromStdString(extension));
}

}  // namespace

std::string QtFileDialogs::chooseOpen(const std::string& title, const std::string& kind,
                                      const std::string& extension) {
  return QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), QDir::homePath(),
                                      FilterOf(kind, extension))
      .toStdString();
}

std::string QtFileDialogs::chooseSave(const std::string& title, const std::string& kind,
                                      const std::string& extension,
                                      const std::string& suggestedName) {
  QString path = QFileDialog::getSaveFileName(
      parent_, QString::fromStdString(title),
      QDir::home().filePath(QString::fromStdString(suggestedName)), FilterOf(kind, extension));
  // Any suffix counts as an extension: with ".txt", "game" becomes "game.txt" but "game.bak" stays
  // as typed. The empty path of a cancelled dialog must stay empty.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    path += QString::fromStdString(extension);
  }
  return path.toStdString();
}

}  // namespace morvane
