#include "dialogs/GalaxyTypeLine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace vortisma {

void GalaxyTypeLine::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString line = item.text;
  QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
  // Where the text goes, then the item without its text: the background and the selection.
  // The style's text rectangle fits the whole text; the percent column is kept at the line's
  // right end instead, so that the percents of all lines stand one under the other.
  QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(2, 0, -2, 0);
  text.setRight(item.rect.right() - 2);
  item.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  const qsizetype tab = line.indexOf(u'\t');
  const QString name = tab >= 0 ? line.left(tab) : line;
  const QString percent = tab >= 0 ? line.mid(tab + 1) : QString();
  const QFontMetrics& fm = item.fontMetrics;
  // The column is as wide as the widest percent there can be, so that the percents align.
  const int column = fm.horizontalAdvance(QStringLiteral("100")) + fm.averageCharWidth();
  const QRect nameRect(text.left(), text.top(), std::max(0, text.width() - column), text.height());
  const QRect percentRect(text.right() + 1 - column, text.top(), column, text.height());
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                     item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(name, Qt::ElideRight, nameRect.width()));
  painter->drawText(percentRect, Qt::AlignLeft | Qt::AlignVCenter, percent);
  painter->restore();
}

}  // namespace vortisma
