// Whether a text holds Japanese: kana, CJK ideographs and punctuation, or the
// full- and half-width forms. For the tests of the English texts.
#pragma once

#include <QString>

namespace ta::test {

inline bool HasJapanese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
        (u >= 0xFF00 && u <= 0xFFEF)) {
      return true;
    }
  }
  return false;
}

}  // namespace ta::test
