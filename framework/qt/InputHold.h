// Holding the user's input back while the print path waits for the print
// service on the UI thread. While a hold lives the wait cursor shows, and
// user input goes nowhere but for the user's requests, which are kept for
// the caller to carry out once the wait is over:
// - a window system's request to close a window (refused for now);
// - a quit: a key that triggers the shortcut of a quit item (QuitMenuItem)
//   in the active window, as it would without the hold;
// - a cancel: the platform's cancel key (Escape), in any of the program's
//   windows.
// Every other key, click, input method and drop is dropped. The hold does
// not carry the requests out itself, nor end the wait: the code that waits
// asks whether anything was asked for (Asked) and ends at once. It leaves
// alone a modal window that comes up while it lives (a failure of an
// earlier job, told by a timer): that one takes input as always, with the
// usual cursor, and Qt keeps it from the others.
#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace fw::detail {

class InputHold : public QObject {
 public:
  InputHold();
  ~InputHold() override;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  // Whether the user asked for a quit, a cancel or a window's close: each
  // wins over what the wait was for.
  bool Asked() const { return quit_ || cancel_ || !closes_.empty(); }
  // The windows whose close was asked for, each once, in order.
  const std::vector<QPointer<QWidget>>& Closes() const { return closes_; }
  // Carries out the quit that was asked for, as choosing its item does,
  // once the running handler has returned to the event loop: quitting in
  // the wait's own loop would end every loop at once. False when none was
  // asked for.
  bool QuitLater() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowWaiting(bool waiting);

  QPointer<QWidget> modal_;  // the one up when the hold began: the print dialog, or none
  std::vector<QPointer<QWidget>> closes_;
  QPointer<QAction> quitAction_;
  bool quit_ = false, cancel_ = false;
  bool waiting_ = false;  // the wait cursor is ours
};

// Closes the windows as the window system asked, once the running handler
// has returned to the event loop: none goes away under it.
void CloseLater(const std::vector<QPointer<QWidget>>& windows);

}  // namespace fw::detail
