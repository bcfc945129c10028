#include "platform/Dialogs.h"

#include <QMessageBox>

#include "platform/Convert.h"

namespace platform {

namespace {
MessageHook& hook() {
  static MessageHook instance;
  return instance;
}
}  // namespace

void setMessageHook(MessageHook h) { hook() = std::move(h); }

int MessageBoxWarning(QWidget* owner, const QString& text, const QString& caption) {
  if (hook()) return hook()({MessageKind::Warning, caption, text});
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return IDOK;
}

void ShowException(QWidget* owner, const QString& message) {
  // The program's name, set here rather than as the application's display name, which the
  // X11 platform would append to every window title, the warnings' exact captions included.
  const QString caption = QStringLiteral("ケルナモ");
  if (hook()) {
    hook()({MessageKind::Exception, caption, message});
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, owner);
  // The message quotes what the student typed: show it as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void runGuarded(QWidget* owner, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EConvertError& e) {
    ShowException(owner, e.message());
  } catch (const std::exception& e) {
    ShowException(owner, QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace platform
