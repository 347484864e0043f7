/*
 * Creates the application once; argc and argv are static because Qt keeps references to them.
 */
#include "platform/fake/GuiApplication.h"

#include <QGuiApplication>

namespace morvane {

void ensureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace morvane
