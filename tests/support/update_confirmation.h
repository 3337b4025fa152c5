// taupdate's question before the transfer, in the window's own words, written
// out apart from the program's; a build with the test image adds its warning
// against real adapters.
#pragma once

#include <string>

#include "firmware/firmware_image.h"

namespace ta::test {

inline std::string ExpectedConfirmation() {
  std::string text = "本当に実行してよろしいですか？";
  if (kFirmwareIsTestImage) {
    text += "\n（このプログラムのファームウェアはテスト用です。実機には書き込まないでください。）";
  }
  return text;
}

}  // namespace ta::test
