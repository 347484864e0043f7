/*
 * Keeps two view options in step across the drawn marks, the settings store and the menu. The
 * marks hold the current values; the store and the menu checks are written from them.
 */
#include "app/ViewOptions.h"

namespace morvane {

namespace {
constexpr const char* LastMoveKey = "LastMove";
constexpr const char* LegalCellsKey = "LegalCells";
}  // namespace

ViewOptions::ViewOptions(MatchState& s, Ports& ports, SettingsStore& store, Drawing& drawing)
    : p_(ports), store_(store), marks_(s, ports, drawing) {}

void ViewOptions::Load() {
  marks_.setLastMove(store_.ReadViewOption(LastMoveKey));
  marks_.setLegalCells(store_.ReadViewOption(LegalCellsKey));
  ShowChecks();
}

void ViewOptions::Toggle(MenuCommand command) {
  if (command == MenuCommand::Mn_lmv) {
    marks_.setLastMove(!marks_.lastMove());
    // Read back after the flip, so the new value is stored.
    store_.SaveViewOption(LastMoveKey, marks_.lastMove());
  } else if (command == MenuCommand::Mn_lgl) {
    marks_.setLegalCells(!marks_.legalCells());
    store_.SaveViewOption(LegalCellsKey, marks_.legalCells());
  }
  ShowChecks();
}

void ViewOptions::ShowChecks() {
  // A menu item that is absent is skipped.
  if (p_.Mn_lmv != nullptr) p_.Mn_lmv->setChecked(marks_.lastMove());
  if (p_.Mn_lgl != nullptr) p_.Mn_lgl->setChecked(marks_.legalCells());
}

}  // namespace morvane
