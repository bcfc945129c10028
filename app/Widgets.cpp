#include "app/Widgets.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/Look.h"
#include "form/TextFit.h"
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

// Superscript and subscript digits and signs: those of Latin-1 and the whole block of them.
bool isIndexCharacter(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x00B2 || u == 0x00B3 || u == 0x00B9 || (u >= 0x2070 && u <= 0x209F);
}

// At a line's own 12 pixels the faces draw an exponent's digits 5 pixels high, where 8 and 9
// are one blot: they are drawn at 5/4 of the line's size, in the symbol face that draws the
// whole block alike (the line's face has only ¹ ² ³), and lowered a little (see appendBlock)
// to keep inside the line's fixed height. `squeeze`: how much closer they are set, in pixels.
QFont indexFont(const QFont& line, qreal squeeze = 0) {
  QFont larger(QStringLiteral("DejaVu Sans"));
  larger.setPixelSize(std::lround(line.pixelSize() * 5.0 / 4.0));
  larger.setHintingPreference(line.hintingPreference());
  larger.setStyleStrategy(line.styleStrategy());
  larger.setBold(line.bold());
  if (squeeze > 0) larger.setLetterSpacing(QFont::AbsoluteSpacing, -squeeze);
  return larger;
}

constexpr int MemoMargin = 1;
using form::MemoMaxShrink;
// QLineEdit keeps its text this far inside its contents rectangle, and needs room for the
// cursor and one pixel more at the end before it scrolls.
constexpr int LineEditInnerMargin = 2;
constexpr int LineEditCursorRoom = 2;
// Device rows the picture is copied in at a time (see ImageView::paintEvent).
constexpr int PieceDeviceRows = 64;

// A result too wide for its edit in the window face is shown whole in the narrow face. It is
// not squeezed by letter spacing: the window face's decimal point is one pixel with one blank
// column beside it, so a fraction of a pixel of squeeze lets the digit before or after it
// swallow it, and "2.79750022174024E-281" reads as "279750022174024E-281". The page applies
// the same rule (web/skin.js, isNarrowResult).
QFont resultFont(const QFont& face, const QString& text, int width) {
  return QFontMetricsF(face).horizontalAdvance(text) <= width ? face : NarrowResultFont();
}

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

// A label takes the size of its caption (LabelView::mirror), whatever its record's bounds say.
bool sizedByCaption(const form::TControl& record) { return record.kind() == form::ControlKind::Label; }

}  // namespace

void ControlView::made() {
  QWidget* w = widget();
  w->setObjectName(fromUtf8(record_.Name()));
  const form::Bounds& b = record_.bounds();
  if (sizedByCaption(record_)) {
    w->move(b.left, b.top);
  } else {
    w->setGeometry(b.left, b.top, b.width, b.height);
  }
}

void ControlView::mirror() {
  QWidget* w = widget();
  const QFont font = ProgramFont(record_.font());
  if (w->font() != font) w->setFont(font);
  if (w->pos() != QPoint(record_.x(), record_.y())) w->move(record_.x(), record_.y());
  // A window laid out for its size gives its controls new sizes.
  const form::Bounds& b = record_.bounds();
  if ((b.width != placed_.width || b.height != placed_.height) && !sizedByCaption(record_))
    w->resize(b.width, b.height);
  placed_ = b;
  w->setEnabled(record_.isEnabled());
  w->setVisible(record_.Visible());
  // A picture takes the focus from the Tab key once it has something to tell (what a screen
  // reader hears of it is set with every control's name, WindowView::refreshAccess).
  if (record_.kind() == form::ControlKind::Image || record_.kind() == form::ControlKind::Svg)
    w->setFocusPolicy(record_.description().empty() ? Qt::NoFocus : Qt::TabFocus);
}

LabelView::LabelView(form::TLabel& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
  setTextFormat(Qt::PlainText);
  setMargin(0);
  setIndent(0);
  if (record.opaqueWhite) {
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, render::White);
  }
}

void LabelView::mirror() {
  const auto& label = static_cast<form::TLabel&>(record_);
  // A label keeps the program's own colour, not the one made to read: the desktop draws the
  // labels over the drawing area pixel for pixel as the band diagram saved from it is
  // composed (render::compose), so that the picture saved is the one on the screen.
  setColor(this, QPalette::WindowText, label.fontColor());
  const QString caption = fromUtf8(label.Caption());
  const bool resize = caption != text() || font() != ProgramFont(label.font());
  ControlView::mirror();
  if (caption != text()) setText(caption);
  // A label sizes itself to its caption.
  if (resize) adjustSize();
}

