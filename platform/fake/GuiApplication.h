#pragma once

namespace morvane {

// Makes sure a QGuiApplication exists, as fonts and text need one: creates a
// process-wide one (named "test") when there is none. For tests only; it is
// never destroyed.
void ensureGuiApplication();

}  // namespace morvane
