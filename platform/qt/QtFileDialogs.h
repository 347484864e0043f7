#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/FileDialogs.h"

namespace morvane {

// Qt's file dialogs over the main window, starting in the home folder.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::string chooseOpen(const std::string& title, const std::string& kind,
                         const std::string& extension) override;
  // A name typed without the extension gets it.
  std::string chooseSave(const std::string& title, const std::string& kind,
                         const std::string& extension, const std::string& suggestedName) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace morvane
