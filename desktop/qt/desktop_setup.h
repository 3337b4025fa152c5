// What every desktop program of the project sets up before its first window:
// the UI font, the texts of the desktop's language (Japanese or English) and
// the window icon.
#pragma once

class QApplication;
class QIcon;

namespace ta {

void SetUpDesktop(QApplication& application, const QIcon& windowIcon);

}  // namespace ta
