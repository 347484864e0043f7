#pragma once

#include "platform/Texts.h"

namespace morvane {

// The program's texts as written: the Japanese program, and every bundle of
// ports that is given no other.
class SourceTexts final : public Texts {
 public:
  std::string translate(const char* /*context*/, const char* source) const override {
    return source;
  }
  static const SourceTexts& Instance() {
    static const SourceTexts texts;
    return texts;
  }
};

}  // namespace morvane
