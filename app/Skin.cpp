#include "app/Skin.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>

#include "app/Look.h"
#include "app/Projection.h"
#include "app/SystemFacts.h"
#include "app/Widgets.h"
#include "form/Access.h"

namespace app {

namespace {

// The announcer: no pixels, no clicks, no focus; to a screen reader a notification.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
  }
};

// Qt gives a plain widget the role of a client area, which a screen reader skips as
// scaffolding: the pictures, frames and the announcer get the roles that say what they are.
QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (dynamic_cast<Announcer*>(widget)) return new QAccessibleWidget(widget, QAccessible::Notification);
  if (auto* view = dynamic_cast<ControlView*>(widget)) {
    switch (view->record().kind()) {
      case form::ControlKind::Image:
      case form::ControlKind::Svg: return new QAccessibleWidget(widget, QAccessible::Graphic);
      case form::ControlKind::Shape:
      case form::ControlKind::Panel: return new QAccessibleWidget(widget, QAccessible::Pane);
      default: break;
    }
  }
  return nullptr;
}

}  // namespace

WindowView::WindowView(form::TForm& form, Skin& skin) : QWidget(nullptr), form_(form), skin_(skin) {
  setObjectName(fromUtf8(form.Name()));
  setWindowTitle(fromUtf8(form.Caption()));
  setFont(ProgramFont());
  QWidget* client = this;
  const form::WindowKind kind = form.kind();
  if (kind == form::WindowKind::Main) {
    // The menu bar above a client area of fixed size; the frame cannot be dragged to
    // another size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    layout->addWidget(bar);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(form.ClientWidth(), form.ClientHeight());
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu(bar, form.menu(), nullptr);
  } else if (kind == form::WindowKind::Dialog) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(form.ClientWidth(), form.ClientHeight());
  } else if (kind == form::WindowKind::Splash) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(form.ClientWidth(), form.ClientHeight());
    setAutoFillBackground(true);
  } else {
    // Sizeable; the record lays its controls out for the size it is given (resizeEvent), no
    // smaller than it allows.
    setMinimumSize(form.MinClientWidth(), form.MinClientHeight());
    resize(form.ClientWidth(), form.ClientHeight());
  }
  // Closing the main window ends the program even while the others are open.
  setAttribute(Qt::WA_QuitOnClose, kind == form::WindowKind::Main);
  buildControls(client);
  announcer_ = new Announcer(client);
  refreshAccess();

  for (const auto& timer : form.timers()) {
    auto* qt = new QTimer(this);
    qt->setObjectName(fromUtf8(timer->Name()));
    qt->setInterval(timer->Interval());
    qt->setTimerType(Qt::PreciseTimer);  // the blink rhythm and the 12 s limit are exact
    form::TTimer* record = timer.get();
    connect(qt, &QTimer::timeout, this, [this, record] {
      record->tick();
      skin_.sync();
    });
    timers_.push_back({qt, record, 0});
  }
}

WindowView::~WindowView() = default;

