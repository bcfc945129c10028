#include "app/kousin.h"

#include <QHideEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/Controls.h"
#include "platform/Windows.h"

namespace {

// The memo's text at start-up, one entry per line.
QStringList historyLines() {
  // Full-width spaces (U+3000) indent the lines and separate the fields of the history;
  // the history has five ordinary spaces after each version number.
  const QChar fullWidthSpace(0x3000);
  return {
    QStringLiteral("\u3000"),
    QStringLiteral("\u3000\u3000この度は私の”ケルナモ”プログラムをダウンロードしていただき誠に有難う"),
    QStringLiteral("\u3000ございます。"),
    QStringLiteral("\u3000今回のプログラムの課題は「グラフィカルな表現を取り入れること」という事でかなり試行錯誤しました。アルゴリズムより"),
    QStringLiteral("\u3000も動作制御をプログラミングするのに苦労しました。"),
    QString(),
    QStringLiteral("\u3000毎度のことですが、フリーウェアでの提供です。そのため万が一トラブルが生じても一切責任を負いません。"),
    QString(),
    QString(),
    QString(39, fullWidthSpace) + QStringLiteral("ケルナモ開発・教材部"),
    QString(38, fullWidthSpace),
    QString(41, fullWidthSpace) + QStringLiteral("教材班\u3000ケルナモ係"),
    QString(),
    QString(),
    QStringLiteral("\u3000"),
    QString(),
    QStringLiteral("\u3000・更新履歴\u3000"),
    QStringLiteral("\u3000\u3000\u3000２００１．\u3000７．２３\u3000\u3000Ver.1.0     初公開。"),
    QStringLiteral("\u3000\u3000\u3000２００１．\u3000７．２１\u3000\u3000Ver.0.7     描画する際のバグを修正。乱数ルーチンの改良。"),
    QStringLiteral("\u3000\u3000\u3000２００１．\u3000７．\u3000３\u3000\u3000Ver.0.4     ショットキーダイオードの解析部分完成。"),
    QStringLiteral("\u3000\u3000\u3000２００１．\u3000６．２７\u3000\u3000Ver.0.3     ｐｎ 接合の解析部分完成。")
  };
}

}  // namespace

TForm2::TForm2(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("更新履歴"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(platform::ProgramFont());
  // The window is sizeable; its outer size of 642 x 369 is a client area of 634 x 342 inside
  // a classic frame (4-pixel borders, 19-pixel caption), and the window manager adds its own
  // frame to this. The close button's bottom edge, at 337, lies inside it.
  resize(634, 342);

  // No layout: neither control follows the window when it is resized.
  Button1 = new platform::TButton(QStringLiteral("閉じる"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(528, 312, 75, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 8, 617, 297);
  Memo1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Memo1->setLineWidth(2);
  Memo1->setReadOnly(false);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(historyLines().join(QLatin1Char('\n')));
  // Tab moves on to the close button rather than typing a tab into the greeting.
  Memo1->setTabChangesFocus(true);

  setTabOrder(Button1, Memo1);
}

void TForm2::Button1Click(QObject* /*Sender*/) { close(); }

void TForm2::showModeless() { placement_.show(this); }

void TForm2::hideEvent(QHideEvent* event) {
  placement_.hidden(this, event);
  QWidget::hideEvent(event);
}
