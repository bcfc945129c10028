#pragma once
// The Qt skin: every window record shown as a top-level widget with one widget per control,
// user events forwarded to the records, and after each event only what changed mirrored
// back. It is also the windows' host: modal messages, the clock, the system facts and the
// wait for events during the splash.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/Look.h"
#include "form/Changes.h"
#include "form/Window.h"

class QAction;
class QMenu;
class QMenuBar;
class QMessageBox;
class QTimer;
class QString;

namespace app {

class ControlView;
class Skin;

class WindowView : public QWidget {
 public:
  WindowView(form::TForm& form, Skin& skin);
  ~WindowView() override;
  form::TForm& record() const { return form_; }
  // The widget showing a control of this window.
  QWidget* widgetOf(const form::TControl* control) const;
  // Shows one change of its records.
  void apply(const form::Change& change);
  // Gives a hidden window its native window and paints it once off screen, so that showing
  // it later only maps it and copies what is already laid out, styled and rasterised.
  void prepare();
  // Gives every control the name and description form/Access.h decides for it now; a screen
  // reader is told only of those that changed.
  void refreshAccess();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls(QWidget* client);
  void buildMenu(QMenuBar* bar, form::TMenuItem& item, QMenu* menu);
  void syncWindow();
  // Says the window's latest announcement once, if it has not been said.
  void announce();

  form::TForm& form_;
  Skin& skin_;
  std::vector<ControlView*> controls_;  // owned by their parent widgets
  std::unordered_map<const form::TControl*, ControlView*> viewOf_;
  struct Item {
    QAction* action;
    form::TMenuItem* record;
  };
  std::vector<Item> items_;
  struct Timer {
    QTimer* timer;
    form::TTimer* record;
    std::uint64_t period;
  };
  std::vector<Timer> timers_;
  ModelessPlacement placement_;
  // A notification that no one sees: shown once for each announcement, which a screen reader
  // then says.
  QWidget* announcer_ = nullptr;
  std::uint64_t announced_ = 0;
  std::uint64_t raised_ = 0;
  bool shownBefore_ = false;
  bool prepared_ = false;
};

// A message box is as wide as its text, and a small window manager then cuts the caption in
// its title bar ("エラー <パ…タの欠落>"): the box is kept wide enough for the caption in the
// system's title face, with room for the title bar's icon and buttons.
int captionRoom(const QString& caption);
void widenForCaption(QMessageBox& box);

class Skin : public form::Host {
 public:
  Skin();
  ~Skin() override;

  // Shows every window record as it is now: a view for each new window, only the changed
  // controls mirrored. Called while it runs (showing a sizeable window gives it its size,
  // which its record lays its controls out for, and that event asks for the screen to follow),
  // it does not start over inside itself: the running one shows those changes too, after
  // what it was showing.
  void sync();
  WindowView* viewOf(const form::TForm* form) const;
  // The widget showing a named control of a window.
  template <class W>
  W* find(const form::TForm* form, const char* name) const {
    WindowView* view = viewOf(form);
    return view ? view->findChild<W*>(QString::fromLatin1(name)) : nullptr;
  }

  // When set, messages go here instead of a modal box (benchmarks).
  std::function<int(const form::ShownMessage&)> messageHook;

  int showMessage(const form::ShownMessage& message) override;
  double nowDayCount() override;
  std::int64_t nowSeconds() override;
  std::int64_t monotonicMs() override;
  std::optional<info::MemoryFigures> memoryStatus() override;
  std::optional<int> platformFamily() override;
  std::string systemName() override;
  void processMessages(double until) override;
  void windowDestroyed(const form::TForm& window) override;
  std::optional<std::string> saveFile(const std::string& suggestedName, const std::string& content) override;
  std::optional<std::string> savePicture(const std::string& suggestedName, const std::string& svgDocument, int scale) override;
  std::optional<std::string> saveImage(const std::string& suggestedName, const render::Image& image) override;
  bool copyText(const std::string& text) override;
  // The projection remembered in the user's settings (app/Projection.h); Qt takes a new one
  // only at the next start.
  int projection() override;
  // The language: the user's settings, else the system's locale.
  std::optional<text::Language> chosenLanguage() override;
  void rememberLanguage(text::Language language) override;
  std::string languageTag() override;
  bool setProjection(int percent) override;

  // When set, the file names the user would choose come from here (tests); an empty name
  // is a cancelled dialog.
  std::function<QString(const QString& suggested)> fileChooser;

 private:
  // Asks for a file name and writes `bytes` there whole, or says why it could not.
  std::optional<std::string> writeChosen(const std::string& suggestedName, const QByteArray& bytes);
  QWidget* owner() const;
  std::map<const form::TForm*, std::unique_ptr<WindowView>> views_;
  // One pass of sync().
  void mirrorChanges();
  form::ChangeFeed feed_;  // what changed in the records since the screen last showed them
  bool syncing_ = false;
  bool syncAgain_ = false;  // the records changed while sync() was showing them
};

}  // namespace app
