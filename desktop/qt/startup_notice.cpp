#include "desktop/qt/startup_notice.h"

#include <QCoreApplication>

namespace ta {

CStartupNoticeDlg::CStartupNoticeDlg(const DialogTemplate& dialogTemplate, int textId,
                                     QWidget* parent)
    : TemplateDialog(dialogTemplate, parent), textId_(textId) {
  setModal(false);
  show();
}

void CStartupNoticeDlg::SetText(const QString& text) {
  SetControlText(textId_, text);
  // The caller is about to block on the link: paint now, and leave user input queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
}

void CStartupNoticeDlg::SetText(std::string_view text) {
  SetText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace ta
