#include "app/Widgets.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgRenderer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <cmath>

#include "app/Look.h"
#include "info/HelpTopics.h"

// The resources are linked from a static library, where nothing else would pull in their
// registration; the macro must stand outside any namespace.
static void registerResources() { Q_INIT_RESOURCE(resources); }

namespace app {

QPixmap SplashPicture() {
  static const bool registered = [] {
    registerResources();
    return true;
  }();
  (void)registered;
  // Through QImage, so that no pixmap cache keeps the picture once its windows let it go.
  return QPixmap::fromImage(QImage(QStringLiteral(":/splash.bmp")));
}

QString fromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

QColor toQColor(render::Rgb c) { return QColor(c.r, c.g, c.b); }

void setColor(QWidget* w, QPalette::ColorRole role, render::Rgb color) {
  const QColor wanted = toQColor(color);
  if (w->palette().color(role) == wanted) return;
  QPalette p = w->palette();
  p.setColor(role, wanted);
  w->setPalette(p);
}

// Keeps the text before the first line break of what was just inserted; the cursor stands
// at the end of the insertion (at the end of the text when the program sets it).
class FirstLineOnly : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    if (!input.contains(QLatin1Char('\n')) && !input.contains(QLatin1Char('\r'))) return Acceptable;
    const QByteArray utf8 = input.toUtf8();
    std::size_t cursor = static_cast<std::size_t>(input.left(pos).toUtf8().size());
    const std::string kept = form::TEdit::firstLineOfInsertion(utf8.toStdString(), cursor);
    input = fromUtf8(kept);
    pos = static_cast<int>(QString::fromUtf8(kept.data(), static_cast<qsizetype>(cursor)).size());
    return Acceptable;
  }
};

}  // namespace

void ControlView::sync() {
  if (record_.revision() != mirrored_) {
    mirrored_ = record_.revision();
    mirror();
  }
  syncPicture();
}

void ControlView::mirror() {
  QWidget* w = widget();
  const QFont font = ProgramFont(record_.font());
  if (w->font() != font) w->setFont(font);
  if (w->pos() != QPoint(record_.x(), record_.y())) w->move(record_.x(), record_.y());
  w->setEnabled(record_.isEnabled());
  w->setVisible(record_.Visible());
}

LabelView::LabelView(form::TLabel& record, QWidget* parent, std::function<void()> afterEvent)
    : QLabel(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  setTextFormat(Qt::PlainText);
  setMargin(0);
  setIndent(0);
  if (record.opaqueWhite) {
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, render::White);
  }
  move(record.x(), record.y());
}

void LabelView::mirror() {
  const auto& label = static_cast<form::TLabel&>(record_);
  setColor(this, QPalette::WindowText, label.fontColor());
  const QString caption = fromUtf8(label.Caption());
  const bool resize = caption != text() || font() != ProgramFont(label.font());
  ControlView::mirror();
  if (caption != text()) setText(caption);
  // A label sizes itself to its caption.
  if (resize) adjustSize();
}

EditView::EditView(form::TEdit& record, QWidget* parent, std::function<void()> afterEvent)
    : QLineEdit(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
  setMaxLength(std::numeric_limits<int>::max());  // entries have no length limit
  setValidator(new FirstLineOnly(this));
  setTextMargins(1 - LineEditInnerMargin, 0, 1 - LineEditInnerMargin, 0);
  setReadOnly(record.readOnly);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    edit().setText(text.toStdString());
    forwarded();
  });
}

QRect EditView::textRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  return contents.marginsRemoved(textMargins()).adjusted(LineEditInnerMargin, 0, -LineEditInnerMargin, 0);
}

void EditView::mirror() {
  ControlView::mirror();
  setReadOnly(edit().readOnly);
  const QString wanted = fromUtf8(edit().text());
  if (wanted == text()) return;
  if (edit().readOnly) {
    // A result reads from its first digit, whole.
    setFont(fittedFont(ProgramFont(record_.font()), wanted, textRect().width() - LineEditCursorRoom,
                       ResultMaxShrink));
    setText(wanted);
    setCursorPosition(0);
  } else {
    setText(wanted);
  }
}

