#pragma once
// What every process that shows the windows sets up once, before any window is built: the
// program's Japanese face for every text (menus and Qt's own dialogs included) and Qt's
// own texts in Japanese.
class QApplication;

namespace platform {

void prepareApplication(QApplication& app);

}  // namespace platform