EditView::EditView(form::TEdit& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
  setMaxLength(std::numeric_limits<int>::max());  // entries have no length limit
  setValidator(new FirstLineOnly(this));
  setTextMargins(1 - LineEditInnerMargin, 0, 1 - LineEditInnerMargin, 0);
  setReadOnly(record.readOnly);
  // A result is read, not typed into: Tab passes it by on its way to the next entry or press,
  // a click still selects it for copying, and a screen reader still finds it in the window.
  if (record.readOnly) setFocusPolicy(Qt::ClickFocus);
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
  if (edit().readOnly) {
    // A result reads from its first digit, whole; the face follows the text, and is chosen
    // again whenever the record changed, since the base has just set the window face.
    const QFont face = resultFont(ProgramFont(record_.font()), wanted, textRect().width() - LineEditCursorRoom);
    if (font() != face) setFont(face);
    if (wanted == text()) return;
    setText(wanted);
    setCursorPosition(0);
  } else if (wanted != text()) {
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
    : ViewOf(record, std::move(afterEvent), parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    static_cast<form::TButton&>(record_).click();
    forwarded();
    // A click lets the button up; one that stays the choice in force goes back in.
    setDown(static_cast<form::TButton&>(record_).isDown());
  });
}

void ButtonView::mirror() {
  ControlView::mirror();
  const auto& button = static_cast<form::TButton&>(record_);
  const QString caption = fromUtf8(button.text());
  if (caption != text()) setText(caption);
  setDown(button.isDown());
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

CheckBoxView::CheckBoxView(form::TCheckBox& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), fromUtf8(record.Caption()), parent) {
  connect(this, &QCheckBox::clicked, this, [this] {
    static_cast<form::TCheckBox&>(record_).click();
    forwarded();
    // The record decides: a box it did not turn over shows as it was.
    setChecked(static_cast<form::TCheckBox&>(record_).Checked());
  });
}

void CheckBoxView::mirror() {
  ControlView::mirror();
  // The caption changes with the language alone.
  if (const QString caption = fromUtf8(static_cast<form::TCheckBox&>(record_).Caption()); caption != text())
    setText(caption);
  setChecked(static_cast<form::TCheckBox&>(record_).Checked());
}

TrackBarView::TrackBarView(form::TTrackBar& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), Qt::Horizontal, parent) {
  // Every position the thumb passes while dragged, not only where it is let go.
  setTracking(true);
  // valueChanged comes only from the user: mirror() sets the value with the signals blocked.
  connect(this, &QSlider::valueChanged, this, [this](int value) {
    bar().moveTo(value);
    forwarded();
    // The record has the last word: a move it did not take shows as it was.
    if (this->value() != bar().Position()) {
      const QSignalBlocker quiet(this);
      setValue(bar().Position());
    }
  });
}

void TrackBarView::mirror() {
  ControlView::mirror();
  const form::TTrackBar& b = bar();
  const QSignalBlocker quiet(this);  // neither a new range nor the program's value is a move
  if (minimum() != b.Min() || maximum() != b.Max()) setRange(b.Min(), b.Max());
  setPageStep(b.PageSize());
  setTickInterval(b.Frequency());
  setTickPosition(b.Frequency() > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
  // After the user's own move the record comes back with the value the slider already shows:
  // only a value the program set moves the thumb.
  if (value() != b.Position()) setValue(b.Position());
}

ComboBoxView::ComboBoxView(form::TComboBox& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
  setEditable(false);
  {
    const QSignalBlocker quiet(this);
    for (const std::string& item : record.items()) addItem(fromUtf8(item));
  }
  // activated is the user's choice alone (the list, the arrow keys, the wheel), also of the
  // item already shown; the record decides whether that changed anything.
  connect(this, &QComboBox::activated, this, [this](int index) {
    combo().choose(index);
    forwarded();
    if (currentIndex() != combo().ItemIndex()) {
      const QSignalBlocker quiet(this);
      setCurrentIndex(combo().ItemIndex());
    }
  });
}

void ComboBoxView::mirror() {
  ControlView::mirror();
  const QSignalBlocker quiet(this);
  // The items are fixed but for their language.
  const auto& items = combo().items();
  for (int i = 0; i < count() && i < static_cast<int>(items.size()); ++i)
    if (const QString item = fromUtf8(items[static_cast<std::size_t>(i)]); itemText(i) != item) setItemText(i, item);
  if (currentIndex() != combo().ItemIndex()) setCurrentIndex(combo().ItemIndex());
}

GroupBoxView::GroupBoxView(form::TGroupBox& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), fromUtf8(record.Caption()), parent) {}

