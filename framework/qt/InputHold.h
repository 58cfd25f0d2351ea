// Holding the user's input back while the print path waits for the print
// service on the UI thread. While a hold lives, user input goes nowhere,
// and a window system's request to close a window is refused and kept for
// the caller to carry out once the wait is over. It does not carry the
// requests out itself, and it leaves alone a modal window that comes up
// while it lives (a failure of an earlier job, told by a timer): that one
// takes input as always, and Qt keeps it from the others.
#pragma once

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

  // The windows whose close was asked for, each once, in order.
  const std::vector<QPointer<QWidget>>& Closes() const { return closes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QPointer<QWidget> modal_;  // the one up when the hold began: the print dialog, or none
  std::vector<QPointer<QWidget>> closes_;
};

// Closes the windows as the window system asked, once the running handler
// has returned to the event loop: none goes away under it.
void CloseLater(const std::vector<QPointer<QWidget>>& windows);

}  // namespace fw::detail
