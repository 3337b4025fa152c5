// What every desktop program of the project sets up before its first window:
// the Japanese UI font, Qt's Japanese button texts and the window icon.
#pragma once

class QApplication;
class QIcon;

namespace ta {

void SetUpDesktop(QApplication& application, const QIcon& windowIcon);

}  // namespace ta