void GroupBoxView::mirror() {
  ControlView::mirror();
  // The caption changes with the language alone.
  if (const QString caption = fromUtf8(static_cast<form::TGroupBox&>(record_).Caption()); caption != title())
    setTitle(caption);
}

PanelView::PanelView(form::TPanel& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
  setFrameStyle(QFrame::Panel | (record.raised ? QFrame::Raised : QFrame::Sunken));
  setLineWidth(record.raised ? 1 : 2);
}

MemoView::MemoView(form::TMemo& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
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

void MemoView::appendBlock(QTextCursor& cursor, const QString& text, bool first) {
  const auto& memo = static_cast<const form::TMemo&>(record_);
  QTextBlockFormat block;
  block.setLineHeight(QFontInfo(font()).pixelSize(), QTextBlockFormat::FixedHeight);
  block.setBottomMargin(memo.lineGap);
  QTextCharFormat chars;
  if (memo.columns.empty()) {
    chars.setFont(fittedFont(font(), text, textWidth(), MemoMaxShrink));
  } else {
    // A table row: its cells start at the columns' tab stops, and the last one wraps under
    // its own beginning (a hanging indent), so a long formula never runs under the symbol.
    QList<QTextOption::Tab> tabs;
    for (int column : memo.columns) tabs.append(QTextOption::Tab(column, QTextOption::LeftTab));
    block.setTabPositions(tabs);
    const qsizetype cells = text.count(QLatin1Char('\t'));
    if (cells > 0) {
      const int hang = memo.columns[std::min<std::size_t>(cells, memo.columns.size()) - 1];
      block.setLeftMargin(hang);
      block.setTextIndent(-hang);
    }
  }
  if (first) {
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(chars);
  } else {
    cursor.insertBlock(block, chars);
  }
  // The exponents and indices (10⁻⁸, cm⁻³) are drawn larger in a face of their own, lowered by
  // an eighth of their size so that their tops stay clear of the line above.
  // A line that had just room for its exponents at their old size has them set closer, by as
  // little as it takes to keep it on one line beside a scroll bar, whether one shows or not
  // (a line looks the same in a short text and a long one).
  qreal squeeze = 0;
  if (memo.columns.empty()) {
    const QFont line = chars.font(), larger = indexFont(line);
    qreal grown = 0;
    int indices = 0;
    for (const QChar c : text) {
      if (!isIndexCharacter(c)) continue;
      grown += QFontMetricsF(larger).horizontalAdvance(c) - QFontMetricsF(line).horizontalAdvance(c);
      ++indices;
    }
    const qreal room = textWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) -
                       QFontMetricsF(line).horizontalAdvance(text);
    if (indices > 0 && grown > room) squeeze = std::min(grown, grown - std::max<qreal>(room, 0)) / indices;
  }
  for (qsizetype from = 0, to = 0; from < text.size(); from = to) {
    const bool index = isIndexCharacter(text.at(from));
    while (to < text.size() && isIndexCharacter(text.at(to)) == index) ++to;
    const QString run = text.mid(from, to - from);
    if (!index) {
      cursor.insertText(run, chars);
      continue;
    }
    QTextCharFormat larger = chars;
    larger.setFont(indexFont(chars.font(), squeeze));
    larger.setBaselineOffset(-12);
    cursor.insertText(run, larger);
  }
}

