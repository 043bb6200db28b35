// The program's texts (UTF-8 std::string) as Qt texts.
#pragma once

#include <QString>
#include <string>

namespace tv::gui {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace tv::gui
