#pragma once
// The update-history window: a greeting to the user and the list of releases in an editable
// memo, and a close button. It lives hidden from start-up to exit; what the user types into
// the memo stays until the program ends.

#include "platform/Windows.h"
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* owner = nullptr);

  QPushButton* Button1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

  // Closes (hides) the window.
  void Button1Click(QObject* Sender = nullptr);

  // Shows the window beside the main window and brings it to the front: centred the first
  // time, afterwards where it was when last closed. Showing it while it is open only
  // brings it to the front.
  void showModeless();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  platform::ModelessPlacement placement_;
};
