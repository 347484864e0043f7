#include "platform/qt/QtSettings.h"

#include <QSettings>

namespace morvane {

namespace {

QString entry(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + u'/' + QString::fromStdString(key);
}

}  // namespace

std::string QtSettings::read(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& fallback) {
  QSettings store(QStringLiteral("Morvane"), QString::fromStdString(app));
  const QVariant value = store.value(entry(section, key));
  if (!value.isValid()) return fallback;
  // An edited file may hold an unquoted comma, which the file's syntax reads
  // as a list: give back its parts joined as they most likely stood.
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QStringLiteral(", ")).toStdString();
  }
  if (!value.canConvert<QString>()) return fallback;
  return value.toString().toStdString();
}

void QtSettings::write(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) {
  QSettings store(QStringLiteral("Morvane"), QString::fromStdString(app));
  store.setValue(entry(section, key), QString::fromStdString(value));
  store.sync();
}

}  // namespace morvane
