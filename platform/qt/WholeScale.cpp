/*
 * Rewrites the scale factors in the process environment as whole numbers before Qt reads them.
 * beforeApplication passes each variable that is set through rounded, which splits it at
 * semicolons and gives each non-empty entry to roundedEntry. Empty entries and separators are
 * kept, so every factor holds its position in the list.
 */
#include "platform/qt/WholeScale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace morvane {

namespace {

std::string roundedEntry(std::string_view entry) {
  const std::size_t equals = entry.rfind('=');
  // The name keeps its equals sign, so it can be put back unchanged before the rounded number.
  const std::string_view name =
      equals == std::string_view::npos ? std::string_view() : entry.substr(0, equals + 1);
  std::string_view number = equals == std::string_view::npos ? entry : entry.substr(equals + 1);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole text must be a number, so "1.5x" is left alone; the finite test is needed because
  // from_chars also accepts "inf" and "nan".
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
      !std::isfinite(value) || value <= 0) {
    return std::string(entry);
  }
  // 1.5 gives 2 and 1.25 gives 1; 0.3 would round to 0 and is raised to 1.
  const double whole = std::max(1.0, std::floor(value + 0.5));
  // Factors past any screen's are left to Qt; the text stays a whole number.
  if (whole > 1e6) return std::string(entry);
  return std::string(name) + std::to_string(static_cast<long>(whole));
}

}  // namespace

std::string WholeScale::rounded(std::string_view factors) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = factors.find(';', start);
    const std::string_view entry =
        factors.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    out += entry.empty() ? std::string() : roundedEntry(entry);
    if (end == std::string_view::npos) break;
    out += ';';
    start = end + 1;
  }
  return out;
}

void WholeScale::beforeApplication() {
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    if (!qEnvironmentVariableIsSet(name)) continue;
    const QByteArray value = qgetenv(name);
    qputenv(name, QByteArray::fromStdString(rounded(value.toStdString())));
  }
  qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

}  // namespace morvane
