// Qt's own ExcludeUserInputEvents would not do for the hold: it holds a
// window system's close request back as input and delivers it later, when
// the print dialog that has come up meanwhile blocks the window, and so
// the request would be lost. The hold filters every event of the
// application instead.
#include "framework/qt/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "framework/Peers.h"
#include "framework/qt/Peers.h"

namespace fw::detail {

InputHold::InputHold() : modal_(QApplication::activeModalWidget()) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() { QCoreApplication::instance()->removeEventFilter(this); }

bool InputHold::eventFilter(QObject* watched, QEvent* e) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != modal_) return false;
  switch (e->type()) {
    case QEvent::Close: {
      auto* window = qobject_cast<QWidget*>(watched);
      if (!window || !window->isWindow() || !e->spontaneous()) return false;
      if (std::find(closes_.begin(), closes_.end(), window) == closes_.end()) closes_.emplace_back(window);
      e->ignore();  // the window stays, for now
      return true;
    }
    case QEvent::ShortcutOverride:
      e->accept();  // no shortcut is tried; the key itself goes nowhere
      return true;
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return true;
    default: return e->isInputEvent();
  }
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
