// The program's own window for its help guide, for desktops that have no
// viewer for it: a read-only rich text view of the same HTML, with the guide's
// title as its caption and its table of contents' links working; Esc and
// Ctrl+W close it.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace ta {

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  // A separate window over `parent` (which stays usable), deleted when closed.
  HelpViewer(const QString& helpFile, QWidget* parent);

  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace ta
