/*
 * Carries out the program's file access with Qt's file classes, passing each path it is given
 * through nativePath first. Failures come back as false or a null pointer. create and append hand
 * out an open file wrapped as a QtTextFile, while read and replace deal with a whole file in one
 * call.
 */
#include "platform/qt/QtFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/qt/QtTextFile.h"

namespace morvane {

namespace {

QString nativePath(const std::string& path) {
  QString p = QString::fromStdString(path);
  p.replace(u'\\', u'/');
  return p;
}

std::unique_ptr<TextFile> open(const std::string& path, QIODevice::OpenMode mode) {
  auto file = std::make_unique<QFile>(nativePath(path));
  if (!file->open(mode)) return nullptr;
  return std::make_unique<QtTextFile>(std::move(file));
}

// The folder without trailing separators; the root becomes empty, so that
// appending "/name" gives a clean path.
std::string withoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool QtFileSystem::exists(const std::string& path) { return QFileInfo(nativePath(path)).isFile(); }

// NewOnly makes this fail with null when the file already exists, so an old file is never
// overwritten.
std::unique_ptr<TextFile> QtFileSystem::create(const std::string& path) {
  return open(path, QIODevice::WriteOnly | QIODevice::NewOnly);
}

// ExistingOnly gives null for a missing file instead of making one.
std::unique_ptr<TextFile> QtFileSystem::append(const std::string& path) {
  return open(path, QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly);
}

bool QtFileSystem::makeFolders(const std::string& path) { return QDir().mkpath(nativePath(path)); }

// bytes changes only on success; tooLarge tells a file over the limit from every other failure.
bool QtFileSystem::read(const std::string& path, std::size_t mostBytes, std::string& bytes,
                        bool& tooLarge) {
  tooLarge = false;
  QFile file(nativePath(path));
  // Only a plain file: a device or a pipe could hold the reader forever.
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  // One byte more than allowed is asked for, which reveals a longer file without reading it all:
  // with a limit of 100, a file of 100 bytes yields 100 and passes, one of 5000 yields 101 and is
  // refused.
  const QByteArray data = file.read(static_cast<qint64>(mostBytes) + 1);
  if (file.error() != QFileDevice::NoError) return false;
  if (static_cast<std::size_t>(data.size()) > mostBytes) {
    tooLarge = true;
    return false;
  }
  bytes = data.toStdString();
  return true;
}

bool QtFileSystem::replace(const std::string& path, const std::string& bytes) {
  QSaveFile file(nativePath(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    file.cancelWriting();
    return false;
  }
  // The new content takes the file's place only here; after a short write or a failed commit the
  // old file remains.
  return file.commit();
}

std::string QtFileSystem::programFolder() {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtFileSystem::userDataFolder() {
  return UserDataFolderFor(qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                           qEnvironmentVariable("HOME").toStdString());
}

std::string QtFileSystem::UserDataFolderFor(const std::string& xdgDataHome,
                                            const std::string& home) {
  // A relative value counts as unset. "/data/" gives "/data/morvane", and "/" gives "/morvane".
  if (xdgDataHome.starts_with('/')) return withoutTrailingSlashes(xdgDataHome) + "/morvane";
  if (home.starts_with('/')) return withoutTrailingSlashes(home) + "/.local/share/morvane";
  return std::string();
}

}  // namespace morvane
