/*
 * Registers the same ordered fallback faces under the full-width and the ASCII spelling, because
 * Qt looks substitutes up by the requested family name.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QStringList>

namespace platform {

void registerFontSubstitutes() {
  const QStringList substitutes{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                QStringLiteral("Noto Sans CJK JP")};
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), substitutes);
  QFont::insertSubstitutions(QStringLiteral("MS PGothic"), substitutes);
}

}  // namespace platform
