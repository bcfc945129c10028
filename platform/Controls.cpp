#include "platform/Controls.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setMargin(0);
  setIndent(0);
}

void TLabel::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  adjustSize();
}

void TLabel::setOpaqueWhite() {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void TLabel::setFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

QColor TLabel::fontColor() const { return palette().color(QPalette::WindowText); }

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(0);
}

void TMemo::clearLines() {
  lines_.clear();
  clear();
}

void TMemo::addLine(const QString& line) {
  // Append one block instead of resetting the whole text: a report of ten lines then costs
  // ten small inserts. The first line goes into the document's own (empty) first block.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (!lines_.isEmpty()) cursor.insertBlock();
  cursor.insertText(line);
  lines_.append(line);
}

void TMemo::setWholeText(const QString& text) {
  lines_ = text.split(QLatin1Char('\n'));
  setPlainText(text);
}


TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int TListBox::ItemIndex() const {
  const auto selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void TListBox::mousePressEvent(QMouseEvent* event) {
  // Only the left button over an item selects; below the items the selection stays.
  if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) return;
  QListWidget::mousePressEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && onClick) onClick();
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) return;
  QListWidget::mouseDoubleClickEvent(event);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent*) const {
  // Nothing the user does takes the selection away (no Ctrl+click or Ctrl+Space toggling):
  // the item under the mouse or the cursor simply becomes the selected one.
  return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void TListBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
      QListWidget::keyPressEvent(event);
      if (currentItem() && !currentItem()->isSelected()) currentItem()->setSelected(true);
      if (onClick) onClick();
      return;
    default:
      QListWidget::keyPressEvent(event);
  }
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage* picture) {
  picture_ = picture;
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (!picture_) return;
  QPainter painter(this);
  painter.drawImage(0, 0, *picture_);
}

TShape::TShape(QWidget* parent, bool rounded) : QWidget(parent), rounded_(rounded) {}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  const QRect r(0, 0, width() - 1, height() - 1);
  if (rounded_) {
    // Corners are ellipses a quarter of the shorter side across.
    const int corner = std::min(width(), height()) / 4;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRoundedRect(r, corner / 2.0, corner / 2.0);
  } else {
    painter.drawRect(r);
  }
}

}  // namespace platform
