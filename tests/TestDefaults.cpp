// Linked into every test program: what the tests need of their environment,
// whoever starts them (ctest, a shell, a debugger).
#include <cstdlib>

extern "C" {
// Fontconfig keeps a small cache for the life of the process; it is the
// platform's, not ours. Leak checking stays on for everything else.
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
}

namespace {
const bool offscreen = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The desktop's language is Japanese, whatever the shell's: the program's
  // own texts, unless a test chooses another.
  setenv("LANGUAGE", "ja", 1);
  return true;
}();
}  // namespace