void WindowView::buildControls(QWidget* client) {
  const auto afterEvent = [this] { skin_.sync(); };
  for (const auto& control : form_.controls()) {
    QWidget* parent = control->Parent() ? widgetOf(control->Parent()) : client;
    ControlView* view = nullptr;
    switch (control->kind()) {
      case form::ControlKind::Label:
        view = new LabelView(static_cast<form::TLabel&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Edit:
        view = new EditView(static_cast<form::TEdit&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Button:
        view = new ButtonView(static_cast<form::TButton&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::GroupBox:
        view = new GroupBoxView(static_cast<form::TGroupBox&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Panel:
        view = new PanelView(static_cast<form::TPanel&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Memo: {
        auto& memo = static_cast<form::TMemo&>(*control);
        if (memo.readOnly) {
          view = new MemoView(memo, parent, afterEvent);
        } else {
          view = new EditableMemoView(memo, parent, afterEvent);
        }
        break;
      }
      case form::ControlKind::ListBox:
        view = new ListBoxView(static_cast<form::TListBox&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Image:
        view = new ImageView(static_cast<form::TImage&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Shape:
        view = new ShapeView(static_cast<form::TShape&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::Svg:
        view = new SvgView(static_cast<form::TSvg&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::CheckBox:
        view = new CheckBoxView(static_cast<form::TCheckBox&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::TrackBar:
        view = new TrackBarView(static_cast<form::TTrackBar&>(*control), parent, afterEvent);
        break;
      case form::ControlKind::ComboBox:
        view = new ComboBoxView(static_cast<form::TComboBox&>(*control), parent, afterEvent);
        break;
    }
    controls_.push_back(view);
    viewOf_.emplace(control.get(), view);
  }
  for (std::size_t i = 1; i < form_.tabOrder.size(); ++i)
    QWidget::setTabOrder(widgetOf(form_.tabOrder[i - 1]), widgetOf(form_.tabOrder[i]));
}

void WindowView::buildMenu(QMenuBar* bar, form::TMenuItem& item, QMenu* menu) {
  QActionGroup* radios = nullptr;  // the radio items next to each other, one of them marked
  for (const auto& child : item.items()) {
    QAction* action = nullptr;
    if (child->mark != form::MenuMark::Radio) radios = nullptr;
    if (child->isSeparator()) {
      action = menu->addSeparator();
    } else if (!child->items().empty()) {
      QMenu* sub = menu ? menu->addMenu(fromUtf8(child->Caption())) : bar->addMenu(fromUtf8(child->Caption()));
      sub->setObjectName(fromUtf8(child->Name()));
      action = sub->menuAction();
      buildMenu(bar, *child, sub);
    } else {
      action = menu->addAction(fromUtf8(child->Caption()));
      form::TMenuItem* record = child.get();
      if (record->mark == form::MenuMark::Radio) {
        if (!radios) radios = new QActionGroup(menu);
        radios->addAction(action);
        action->setCheckable(true);
        action->setChecked(record->isChecked());
      }
      connect(action, &QAction::triggered, this, [this, record, action] {
        record->trigger();
        skin_.sync();
        // Qt marks a chosen radio item itself; the record has the last word.
        if (action->isCheckable()) action->setChecked(record->isChecked());
      });
    }
    action->setObjectName(fromUtf8(child->Name()));
    items_.push_back({action, child.get()});
  }
}

QWidget* WindowView::widgetOf(const form::TControl* control) const {
  for (ControlView* view : controls_)
    if (&view->record() == control) return view->widget();
  return nullptr;
}

void WindowView::apply(const form::Change& change) {
  switch (change.kind) {
    case form::Change::Kind::Control:
      if (auto found = viewOf_.find(change.control); found != viewOf_.end()) found->second->refresh();
      break;
    case form::Change::Kind::Picture:
      if (auto found = viewOf_.find(change.control); found != viewOf_.end()) found->second->showPicture(change.damage);
      break;
    case form::Change::Kind::MenuItem:
      for (Item& item : items_) {
        if (item.record != change.item) continue;
        item.action->setEnabled(item.record->isEnabled());
        if (!item.record->isSeparator()) item.action->setText(fromUtf8(item.record->Caption()));
        if (item.action->isCheckable()) item.action->setChecked(item.record->isChecked());
      }
      break;
    case form::Change::Kind::Timer:
      for (Timer& t : timers_) {
        if (t.record != change.timer) continue;
        if (!t.record->Enabled()) {
          t.timer->stop();
        } else if (t.record->period() != t.period) {
          // A new period; enabling a running timer starts none, so it runs on.
          t.timer->start();
          t.period = t.record->period();
        }
      }
      break;
    case form::Change::Kind::Window:
      syncWindow();
      break;
  }
}

void WindowView::refreshAccess() {
  for (ControlView* view : controls_) {
    const form::AccessInfo info = form::accessOf(form_, view->record());
    QWidget* w = view->widget();
    const QString name = fromUtf8(info.name), description = fromUtf8(info.description);
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
  }
}

void WindowView::announce() {
  const form::TForm::Announcement& said = form_.announcement();
  if (said.serial == announced_) return;
  announced_ = said.serial;
  // A screen reader says a notification as it comes to be shown: hidden first, so that a
  // second report while the first is still up is said too. The notice's own blinking is
  // only shown and hidden, which a reader does not say.
  announcer_->hide();
  announcer_->setAccessibleName(fromUtf8(said.text));
  announcer_->show();
}

void WindowView::syncWindow() {
  setWindowTitle(fromUtf8(form_.Caption()));
  announce();
  if (!form_.isVisible()) {
    if (isVisible()) close();
    return;
  }
  if (isVisible() && form_.raiseCount() == raised_) return;
  raised_ = form_.raiseCount();
  if (form_.kind() == form::WindowKind::Dialog || form_.kind() == form::WindowKind::Tool) {
    placement_.show(this);
    return;
  }
  if (!shownBefore_) CentreOnScreen(this);
  shownBefore_ = true;
  show();
  raise();
}

void WindowView::prepare() {
  if (prepared_ || isVisible()) return;
  prepared_ = true;
  winId();
  QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
  render(&scratch);
}

void WindowView::closeEvent(QCloseEvent* event) {
  // Closed from its frame: the record closes as if its own button had done it.
  if (form_.isVisible()) {
    form_.Close();
    skin_.sync();
  }
  placement_.closed(this);
  event->accept();
}

void WindowView::keyPressEvent(QKeyEvent* event) {
  // The window's own keys; the record decides what they do.
  std::optional<form::WindowKey> key;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) key = form::WindowKey::Enter;
  if (event->key() == Qt::Key_Escape) key = form::WindowKey::Escape;
  const form::TControl* focus = nullptr;
  for (ControlView* view : controls_)
    if (view->widget() && view->widget() == QApplication::focusWidget()) focus = &view->record();
  if (key && form_.pressKey(*key, focus)) {
    skin_.sync();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void WindowView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a sizeable window can be given another size; the others' sizes are fixed.
  if (form_.kind() != form::WindowKind::Tool) return;
  const QSize before(form_.ClientWidth(), form_.ClientHeight());
  form_.resized(event->size().width(), event->size().height());
  if (QSize(form_.ClientWidth(), form_.ClientHeight()) != before) skin_.sync();
}

Skin::Skin() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleFor);
    return true;
  }();
  (void)installed;
}

Skin::~Skin() = default;

void Skin::sync() {
  if (syncing_) {
    syncAgain_ = true;
    return;
  }
  syncing_ = true;
  struct Done {
    bool& syncing;
    ~Done() { syncing = false; }
  } done{syncing_};
  do {
    syncAgain_ = false;
    mirrorChanges();
  } while (syncAgain_);
}

void Skin::mirrorChanges() {
  showQtInLanguage(text::language());
  for (form::TForm* form : form::TForm::all())
    if (!views_.contains(form)) views_.emplace(form, std::make_unique<WindowView>(*form, *this));
  std::vector<WindowView*> changed;
  for (const form::Change& change : feed_.take()) {
    WindowView* view = viewOf(change.window);
    if (!view) continue;
    view->apply(change);
    // A name is made of the labels around a control and of its own state: any change of a
    // window's controls may rename any of them.
    if (change.kind == form::Change::Kind::Control && (changed.empty() || changed.back() != view))
      changed.push_back(view);
  }
  for (WindowView* view : changed) view->refreshAccess();
}

WindowView* Skin::viewOf(const form::TForm* form) const {
  const auto found = views_.find(form);
  return found == views_.end() ? nullptr : found->second.get();
}

void Skin::windowDestroyed(const form::TForm& window) { views_.erase(&window); }

QWidget* Skin::owner() const {
  for (const auto& [form, view] : views_)
    if (form->kind() == form::WindowKind::Main) return view.get();
  return nullptr;
}

int captionRoom(const QString& caption) {
  QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  title.setBold(true);
  // Beside the caption, a title bar takes an icon, three buttons and its margins.
  constexpr int TitleBarRoom = 120;
  return QFontMetrics(title).horizontalAdvance(caption) + TitleBarRoom;
}

void widenForCaption(QMessageBox& box) {
  // A row of that width in the box's grid is the way to widen a message box.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(captionRoom(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int Skin::showMessage(const form::ShownMessage& message) {
  // The window behind the box shows the state the handler has reached.
  sync();
  if (messageHook) return messageHook(message);
  const QMessageBox::Icon icon = message.kind == form::MessageKind::Warning       ? QMessageBox::Warning
                                 : message.kind == form::MessageKind::Information ? QMessageBox::Information
                                                                                  : QMessageBox::Critical;
  QMessageBox box(icon, fromUtf8(message.caption),
                  fromUtf8(message.text), QMessageBox::Ok, owner());
  // The texts quote what the student typed: show them as typed, never as markup, and in a
  // face where a full-width character does not pass for its ASCII twin.
  box.setTextFormat(Qt::PlainText);
  if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) text->setFont(MessageFont());
  widenForCaption(box);
  box.exec();
  return form::IDOK;
}

double Skin::nowDayCount() {
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / 86400000.0;
}

std::int64_t Skin::nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

std::int64_t Skin::monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::optional<info::MemoryFigures> Skin::memoryStatus() { return queryMemoryStatus(); }

std::optional<int> Skin::platformFamily() { return queryPlatformFamily(); }

std::string Skin::systemName() { return querySystemName(); }

std::optional<std::string> Skin::writeChosen(const std::string& suggestedName, const QByteArray& bytes) {
  const QString suggested = fromUtf8(suggestedName);
  // Qt's dialog asks before it lets a file be written over.
  const QString path = fileChooser ? fileChooser(suggested)
                                   : QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                                                  fromUtf8(std::string(text::tr("名前を付けて保存"))), suggested);
  if (path.isEmpty()) return std::nullopt;
  // Written to a temporary file and moved into place only when whole: a failed write leaves
  // whatever was there before. A file under the device's buffer size reaches the disk only
  // when the buffer is flushed, and QSaveFile::commit() (Qt 6.4) renames the file into place
  // even when that flush fails (a full disk): the flush is made and checked here, and a
  // failed one cancels the rename.
  QSaveFile file(path);
  errno = 0;
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
  const int refusal = errno;
  QString reason = file.errorString();
  // Qt gives no reason when part of the file went out before the rest was refused (the disk
  // filled, or the file reached the size limit, in the middle of the write): the system's is
  // said then, not "unknown error".
  if (!written && (refusal == ENOSPC || refusal == EFBIG) &&
      reason == QCoreApplication::translate("QIODevice", "Unknown error"))
    reason = qt_error_string(refusal);
  if (written) {
    if (file.commit()) return QFileInfo(path).fileName().toStdString();
    reason = file.errorString();
  } else if (file.isOpen()) {
    file.cancelWriting();
    file.commit();  // removes the temporary file; the old one is not touched
  }
  showMessage({form::MessageKind::Warning, std::string(text::tr(" エラー <保存できません>")),
               text::format("ファイルに書き込めませんでした。\n\n{0}\n{1}", {path.toStdString(), reason.toStdString()})});
  return std::nullopt;
}

std::optional<std::string> Skin::saveFile(const std::string& suggestedName, const std::string& content) {
  return writeChosen(suggestedName, QByteArray::fromStdString(content));
}

std::optional<std::string> Skin::savePicture(const std::string& suggestedName, const std::string& svgDocument, int scale) {
  QSvgRenderer renderer(QByteArray::fromStdString(svgDocument));
  // Drawn anew at the size asked for, not enlarged from the picture on screen: the lines and
  // texts of a twice-as-large picture are as sharp as the small one's.
  QImage image(renderer.defaultSize() * std::max(scale, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return writeChosen(suggestedName, png);
}

std::optional<std::string> Skin::saveImage(const std::string& suggestedName, const render::Image& image) {
  const QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                       QImage::Format_RGB32);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return writeChosen(suggestedName, png);
}

bool Skin::copyText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(fromUtf8(text));
  // A platform without a clipboard takes the text without a word: read it back.
  return clipboard->text() == fromUtf8(text);
}

int Skin::projection() { return storedProjection(); }

std::optional<text::Language> Skin::chosenLanguage() { return storedLanguage(); }

void Skin::rememberLanguage(text::Language language) { storeLanguage(language); }

// The language of messages the user's environment asks for, as the C library reads it.
std::string Skin::languageTag() { return QLocale::system().name().toStdString(); }

bool Skin::setProjection(int percent) {
  storeProjection(percent);
  return false;
}

void Skin::processMessages(double until) {
  sync();
  // The splash's two seconds are time to spare: the windows waiting behind it get ready
  // to appear at once.
  for (auto& [form, view] : views_) view->prepare();
  // Sleep in the event loop until a message arrives or the time is up, so that the splash
  // keeps painting without spinning a core; a precise timer wakes it on time.
  // Never longer than the splash's two seconds: the calendar clock may be set back between
  // the caller's reading and this one.
  const double remaining = std::min((until - nowDayCount()) * 86400000.0, 2000.0);
  const int ms = std::max(1, static_cast<int>(std::ceil(remaining)));
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace app