bool MemoView::replaceChangedLines() {
  const auto& memo = static_cast<const form::TMemo&>(record_);
  const std::vector<std::string>& lines = memo.lines();
  // Only where every line is one block of the document, before and after: a padded text
  // breaks a line into several, and a line break inside a line would start a block.
  if (memo.paddedLines || lines.empty() || lines.size() != lines_.size() ||
      document()->blockCount() != static_cast<int>(lines.size()))
    return false;
  const auto oneBlock = [](const std::string& line) {
    return line.find_first_of("\n\r") == std::string::npos && line.find("\u2028") == std::string::npos &&
           line.find("\u2029") == std::string::npos;
  };
  if (!std::all_of(lines.begin(), lines.end(), oneBlock)) return false;
  // The lab's numbers change a few lines at every step of its slider: laying out only those
  // lines again, and leaving the document's size alone, is what keeps a step quick.
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  QTextBlock block = document()->firstBlock();
  for (std::size_t i = 0; i < lines.size(); ++i, block = block.next()) {
    if (lines[i] == lines_[i]) continue;
    cursor.setPosition(block.position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    appendBlock(cursor, fromUtf8(lines[i]), true);
  }
  cursor.endEditBlock();
  lines_ = lines;
  // Read from its beginning, as a text that replaced the last one is.
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
  return true;
}

void MemoView::mirror() {
  ControlView::mirror();
  const auto& memo = static_cast<form::TMemo&>(record_);
  if (memo.lines() == lines_) return;
  // A report replaces the whole text; appended lines (a surprise's figures) go on the end.
  const bool appended = memo.lines().size() > lines_.size() &&
                        std::equal(lines_.begin(), lines_.end(), memo.lines().begin());
  if (!appended && replaceChangedLines()) return;
  std::size_t from = appended ? lines_.size() : 0;
  if (!appended) clear();
  bool first = from == 0;
  // One edit for all the lines: the document is laid out once at its end, not after every
  // line, which took most of the time of a report.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  for (std::size_t i = from; i < memo.lines().size(); ++i) {
    const std::string& line = memo.lines()[i];
    if (!memo.paddedLines) {
      appendBlock(cursor, fromUtf8(line), first);
      first = false;
      continue;
    }
    // The topic texts are padded for this memo's width: each padded piece starts a line.
    for (std::string_view piece : info::paddedLines(line)) {
      appendBlock(cursor, QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())), first);
      first = false;
    }
  }
  cursor.endEditBlock();
  lines_ = memo.lines();
  // A text that replaced the last one is read from its beginning (the working opens at its
  // heading and inputs, not at its last lines).
  if (!appended) {
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
  }
}

EditableMemoView::EditableMemoView(form::TMemo& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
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
    : ViewOf(record, std::move(afterEvent), parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (const std::string& item : record.items()) {
    addItem(fromUtf8(item));
    this->item(count() - 1)->setSizeHint(QSize(record.width(), record.itemHeight()));
  }
}

void ListBoxView::mirror() {
  ControlView::mirror();
  setColor(this, QPalette::Text, form::readableTextColour(record_));
  // The items read anew in another language; their number and places stay.
  const auto& items = list().items();
  for (int row = 0; row < count() && row < list().count(); ++row) {
    const QString wanted = fromUtf8(items[static_cast<std::size_t>(row)]);
    if (item(row)->text() != wanted) item(row)->setText(wanted);
  }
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
    : ViewOf(record, std::move(afterEvent), parent) {
}

void ImageView::showPicture(const render::Canvas::Damage& d) {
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
    findCovers();
  }
  // Only the part of the picture that was painted since the last time goes to the screen,
  // less the controls standing where the picture kept its pixels: a press clears and redraws
  // the whole picture, yet the result edits on it would otherwise be painted again with it.
  if (d.empty()) return;
  QRegion changed(QRect(d.left, d.top, d.right - d.left, d.bottom - d.top));
  for (const Cover& cover : covers_)
    if (changed.intersects(cover.area) && unchangedUnder(cover)) changed -= cover.area;
  update(changed);
}

void ImageView::findCovers() {
  // Qt stacks later children above earlier ones. Opaque ones (a label filling its
  // background) Qt already leaves alone when the picture beneath them is painted. The
  // windows' controls all exist by the time a picture is first drawn.
  QWidget* parent = parentWidget();
  if (!parent) return;
  bool above = false;
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == this) above = true;
    if (!above || !w || w == this || w->isWindow()) continue;
    if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)) continue;
    if (w->geometry().intersects(geometry())) covers_.push_back({w, {}, {}, false});
  }
}

QRect ImageView::areaOf(const Cover& cover) const {
  // A hidden control is painted by no one; what it would cover is the picture's own.
  if (!cover.widget || cover.widget->isHidden()) return QRect();
  return cover.widget->geometry().translated(-pos()) & view_.rect();
}

bool ImageView::unchangedUnder(const Cover& cover) const {
  const QRect area = areaOf(cover);
  if (!cover.known || area != cover.area || area.isEmpty()) return false;
  // Filtered at a fractional scale, a pixel on the screen takes from its neighbours too.
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::floor(ratio)) return false;
  const auto width = static_cast<std::size_t>(area.width());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(view_.constScanLine(y)) + area.left();
    const auto under = cover.under.begin() + static_cast<std::ptrdiff_t>((y - area.top()) * width);
    if (!std::equal(row, row + width, under)) return false;
  }
  return true;
}

