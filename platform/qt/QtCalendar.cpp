/*
 * Reads the local date and time afresh at each call and gives them as fixed-width text, such as
 * 2024/03/09 and 07:05:00.
 */
#include "platform/qt/QtCalendar.h"

#include <QDate>
#include <QTime>

namespace morvane {

std::string QtCalendar::dateText() {
  return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
}

std::string QtCalendar::timeText() {
  return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

}  // namespace morvane
