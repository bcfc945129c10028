#pragma once
// Modal message boxes owned by a window, and the boundary where an event enters a
// handler: nothing a handler throws may cross Qt's event loop.
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace platform {

inline constexpr int IDOK = 1;

enum class MessageKind { Warning, Exception };

struct ShownMessage {
  MessageKind kind;
  QString caption;
  QString text;
};

// Warning icon, one OK button. Returns IDOK once the user has closed it.
int MessageBoxWarning(QWidget* owner, const QString& text, const QString& caption);

// The default display of an error that stopped a handler.
void ShowException(QWidget* owner, const QString& message);

// When set, messages go to the hook instead of a modal box (randomized and bulk tests).
using MessageHook = std::function<int(const ShownMessage&)>;
void setMessageHook(MessageHook hook);

// Runs a handler; a conversion error or any other exception is shown and swallowed so the
// program goes on.
void runGuarded(QWidget* owner, const std::function<void()>& handler);

}  // namespace platform
