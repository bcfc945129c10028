#include "platform/Dialogs.h"

#include <QApplication>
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
  box.exec();
  return IDOK;
}

void ShowException(QWidget* owner, const QString& message) {
  const QString caption = QApplication::applicationDisplayName();
  if (hook()) {
    hook()({MessageKind::Exception, caption, message});
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, owner);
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