void EditView::selectAllFromStart() {
  // Selected backwards, so that the cursor, and with it the view, stays at the first digit.
  setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

void EditView::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (isReadOnly() && hasSelectedText() && selectedText() == text()) selectAllFromStart();
}

void EditView::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly() && event->matches(QKeySequence::SelectAll)) {
    selectAllFromStart();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

ButtonView::ButtonView(form::TButton& record, QWidget* parent, std::function<void()> afterEvent)
    : QPushButton(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    static_cast<form::TButton&>(record_).click();
    forwarded();
  });
}

void ButtonView::mirror() {
  ControlView::mirror();
  const QString caption = fromUtf8(static_cast<form::TButton&>(record_).text());
  if (caption != text()) setText(caption);
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

GroupBoxView::GroupBoxView(form::TGroupBox& record, QWidget* parent, std::function<void()> afterEvent)
    : QGroupBox(fromUtf8(record.Caption()), parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
}

PanelView::PanelView(form::TPanel& record, QWidget* parent, std::function<void()> afterEvent)
    : QFrame(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
  setFrameStyle(QFrame::Panel | (record.raised ? QFrame::Raised : QFrame::Sunken));
  setLineWidth(record.raised ? 1 : 2);
}

MemoView::MemoView(form::TMemo& record, QWidget* parent, std::function<void()> afterEvent)
    : QTextEdit(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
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

int MemoView::textWidth() const { return contentsRect().width() - 2 * MemoMargin; }

void MemoView::appendBlock(const QString& text, bool first) {
  QTextBlockFormat block;
  block.setLineHeight(QFontInfo(font()).pixelSize(), QTextBlockFormat::FixedHeight);
  QTextCharFormat chars;
  chars.setFont(fittedFont(font(), text, textWidth(), MemoMaxShrink));
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (first) {
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(chars);
  } else {
    cursor.insertBlock(block, chars);
  }
  cursor.insertText(text, chars);
}

void MemoView::mirror() {
  ControlView::mirror();
  const auto& memo = static_cast<form::TMemo&>(record_);
  if (memo.lines() == lines_) return;
  // A report replaces the whole text; appended lines (a surprise's figures) go on the end.
  const bool appended = memo.lines().size() > lines_.size() &&
                        std::equal(lines_.begin(), lines_.end(), memo.lines().begin());
  std::size_t from = appended ? lines_.size() : 0;
  if (!appended) clear();
  bool first = from == 0;
  for (std::size_t i = from; i < memo.lines().size(); ++i) {
    const std::string& line = memo.lines()[i];
    if (!memo.paddedLines) {
      appendBlock(fromUtf8(line), first);
      first = false;
      continue;
    }
    // The topic texts are padded for this memo's width: each padded piece starts a line.
    for (std::string_view piece : info::paddedLines(line)) {
      appendBlock(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())), first);
      first = false;
    }
  }
  lines_ = memo.lines();
}

EditableMemoView::EditableMemoView(form::TMemo& record, QWidget* parent, std::function<void()> afterEvent)
    : QPlainTextEdit(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
  if (record.border) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  }
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the next control rather than typing a tab into the text.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    static_cast<form::TMemo&>(record_).setTextFromUser(toPlainText().toStdString());
    forwarded();
  });
}

void EditableMemoView::mirror() {
  ControlView::mirror();
  const auto& memo = static_cast<form::TMemo&>(record_);
  setReadOnly(memo.readOnly);
  const QString wanted = fromUtf8(memo.text());
  if (wanted != toPlainText()) setPlainText(wanted);
}

ListBoxView::ListBoxView(form::TListBox& record, QWidget* parent, std::function<void()> afterEvent)
    : QListWidget(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (const std::string& item : record.items()) {
    addItem(fromUtf8(item));
    this->item(count() - 1)->setSizeHint(QSize(b.width, record.itemHeight()));
  }
}

void ListBoxView::mirror() {
  ControlView::mirror();
  setColor(this, QPalette::Text, record_.fontColor());
  const int index = list().ItemIndex();
  if (index != currentRow() || (index >= 0 && !item(index)->isSelected())) {
    const QSignalBlocker quiet(this);
    if (index < 0) {
      clearSelection();
    } else {
      setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  }
}

void ListBoxView::mousePressEvent(QMouseEvent* event) {
  // The record decides on release; a press only takes the focus.
  event->accept();
  setFocus(Qt::MouseFocusReason);
}

void ListBoxView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void ListBoxView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  list().clickItem(index.row());
  forwarded();
}

