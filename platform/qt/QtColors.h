#pragma once

#include <QColor>

#include "platform/Color.h"

namespace morvane {

// &HBBGGRR colours as Qt colours; the top byte is ignored.
namespace QtColors {

inline QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

}  // namespace QtColors
}  // namespace morvane
