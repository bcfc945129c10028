#pragma once
// One Qt widget per control record. Each shows its record (only when the record changed)
// and forwards what the user does to it; none holds a rule of the program's own.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/PagePicture.h"
#include "form/Controls.h"

class QSvgRenderer;

namespace app {

// The 300 x 340 picture the splash window and the About box share.
QPixmap SplashPicture();

// Tightens the letter spacing of `font` so that `text` (its trailing blanks hang and do not
// count) fits in `width` pixels, when it is at most `maxShrink` too wide: a hair too wide is
// better set a little tighter than broken or cut. Returns the font unchanged otherwise.
QFont fittedFont(const QFont& font, const QString& text, int width, double maxShrink);

QString fromUtf8(const std::string& text);

// Shows one record; `afterEvent` runs after every event forwarded to the record, so that
// the skin can mirror whatever the handler changed. Every view is a ViewOf a Qt widget.
class ControlView {
 public:
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  virtual QWidget* widget() = 0;
  form::TControl& record() const { return record_; }
  // The record changed: the widget shows all of it again.
  void refresh() { mirror(); }
  // The part of a surface's picture painted since the screen last had it.
  virtual void showPicture(const render::Canvas::Damage& /*damage*/) {}

 protected:
  // Shows the whole record; the base shows what every control has.
  virtual void mirror();
  void forwarded() const {
    if (afterEvent_) afterEvent_();
  }

  form::TControl& record_;

 private:
  template <class W>
  friend class ViewOf;
  ControlView(form::TControl& record, std::function<void()> afterEvent)
      : record_(record), placed_(record.bounds()), afterEvent_(std::move(afterEvent)) {}
  // What every view does as it is made, before its own set-up: the widget takes the record's
  // name (Skin::find looks a control's widget up by it) and its place.
  void made();

  form::Bounds placed_;  // the record's bounds as last shown
  std::function<void()> afterEvent_;
};

// A view built on the Qt widget class W (QLabel, QLineEdit...), made with `widgetArgs`. The
// only way to make a ControlView: whatever every view does as it is made is done here, once.
template <class W>
class ViewOf : public W, public ControlView {
 public:
  QWidget* widget() final { return this; }

 protected:
  template <class... WidgetArgs>
  ViewOf(form::TControl& record, std::function<void()> afterEvent, WidgetArgs&&... widgetArgs)
      : W(std::forward<WidgetArgs>(widgetArgs)...), ControlView(record, std::move(afterEvent)) {
    made();
  }
};

class LabelView : public ViewOf<QLabel> {
 public:
  LabelView(form::TLabel& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;
};

// A single-line edit. A line break pasted or dropped into it keeps only the text before it,
// as the old single-line edits did. Its text sits one pixel inside the frame. A read-only
// edit shows a result: its whole text from the first character, in the narrow face when it
// would not fit in the window face, and never scrolled away by focus or selection.
class EditView : public ViewOf<QLineEdit> {
 public:
  EditView(form::TEdit& record, QWidget* parent, std::function<void()> afterEvent);
  // Where the text is drawn: the contents between the frame and the inner margins.
  QRect textRect() const;

