#include "app/Version.h"

#include <QFont>
#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "app/Splash.h"
#include "platform/Windows.h"

namespace {

// A label at its place in the layout, never narrower than its own text, so that the
// substitute font cannot clip a caption drawn with wider glyphs than the original.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height, const QFont& font) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setGeometry(left, top, width, height);
  const QSize natural = label->sizeHint();
  label->resize(std::max(width, natural.width()), std::max(height, natural.height()));
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setModal(false);
  setSizeGripEnabled(false);
  setFont(platform::ProgramFont());
  setFixedSize(343, 202);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(0, 0, 105, 192);

  // The tall picture squeezed into the narrow panel, proportions not kept.
  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(2, 2, 95, 183);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(SplashPicture());

  const QFont plain = platform::ProgramFont();
  const QFont title = platform::ProgramFont(13, true);
  Label1 = makeLabel(this, "Label1", QString(), 112, 16, 4, 12, plain);
  // The title on two lines that end at about the same right edge.
  Label2 = makeLabel(this, "Label2", QStringLiteral("ダイオード空乏層・接合容量解析"), 112, 16,
                     215, 13, title);
  Label3 = makeLabel(this, "Label3", QStringLiteral("“ケルナモ”"), 240, 32, 95, 13, title);
  Label4 = makeLabel(this, "Label4", QStringLiteral("Version 1.0"), 216, 56, 84, 15,
                     platform::ProgramFont(15, true));
  Label5 = makeLabel(this, "Label5", QStringLiteral("Copyright(C) 2001.7"), 120, 88, 115, 12,
                     plain);
  Label6 = makeLabel(this, "Label6", QStringLiteral("ケルナモ開発チーム\u3000教材部"), 120, 112, 216,
                     12, plain);
  Label7 = makeLabel(this, "Label7", QStringLiteral("教材班\u3000ケルナモ係"), 176, 136, 156, 12, plain);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(175, 164, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(OKButton); });
}

void TAboutBox::OKButtonClick(QObject* /*Sender*/) { done(QDialog::Accepted); }

void TAboutBox::showModeless() { placement_.show(this); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // Only the OK button (Enter) or the close button end this box; Escape is not a way out.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
  placement_.hidden(this, event);
  QDialog::hideEvent(event);
}
