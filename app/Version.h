#pragma once
// The About box: the picture, the program's title, version and makers, and an OK button.
// It lives hidden from start-up to exit and is only ever shown modelessly.
#include <QDialog>

#include "platform/Windows.h"

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* owner = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
  QPushButton* OKButton = nullptr;

  // Closes the box with the result OK.
  void OKButtonClick(QObject* Sender = nullptr);

  // Shows the box beside the main window and brings it to the front: centred the first
  // time, afterwards where it was when last closed. Showing it while it is open only
  // brings it to the front.
  void showModeless();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  platform::ModelessPlacement placement_;
};
