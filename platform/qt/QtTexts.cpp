/*
 * Looks a text up in the given translator, or application-wide without one; an empty result from
 * the translator yields the source text.
 */
#include "platform/qt/QtTexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace morvane {

std::string QtTexts::translate(const char* context, const char* source) const {
  if (translator_ == nullptr) return QCoreApplication::translate(context, source).toStdString();
  const QString text = translator_->translate(context, source);
  return text.isEmpty() ? std::string(source) : text.toStdString();
}

}  // namespace morvane
