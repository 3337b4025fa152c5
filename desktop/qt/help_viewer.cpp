/*
 * Shows one local HTML file in a top-level window whose only content is a text browser.
 */
#include "desktop/qt/help_viewer.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ta {

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  // Closing deletes the object, so whoever keeps a pointer needs one that clears itself, as
  // HelpLauncher's QPointer does.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("HelpViewer"));
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl::fromLocalFile(helpFile));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Read after setSource, because the title comes from the loaded document.
  setWindowTitle(browser_->documentTitle());
  resize(680, 720);
  // Closes as other viewers do.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
}

}  // namespace ta
