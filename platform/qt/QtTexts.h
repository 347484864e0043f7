#pragma once

#include "platform/Texts.h"

class QTranslator;

namespace morvane {

// The program's texts through Qt's translation system: the translators the
// application has installed (QCoreApplication::translate), or one translator
// of its own, so that two programs in one process can show two languages.
class QtTexts final : public Texts {
 public:
  // translator: nullptr for the application's installed translators; else
  // kept by the caller for as long as these texts are used.
  explicit QtTexts(const QTranslator* translator = nullptr) : translator_(translator) {}

  std::string translate(const char* context, const char* source) const override;

 private:
  const QTranslator* translator_;
};

}  // namespace morvane
