#include "app/Splash.h"

#include "platform/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

QPixmap SplashPicture() {
  // The resources are linked from a static library, where nothing else would pull in
  // their registration.
  static const bool registered = [] {
    Q_INIT_RESOURCE(resources);
    return true;
  }();
  (void)registered;
  return QPixmap(QStringLiteral(":/splash.bmp"));
}

TSplashForm::TSplashForm(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashForm"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(platform::ProgramFont());
  setFixedSize(320, 360);
  setAutoFillBackground(true);

  // One pixel wider and taller than the window, so that only its left and top edges show.
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setGeometry(0, 0, 321, 361);

  // Unscaled at the top-left corner: the panel shows in the strips right of and below it.
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 8, 305, 353);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setScaledContents(false);
  Image1->setPixmap(SplashPicture());

  platform::CentreOnScreen(this);
}
