#pragma once
// The few control behaviours of the old form library that Qt does not have as such.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <functional>

class QImage;

namespace platform {

// A label that sizes itself to its caption, optionally on an opaque white background.
class TLabel : public QLabel {
 public:
  explicit TLabel(QWidget* parent);
  void setCaption(const QString& caption);
  QString Caption() const { return text(); }
  void setOpaqueWhite();
  void setFontColor(const QColor& color);
  QColor fontColor() const;
  void setTop(int top) { move(x(), top); }
  int Top() const { return y(); }
};

// Tightens the letter spacing of `font` so that `text` (its trailing blanks hang and do not
// count) fits in `width` pixels, when it is at most `maxShrink` too wide: a hair too wide is
// better set a little tighter than broken or cut. Returns the font unchanged otherwise.
QFont fittedFont(const QFont& font, const QString& text, int width, double maxShrink);

// A memo with the old line list: Clear, Add, whole text. Lines are laid out at the font's
// 12-pixel character height with a one-pixel margin, as the layout was drawn for; a line
// may be shown as several visual lines (padded help texts) while the memo's text stays the
// text it was given. A vertical scroll bar appears only for a text taller than the memo.
class TMemo : public QTextEdit {
 public:
  explicit TMemo(QWidget* parent);
  void clearLines();
  // `visualLines`, when given, are the pieces of `line` that each start a line of their own.
  void addLine(const QString& line, const QStringList& visualLines = {});
  void setWholeText(const QString& text);
  const QStringList& lines() const { return lines_; }
  QString text() const { return lines_.join(QLatin1Char('\n')); }
  // The width a line of text has between the memo's margins.
  int textWidth() const;

 private:
  void appendBlock(const QString& text);
  QStringList lines_;
  bool empty_ = true;  // the document still holds only its own empty first block
};

// A single-line edit. A line break pasted or dropped into it keeps only the text before it,
// as the old single-line edits did (a value copied from a spreadsheet cell ends with one).
// Its text sits one pixel inside the frame. A read-only edit shows a result: its whole text
// from the first character, set a little tighter when it would not fit, and never scrolled
// away by focus or selection.
class TEdit : public QLineEdit {
 public:
  explicit TEdit(QWidget* parent);
  // Where the text is drawn: the contents between the frame and the inner margins.
  QRect textRect() const;
  void showResult(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void selectAllFromStart();
};

// A push button that Enter presses while it has the focus, as Space does.
class TButton : public QPushButton {
 public:
  TButton(const QString& caption, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A list box whose click event runs on every mouse release over an item (also the one
// already selected), on every navigation key, and on Space and Enter, which choose the item
// under the cursor; a press below the last item neither runs it nor clears the selection.
// Setting the selection in code runs nothing.
class TListBox : public QListWidget {
 public:
  explicit TListBox(QWidget* parent);
  std::function<void()> onClick;
  int ItemIndex() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
};

// Shows a retained picture; until it has one it paints nothing, so what lies beneath
// shows through.
class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent);
  void setPicture(const QImage* picture);
  bool hasPicture() const { return picture_ != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage* picture_ = nullptr;
};

// A white shape with a one-pixel black outline: rectangle or rounded rectangle.
class TShape : public QWidget {
 public:
  TShape(QWidget* parent, bool rounded);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool rounded_;
};

}  // namespace platform
