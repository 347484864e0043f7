#pragma once

#include <string>

namespace morvane {

// The program's own texts in the language the person reads. A source text is
// the text as the program shows it in Japanese; context names the kind of
// place it is shown in ("Panel", "Box", ...), so that one source can read
// differently in two places. Names, addresses, chat lines and everything
// sent or stored never pass through here.
//
// A call is written with both arguments as literals,
//   texts.translate("Box", "切断しますか？")
// so that Qt's lupdate finds it and lists it in translations/morvane_en.ts.
class Texts {
 public:
  virtual ~Texts() = default;
  // The text to show for source; source itself where no other is known.
  virtual std::string translate(const char* context, const char* source) const = 0;

  // text with its first "%1" replaced by value: a value inserted into a
  // translated text, where each language puts it.
  static std::string Fill(std::string text, const std::string& value) {
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
  }
};

}  // namespace morvane
