// Qt's own ExcludeUserInputEvents would not do for the hold: it holds a
// window system's close request back as input and delivers it later, when
// the print dialog that has come up meanwhile blocks the window, and so
// the request would be lost. The hold filters every event of the
// application instead.
#include "framework/qt/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QTimer>
#include <algorithm>

#include "framework/Peers.h"
#include "framework/qt/Peers.h"

namespace fw::detail {

InputHold::InputHold() : modal_(QApplication::activeModalWidget()) {
  ShowWaiting(true);
  QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
  QCoreApplication::instance()->removeEventFilter(this);
  ShowWaiting(false);
}

void InputHold::ShowWaiting(bool waiting) {
  if (waiting == waiting_) return;
  waiting_ = waiting;
  if (waiting) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

bool InputHold::eventFilter(QObject* watched, QEvent* e) {
  QWidget* modal = QApplication::activeModalWidget();
  const bool held = !modal || modal == modal_;
  ShowWaiting(held);
  if (!held) return false;
  switch (e->type()) {
    case QEvent::Close: {
      auto* window = qobject_cast<QWidget*>(watched);
      if (!window || !window->isWindow() || !e->spontaneous()) return false;
      if (std::find(closes_.begin(), closes_.end(), window) == closes_.end()) closes_.emplace_back(window);
      e->ignore();  // the window stays, for now
      return true;
    }
    case QEvent::ShortcutOverride:
      // Qt looks the key up among the shortcuts as it would without the
      // hold; what it finds comes as a Shortcut event.
      return false;
    case QEvent::Shortcut:
      if (!static_cast<QShortcutEvent*>(e)->isAmbiguous() && QuitsByItself(watched)) {
        quit_ = true;
        quitAction_ = qobject_cast<QAction*>(watched);
      }
      return true;  // no shortcut acts now
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cancel)) cancel_ = true;
      return true;
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return true;
    default: return e->isInputEvent();
  }
}

bool InputHold::QuitLater() const {
  if (!quit_) return false;
  QTimer::singleShot(0, QCoreApplication::instance(), [action = quitAction_] {
    if (action) action->trigger();
  });
  return true;
}

void CloseLater(const std::vector<QPointer<QWidget>>& windows) {
  QTimer::singleShot(0, QCoreApplication::instance(), [windows] {
    for (const QPointer<QWidget>& window : windows) {
      auto* widget = dynamic_cast<WindowWidget*>(window.data());
      if (!widget) {
        if (window) window->close();
        continue;
      }
      if (auto owner = widget->Owner()) WindowCloseRequested(*owner);
    }
  });
}

}  // namespace fw::detail
