#pragma once

#include <string>
#include <string_view>

namespace morvane {

// Turns received bytes into UTF-8 text piece by piece. A character whose
// bytes are split over two arrivals waits until its last byte has come;
// bytes that form no character become U+FFFD.
class Utf8Decoder {
 public:
  // Appends bytes and returns the text completed so far. With final set, an
  // unfinished character at the end is given up as U+FFFD too.
  std::string decode(std::string_view bytes, bool final = false);
  // Forgets an unfinished character.
  void reset();
  bool hasPending() const { return !pending_.empty(); }

 private:
  std::string pending_;
};

}  // namespace morvane
