#pragma once

namespace morvane {

// Anything on the main window that can be shown or hidden.
class Control {
 public:
  virtual ~Control() = default;
  virtual void setVisible(bool visible) = 0;
  virtual bool visible() const = 0;
};

}  // namespace morvane