void ImageView::rememberUnder(Cover& cover, const QRegion& painted) {
  const QRect area = areaOf(cover);
  if (area != cover.area) {
    cover.area = area;
    cover.under.assign(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()), 0);
    cover.known = false;
  }
  if (area.isEmpty() || !painted.boundingRect().intersects(area)) return;
  // The rectangles of a region do not overlap: when their parts in the area add up to the
  // area, every pixel of it was painted.
  std::int64_t covered = 0;
  for (const QRect& p : painted) {
    const QRect r = p & area;
    if (r.isEmpty()) continue;
    covered += std::int64_t{r.width()} * r.height();
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(view_.constScanLine(y));
      const auto at = static_cast<std::ptrdiff_t>((y - area.top()) * area.width() + r.left() - area.left());
      std::copy(row + r.left(), row + r.right() + 1, cover.under.begin() + at);
    }
  }
  if (covered == std::int64_t{area.width()} * area.height()) cover.known = true;
}

bool ImageView::copyStraightIn(QPainter& painter, const QRegion& region) const {
  // Qt paints a widget into its window's backing store, which on every platform is an image
  // of 32-bit pixels; the picture's rows go straight in. Through QPainter the same copy takes
  // several times as long, as Qt copies a region with holes (the labels standing on the
  // picture) row by row. Anything else (another depth, a scale) goes through QPainter.
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  const QImage::Format format = target->format();
  if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32 &&
      format != QImage::Format_ARGB32)
    return false;
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
      transform.dy() != std::floor(transform.dy()))
    return false;
  const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  // The pixels the engine paints, without a detach: the engine took them when it began.
  auto* bits = const_cast<uchar*>(target->constBits());
  const qsizetype stride = target->bytesPerLine();
  for (const QRect& r : region) {
    const QRect to = (r & view_.rect()).translated(offset) & target->rect();
    const QRect from = to.translated(-offset);
    const auto bytes = static_cast<std::size_t>(to.width()) * 4;
    for (int y = 0; y < to.height(); ++y) {
      std::memcpy(bits + (to.top() + y) * stride + to.left() * 4,
                  view_.constScanLine(from.top() + y) + from.left() * 4, bytes);
    }
  }
  return true;
}

void ImageView::paintEvent(QPaintEvent* event) {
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
  const qreal scale = painter.deviceTransform().m11();
  if (scale != std::floor(scale)) {
    // At a fractional scale a pixel-for-pixel copy would draw the one-pixel lines one or two
    // pixels wide by turns; filtered, every line keeps one width.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, view_);
  } else if (!copyStraightIn(painter, event->region())) {
    // Every pixel is opaque, so putting a pixel in place is blending it, and a plain copy.
    // Qt copies a region with holes row by row, and hands 96 rows or more to its thread pool
    // and waits for them, which takes several times as long as the copy: so the region goes
    // in pieces of fewer rows.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int rows = std::max(1, static_cast<int>(PieceDeviceRows / scale));
    for (const QRect& painted : event->region()) {
      const QRect r = painted & view_.rect();
      for (int top = r.top(); top <= r.bottom(); top += rows) {
        const QRect piece(r.left(), top, r.width(), std::min(rows, r.bottom() + 1 - top));
        painter.drawImage(piece, view_, piece);
      }
    }
  }
  for (Cover& cover : covers_) rememberUnder(cover, event->region());
}

SvgView::SvgView(form::TSvg& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent), renderer_(new QSvgRenderer(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SvgView::mirror() {
  ControlView::mirror();
  const std::string& document = static_cast<form::TSvg&>(record_).document();
  if (document == shown_) return;
  shown_ = document;
  // The pages' own documents are painted by the picture; anything else by Qt's renderer.
  if (picture_.load(document)) renderer_->load(QByteArray());
  else renderer_->load(QByteArray::fromStdString(document));
  update();
}

void SvgView::paintEvent(QPaintEvent*) {
  if (shown_.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!picture_.empty() && !picture_.size().isEmpty()) {
    // The picture is painted at its own size onto a painter scaled to the widget, as the
    // renderer would map the document to it; its texts are kept for that scale, so that a
    // window made larger or smaller steps as fast as one at the picture's own size.
    const QSizeF own = picture_.size();
    painter.save();
    painter.scale(width() / own.width(), height() / own.height());
    const bool painted = picture_.paint(painter, QRectF(QPointF(0, 0), own));
    painter.restore();
    if (painted) return;
  }
  // A document the picture does not take, or a painter it cannot paint on: the renderer maps
  // it to the widget.
  if (!picture_.empty() && !renderer_->isValid()) renderer_->load(QByteArray::fromStdString(shown_));
  if (renderer_->isValid()) renderer_->render(&painter, QRectF(rect()));
}

ShapeView::ShapeView(form::TShape& record, QWidget* parent, std::function<void()> afterEvent)
    : ViewOf(record, std::move(afterEvent), parent) {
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
