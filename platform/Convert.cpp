/*
 * Passes numbers through the model's parser and formatter, turning a parse without a value into an
 * exception that quotes the text.
 */
#include "platform/Convert.h"

#include "model/NumberText.h"

namespace platform {

long double StrToFloat(const QString& text) {
  const auto value = model::parseNumber(text.toStdString());
  if (!value) throw EConvertError(QStringLiteral("'%1' は浮動小数点数ではありません").arg(text));
  return *value;
}

QString FloatToStr(long double value) {
  return QString::fromStdString(model::formatGeneral(value));
}

}  // namespace platform