void ListBoxView::keyPressEvent(QKeyEvent* event) {
  static const std::pair<int, form::ListKey> keys[] = {
      {Qt::Key_Up, form::ListKey::Up},         {Qt::Key_Left, form::ListKey::Up},
      {Qt::Key_Down, form::ListKey::Down},     {Qt::Key_Right, form::ListKey::Down},
      {Qt::Key_Home, form::ListKey::Home},     {Qt::Key_End, form::ListKey::End},
      {Qt::Key_PageUp, form::ListKey::PageUp}, {Qt::Key_PageDown, form::ListKey::PageDown},
      {Qt::Key_Space, form::ListKey::Space},   {Qt::Key_Return, form::ListKey::Enter},
      {Qt::Key_Enter, form::ListKey::Enter}};
  for (const auto& [key, listKey] : keys) {
    if (event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      list().pressKey(listKey);
      forwarded();
      return;
    }
  }
  QListWidget::keyPressEvent(event);
}

ImageView::ImageView(form::TImage& record, QWidget* parent, std::function<void()> afterEvent)
    : QWidget(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
}

void ImageView::syncPicture() {
  render::Canvas* picture = image().picture();
  if (!picture) return;
  if (view_.isNull()) {
    // Every pixel is opaque (0xFFRRGGBB), so the premultiplied format, which backing stores
    // use, reads the same pixels and copies without a conversion.
    view_ = QImage(reinterpret_cast<const uchar*>(picture->data()), picture->width(), picture->height(),
                   QImage::Format_ARGB32_Premultiplied);
    // From now on the picture covers the whole surface: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, view_.size() == size());
    update();
  }
  // Only the part of the picture that was painted since the last time goes to the screen.
  const render::Canvas::Damage d = picture->takeDamage();
  if (!d.empty()) update(QRect(d.left, d.top, d.right - d.left, d.bottom - d.top));
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The program's picture is loaded when first painted: a window never shown never holds it.
  if (resource_.isNull() && image().resource == "splash") resource_ = SplashPicture();
  if (!resource_.isNull()) {
    if (image().stretch) {
      painter.drawPixmap(rect(), resource_);
    } else {
      painter.drawPixmap(0, 0, resource_);
    }
    return;
  }
  if (view_.isNull()) return;
  // At a fractional scale a pixel-for-pixel copy would draw the one-pixel lines one or two
  // pixels wide by turns; filtered, every line keeps one width.
  const qreal scale = painter.deviceTransform().m11();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
  painter.drawImage(0, 0, view_);
}

SvgView::SvgView(form::TSvg& record, QWidget* parent, std::function<void()> afterEvent)
    : QWidget(parent), ControlView(record, std::move(afterEvent)), renderer_(new QSvgRenderer(this)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SvgView::mirror() {
  ControlView::mirror();
  const std::string& document = static_cast<form::TSvg&>(record_).document();
  if (document == shown_) return;
  shown_ = document;
  renderer_->load(QByteArray::fromStdString(document));
  update();
}

void SvgView::paintEvent(QPaintEvent*) {
  if (shown_.empty() || !renderer_->isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_->render(&painter, QRectF(rect()));
}

ShapeView::ShapeView(form::TShape& record, QWidget* parent, std::function<void()> afterEvent)
    : QWidget(parent), ControlView(record, std::move(afterEvent)) {
  setObjectName(fromUtf8(record.Name()));
  const form::Bounds& b = record.bounds();
  setGeometry(b.left, b.top, b.width, b.height);
}

void ShapeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  const QRect r(0, 0, width() - 1, height() - 1);
  if (static_cast<form::TShape&>(record_).rounded) {
    // Corners are ellipses a quarter of the shorter side across.
    const int corner = std::min(width(), height()) / 4;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRoundedRect(r, corner / 2.0, corner / 2.0);
  } else {
    painter.drawRect(r);
  }
}

}  // namespace app
