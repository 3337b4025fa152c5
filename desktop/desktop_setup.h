// What every desktop program of the project sets up before its first window:
// the Japanese UI font, Qt's Japanese button texts, the per-user port names
// and the idle hook that keeps windows painted while the link waits.
#pragma once

class QApplication;

namespace ta {

void SetUpDesktop(QApplication& application);

}  // namespace ta
