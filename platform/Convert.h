#pragma once
// Number <-> text for the edits, with the old library's conversion error: a text that is
// not a number throws, the handler stops at that edit, and the event boundary shows it.
#include <QString>
#include <stdexcept>

namespace platform {

class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Throws EConvertError with "'<text>' は浮動小数点数ではありません".
long double StrToFloat(const QString& text);

// General format, 15 significant digits.
QString FloatToStr(long double value);

}  // namespace platform
