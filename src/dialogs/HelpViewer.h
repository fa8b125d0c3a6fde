// The help window: a topic, the contents, and a search over the topics' titles and texts.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>

namespace vortisma {

class HelpViewer final : public QDialog {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* parent = nullptr);

  void ShowTopic(int id);
  // Lists the topics whose title or text holds the words typed.
  void Search(const QString& words);

  QTextBrowser* page = nullptr;
  QLineEdit* searchField = nullptr;
  QListWidget* results = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vortisma
