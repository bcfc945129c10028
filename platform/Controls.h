#pragma once
// The few control behaviours of the old form library that Qt does not have as such.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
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

// A memo with the old line list: Clear, Add, whole text.
class TMemo : public QPlainTextEdit {
 public:
  explicit TMemo(QWidget* parent);
  void clearLines();
  void addLine(const QString& line);
  void setWholeText(const QString& text);
  const QStringList& lines() const { return lines_; }

 private:
  QStringList lines_;
};

// A list box whose click event runs on every mouse release over an item (also the one
// already selected) and on every navigation key; a press below the last item neither
// runs it nor clears the selection. Setting the selection in code runs nothing.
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
