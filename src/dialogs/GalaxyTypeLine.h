// Draws a line of the galaxy-type list, "name<tab>percent": the percent in a column at the
// right and the name before it, cut short with an ellipsis when it would run into the percent.
#pragma once
#include <QStyledItemDelegate>

namespace vortisma {

class GalaxyTypeLine final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vortisma
