/*
 * Shows help pages beside a searchable list of topics. Typing refilters the list, while choosing a
 * row, pressing Enter in the search field or following a link ends in ShowTopic, which replaces
 * the page. Each row carries its topic number as user data, so neither its position nor its title
 * matters.
 */
#include "dialogs/HelpViewer.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/HelpContents.h"

namespace vortisma {

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Vortisma Help"));
  resize(560, 380);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Search:"), this));
  searchField = new QLineEdit(this);
  left->addWidget(searchField);
  results = new QListWidget(this);
  left->addWidget(results);
  layout->addLayout(left, 2);
  page = new QTextBrowser(this);
  // The topic: links are not documents the browser could load, so it only reports the click and
  // the handler below opens the page.
  page->setOpenLinks(false);
  layout->addWidget(page, 3);
  connect(searchField, &QLineEdit::textChanged, this, &HelpViewer::Search);
  connect(results, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowTopic(results->item(row)->data(Qt::UserRole).toInt());
  });
  connect(page, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QStringLiteral("topic")) ShowTopic(url.path().toInt());
  });
  // Reopens the topic of a row that is already current, for which currentRowChanged stays silent,
  // for instance after a link led elsewhere.
  connect(results, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ShowTopic(item->data(Qt::UserRole).toInt());
  });
  searchField->installEventFilter(this);
  // An empty search matches every topic, so the list starts out full.
  Search(QString());
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
  // In the search field, Down moves into the results and Enter opens the current (or first)
  // one.
  if (watched == searchField && event->type() == QEvent::KeyPress && results->count() > 0) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
      // With no current row this is -1, raised to 0 for the first result.
      const int row = std::max(0, results->currentRow());
      results->setCurrentRow(row);
      // Called directly because setCurrentRow signals nothing when the row was already current.
      ShowTopic(results->item(row)->data(Qt::UserRole).toInt());
      if (key == Qt::Key_Down) results->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void HelpViewer::ShowTopic(int id) { page->setHtml(HelpPage(id)); }

void HelpViewer::Search(const QString& words) {
  // Emptying the list could otherwise move the current row and change the page while the user
  // types.
  results->blockSignals(true);
  results->clear();
  const QStringList parts = words.split(u' ', Qt::SkipEmptyParts);
  for (const HelpTopicText& t : HelpTopicTexts()) {
    const QString all = QString::fromUtf8(t.title) + QStringLiteral(" ") + QString::fromUtf8(t.text);
    bool found = true;
    // Every word must occur, in any order and even inside another word: "speed comet" finds Comet
    // Orbital Speed.
    for (const QString& w : parts) found = found && all.contains(w, Qt::CaseInsensitive);
    if (!found) continue;
    auto* item = new QListWidgetItem(QString::fromUtf8(t.title), results);
    item->setData(Qt::UserRole, t.id);
  }
  results->blockSignals(false);
}

}  // namespace vortisma
