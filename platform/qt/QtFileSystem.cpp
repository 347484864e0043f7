#include "platform/qt/QtFileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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

}  // namespace

bool QtFileSystem::exists(const std::string& path) { return QFileInfo(nativePath(path)).isFile(); }

std::unique_ptr<TextFile> QtFileSystem::create(const std::string& path) {
  return open(path, QIODevice::WriteOnly | QIODevice::Truncate);
}

std::unique_ptr<TextFile> QtFileSystem::append(const std::string& path) {
  return open(path, QIODevice::WriteOnly | QIODevice::Append);
}

std::string QtFileSystem::programFolder() {
  return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace morvane