 protected:
  void mirror() override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void selectAllFromStart();
  form::TEdit& edit() const { return static_cast<form::TEdit&>(record_); }
};

// A push button that Enter presses while it has the focus, as Space does.
class ButtonView : public ViewOf<QPushButton> {
 public:
  ButtonView(form::TButton& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A check box: a click or Space turns the record over.
class CheckBoxView : public ViewOf<QCheckBox> {
 public:
  CheckBoxView(form::TCheckBox& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;
};

// A horizontal slider. Every value the user gives it goes to the record at once, also while
// the thumb is being dragged (tracking), so that the handler can recompute as it moves; the
// program's changes move it without being taken for the user's.
class TrackBarView : public ViewOf<QSlider> {
 public:
  TrackBarView(form::TTrackBar& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;

 private:
  form::TTrackBar& bar() const { return static_cast<form::TTrackBar&>(record_); }
};

// A drop-down list that cannot be typed into: the user's choice, by mouse or keys, goes to the
// record; the program's changes show without being taken for the user's.
class ComboBoxView : public ViewOf<QComboBox> {
 public:
  ComboBoxView(form::TComboBox& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;

 private:
  form::TComboBox& combo() const { return static_cast<form::TComboBox&>(record_); }
};

class GroupBoxView : public ViewOf<QGroupBox> {
 public:
  GroupBoxView(form::TGroupBox& record, QWidget* parent, std::function<void()> afterEvent);
  void mirror() override;
};

class PanelView : public ViewOf<QFrame> {
 public:
  PanelView(form::TPanel& record, QWidget* parent, std::function<void()> afterEvent);
};

// A read-only memo. Lines are laid out at the font's 12-pixel character height with a
// one-pixel margin, as the layout was drawn for; a padded help text starts a line at every
// padding run. A vertical scroll bar appears only for a text taller than the memo.
class MemoView : public ViewOf<QTextEdit> {
 public:
  MemoView(form::TMemo& record, QWidget* parent, std::function<void()> afterEvent);
  // The width a line of text has between the memo's margins.
  int textWidth() const;

 protected:
  void mirror() override;

 private:
  // Adds a line at the cursor (the end of the text), set a little tighter when it is a hair
  // too wide; the first line of an empty memo takes the block that is already there.
  void appendBlock(QTextCursor& cursor, const QString& text, bool first);
  // Puts the record's lines in place of those that changed, when the memo holds as many lines
  // as before, each one block; false, and nothing done, otherwise.
  bool replaceChangedLines();
  std::uint64_t shownLines_ = 0;
  std::vector<std::string> lines_;
};

// An editable memo (the history): what the user types goes back to the record; Tab moves on.
class EditableMemoView : public ViewOf<QPlainTextEdit> {
 public:
  EditableMemoView(form::TMemo& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;
};

// A list box: a release of the left button over an item and the navigation keys, Space and
// Enter go to the record; a press below the last item does nothing, and nothing the user
// does clears the selection.
class ListBoxView : public ViewOf<QListWidget> {
 public:
  ListBoxView(form::TListBox& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  form::TListBox& list() const { return static_cast<form::TListBox&>(record_); }
};

// A surface: copies its record's picture to the screen (only the part that changed), or a
// picture the skin supplies; without a picture it paints nothing, so what lies beneath shows.
class ImageView : public ViewOf<QWidget> {
 public:
  ImageView(form::TImage& record, QWidget* parent, std::function<void()> afterEvent);
  void showPicture(const render::Canvas::Damage& damage) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A control standing on the picture that Qt paints again whenever the picture beneath it
  // is painted (a line edit is not opaque), with the picture's pixels last painted under it.
  struct Cover {
    QPointer<QWidget> widget;
    QRect area;  // in this view's coordinates
    std::vector<std::uint32_t> under;
    bool known = false;  // `under` holds every pixel of `area`
  };
  form::TImage& image() const { return static_cast<form::TImage&>(record_); }
  void findCovers();
  // Where a control stands on the picture now; empty when it is hidden.
  QRect areaOf(const Cover& cover) const;
  // Whether the picture beneath a control is what was last painted there, pixel for pixel.
  bool unchangedUnder(const Cover& cover) const;
  // Keeps the picture's pixels beneath a control from the part of it just painted.
  void rememberUnder(Cover& cover, const QRegion& painted);
  // Copies the region of the picture into the image the painter paints on, when that is a
  // plain 32-bit image at the picture's scale; false when it is not.
  bool copyStraightIn(QPainter& painter, const QRegion& region) const;
  QImage view_;
  QPixmap resource_;
  std::vector<Cover> covers_;
};

// A drawing given as an SVG document.
class SvgView : public ViewOf<QWidget> {
 public:
  SvgView(form::TSvg& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void mirror() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string shown_;
  PagePicture picture_;
  QSvgRenderer* renderer_;
};

// A white shape with a one-pixel black outline: rectangle or rounded rectangle.
class ShapeView : public ViewOf<QWidget> {
 public:
  ShapeView(form::TShape& record, QWidget* parent, std::function<void()> afterEvent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace app
