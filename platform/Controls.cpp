#include "platform/Controls.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <cmath>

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

QFont fittedFont(const QFont& font, const QString& text, int width, double maxShrink) {
  QFont fitted = font;
  fitted.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  const QString body = text.left(end);
  const qreal natural = QFontMetricsF(fitted).horizontalAdvance(body);
  if (natural <= width || natural > width * (1 + maxShrink) || body.size() < 2) return fitted;
  // Spacing is kept in 64ths of a pixel: squeeze by whole steps until the text fits.
  qreal squeeze = std::ceil((natural - width) * 64 / static_cast<qreal>(body.size())) / 64;
  for (int attempt = 0; attempt < 8; ++attempt, squeeze += 1.0 / 64) {
    fitted.setLetterSpacing(QFont::AbsoluteSpacing, -squeeze);
    if (QFontMetricsF(fitted).horizontalAdvance(body) <= width) break;
  }
  return fitted;
}

namespace {

constexpr int MemoMargin = 1;
// A line at most this much too wide for the memo is set tighter rather than wrapped.
constexpr double MemoMaxShrink = 0.05;
// A result keeps every character on show, squeezed up to this much.
constexpr double ResultMaxShrink = 0.15;
// QLineEdit keeps its text this far inside its contents rectangle, and needs room for the
// cursor and one pixel more at the end before it scrolls.
constexpr int LineEditInnerMargin = 2;
constexpr int LineEditCursorRoom = 2;

}  // namespace

TMemo::TMemo(QWidget* parent) : QTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setReadOnly(true);
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  document()->setDocumentMargin(MemoMargin);
}

int TMemo::textWidth() const { return contentsRect().width() - 2 * MemoMargin; }

void TMemo::clearLines() {
  lines_.clear();
  clear();
  empty_ = true;
}

void TMemo::appendBlock(const QString& text) {
  QTextBlockFormat block;
  block.setLineHeight(QFontInfo(font()).pixelSize(), QTextBlockFormat::FixedHeight);
  QTextCharFormat chars;
  chars.setFont(fittedFont(font(), text, textWidth(), MemoMaxShrink));
  // Append one block instead of resetting the whole text: a report of ten lines then costs
  // ten small inserts. The first line goes into the document's own (empty) first block.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (empty_) {
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(chars);
  } else {
    cursor.insertBlock(block, chars);
  }
  cursor.insertText(text, chars);
  empty_ = false;
}

void TMemo::addLine(const QString& line, const QStringList& visualLines) {
  lines_.append(line);
  if (visualLines.isEmpty()) {
    appendBlock(line);
    return;
  }
  for (const QString& piece : visualLines) appendBlock(piece);
}

void TMemo::setWholeText(const QString& text) {
  clearLines();
  for (const QString& line : text.split(QLatin1Char('\n'))) addLine(line);
}

namespace {

// Keeps the text before the first line break of what was just inserted; the cursor stands
// at the end of the insertion (at the end of the text when the program sets it).
class FirstLineOnly : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const qsizetype lineBreak = input.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0) {
      const qsizetype insertionEnd = pos > lineBreak ? pos : input.size();
      input.remove(lineBreak, insertionEnd - lineBreak);
      pos = static_cast<int>(lineBreak);
    }
    return Acceptable;
  }
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new FirstLineOnly(this));
  setTextMargins(1 - LineEditInnerMargin, 0, 1 - LineEditInnerMargin, 0);
}

QRect TEdit::textRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  return contents.marginsRemoved(textMargins())
      .adjusted(LineEditInnerMargin, 0, -LineEditInnerMargin, 0);
}

void TEdit::showResult(const QString& text) {
  setFont(fittedFont(font(), text, textRect().width() - LineEditCursorRoom, ResultMaxShrink));
  setText(text);
  setCursorPosition(0);
}

void TEdit::selectAllFromStart() {
  // Selected backwards, so that the cursor, and with it the view, stays at the first digit.
  setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (isReadOnly() && hasSelectedText() && selectedText() == text()) selectAllFromStart();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly() && event->matches(QKeySequence::SelectAll)) {
    selectAllFromStart();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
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
    case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter:
      if (!currentItem() && count() > 0) setCurrentRow(0);
      if (currentItem()) {
        currentItem()->setSelected(true);
        if (onClick) onClick();
      }
      event->accept();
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
  // At a fractional scale a pixel-for-pixel copy would draw the one-pixel lines one or two
  // pixels wide by turns; filtered, every line keeps one width.
  const qreal scale = painter.deviceTransform().m11();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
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
