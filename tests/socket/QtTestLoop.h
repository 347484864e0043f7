#pragma once

#include <functional>

namespace morvane {

// A process-wide QCoreApplication for the Qt socket tests.
void ensureCoreApplication();
// Handles Qt events until cond holds or boundMs have passed; true when cond
// held.
bool pumpUntil(const std::function<bool()>& cond, int boundMs);

}  // namespace morvane
