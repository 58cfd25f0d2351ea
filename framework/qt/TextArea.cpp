// Text areas on Qt: a QTextEdit whose text meets the model's rules
// (framework/Controls.cpp) on every change, whatever brought it, with its
// selection and bold style counted as the program counts its text. Text is
// never dragged into or out of an area.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "framework/qt/Convert.h"
#include "framework/qt/Peers.h"

namespace fw::detail {
namespace {

// The program counts characters in its own text, where a line break is CR LF
// (two characters) and a character outside the Basic Multilingual Plane is
// one; the document counts a break as one position and such a character as
// two. These two translate between the counts.

// The document position of the program's character index `index`; an index
// inside a CR LF or past the end goes to the break or the end.
int PositionOf(const QString& plain, std::int64_t index) {
  std::int64_t counted = 0;
  int pos = 0;
  while (pos < plain.size() && counted < index) {
    const QChar c = plain.at(pos);
    const std::int64_t chars = c == QChar('\n') ? 2 : 1;
    const int units = c.isHighSurrogate() && pos + 1 < plain.size() ? 2 : 1;
    if (counted + chars > index) break;  // inside a CR LF
    counted += chars;
    pos += units;
  }
  return pos;
}

// The program's character index of document position `pos`.
std::int64_t IndexOf(const QString& plain, int pos) {
  std::int64_t counted = 0;
  for (int i = 0; i < pos && i < plain.size(); ++i) {
    const QChar c = plain.at(i);
    if (c.isLowSurrogate()) continue;
    counted += c == QChar('\n') ? 2 : 1;
  }
  return counted;
}

// Whether the editor puts the key's text in. The Tab and Backtab keys move
// the focus instead, before the editor sees them, in an area that takes no
// tabs and with neither Ctrl nor Alt held (QWidget::event). Past that it
// mirrors QInputControl::isAcceptableInput, Qt's own rule for the keys a
// QTextEdit types: a format character even with Ctrl; nothing for Ctrl or
// Ctrl+Shift (shortcuts); then a printable or private-use character, a
// character beyond the Basic Multilingual Plane, or a tab. Should it judge
// a key wrongly, the guard below still takes back any text that breaks the
// rules.
bool EditorTypes(const QKeyEvent& e, const TextArea& area) {
  const QString typed = e.text();
  if (typed.isEmpty()) return false;
  const bool tabKey = e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab;
  if (tabKey && !area.AllowTabs() && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QChar first = typed.at(0);
  if (first.category() == QChar::Other_Format) return true;
  if (e.modifiers() == Qt::ControlModifier || e.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && typed.size() > 1 && typed.at(1).isLowSurrogate()) || first == QChar('\t');
}

// A text area's editor: its KeyDown handler sees every key first, and its
// limit and mask hold on every change of its text. It decides none of that
// itself; it asks the model.
//
// The limit and the mask are kept twice. Keys, pastes and input-method
// commits are checked before they reach the document: a key after its
// KeyDown handler has had it (a key the handler refuses is gone before
// any limit is asked), a paste cut to what fits, a commit refused whole.
// Nothing refused there reaches the document or its undo history. Then
// every change of the document, whatever made it (those, an accessibility
// client's edits, undo and redo, a key the check above misjudged), passes
// the guard: a change whose text breaks the limit or the mask is taken back
// at once, the selection put back as it was, and the undo history left as
// if the change had never been. The text the program sets (Value) is kept
// as it is; a read-only area keeps whatever it is given.
//
// It neither starts a drag nor takes a drop. A drop could only be read like
// a paste, yet the source of a move would still remove its whole selection:
// digits lost. And the drag's own loop takes the button's release, so the
// editor, still holding the press, goes on feeding itself moves from its
// scroll timer and starts one drag after another until a later click on it.
class TextAreaWidget : public QTextEdit {
 public:
  TextAreaWidget(std::weak_ptr<Control> owner, QWidget* parent) : QTextEdit(parent), owner_(std::move(owner)) {
    document()->setDocumentMargin(1);
    // Qt then sends the area no drag at all.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    connect(this, &QTextEdit::textChanged, this, [this] { TextChanged(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { NoteSelection(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { NoteSelection(); });
  }

  // The program's own text: kept as it is, whatever the limit and the mask
  // say, plain, with the caret at its end and a new undo history.
  void SetOwnText(const QString& text) {
    {
      const QScopedValueRollback<bool> own(settling_, true);
      setCurrentCharFormat(QTextCharFormat());
      setPlainText(text);
      moveCursor(QTextCursor::End);
    }
    Keep(toPlainText());
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(e))) return true;
    return QTextEdit::event(e);
  }

  // A drag starts only from a press on the selection: the press drops the
  // selection first, and then places the caret or starts a new selection
  // as a press elsewhere does. Shift with the press extends it, as before.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && e->modifiers() != Qt::ShiftModifier && textCursor().hasSelection()) {
      QTextCursor cursor = textCursor();
      cursor.clearSelection();
      setTextCursor(cursor);
    }
    QTextEdit::mousePressEvent(e);
  }

  bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }

  void insertFromMimeData(const QMimeData* source) override {
    auto area = Area();
    if (!area || !source->hasText()) return;
    const String kept = TextAreaInsertion(*area, ToStdString(source->text()), Edit());
    if (!kept.empty()) textCursor().insertText(ToQString(kept));
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    auto area = Area();
    if (area && !e->commitString().isEmpty() && !area->Accepts(Edit().With(ToStdString(e->commitString())))) {
      QInputMethodEvent refused(e->preeditString(), e->attributes());
      return QTextEdit::inputMethodEvent(&refused);
    }
    QTextEdit::inputMethodEvent(e);
  }

 private:
  Ref<TextArea> Area() const {
    auto owner = owner_.lock();
    return owner ? Cast<TextArea>(Ref<Control>(owner)) : Ref<TextArea>();
  }

  // The text around the selection.
  TextEdit Edit() const {
    const QString text = toPlainText();
    const QTextCursor c = textCursor();
    const auto start = c.selectionStart(), end = c.selectionEnd();
    return {ToStdString(text.left(start)), ToStdString(text.mid(start, end - start)), ToStdString(text.mid(end))};
  }

  // Returns true when the key was dealt with here.
  bool HandleKey(QKeyEvent* e) {
    auto area = Area();
    const auto key = KeyText(e);
    if (!area || !key) return false;
    const QString typed = e->text();
    switch (TextAreaKeyDown(*area, *key, ToStdString(typed), EditorTypes(*e, *area), [this] { return Edit(); })) {
      case KeyResult::kTaken: return true;
      case KeyResult::kEditor: return false;
      case KeyResult::kWindow: e->ignore(); return false;
    }
    return false;
  }

  // The guard. The text is counted as the key rule counts it (Edit), so
  // that the two never disagree.
  void TextChanged() {
    if (settling_) return;
    const QString text = toPlainText();
    auto area = Area();
    if (text == kept_ || !area || area->ReadOnly() || area->Accepts(ToStdString(text))) return Keep(text);
    TakeBack();
  }

  void Keep(const QString& text) {
    kept_ = text;
    keptUndoSteps_ = document()->availableUndoSteps();
    NoteSelection();
  }

  // The selection of the kept text; none is noted while the document holds
  // a change that the guard has not seen yet.
  void NoteSelection() {
    if (settling_ || toPlainText() != kept_) return;
    keptAnchor_ = textCursor().anchor();
    keptPosition_ = textCursor().position();
  }

  // Puts the kept text back. A change that came by undo is redone, and the
  // steps below it, which lead to text the rules now refuse, are dropped;
  // any other change is the top step of the history, which is undone and
  // dropped from the redo stack. Where that step also held typing from
  // before the change (the editor joins consecutive typing into one step),
  // the rest is put back as a step of its own.
  void TakeBack() {
    const QScopedValueRollback<bool> taking(settling_, true);
    QTextDocument* doc = document();
    if (doc->availableUndoSteps() < keptUndoSteps_) {
      doc->redo();
      doc->clearUndoRedoStacks(QTextDocument::UndoStack);
    } else {
      doc->undo();
      doc->clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    const QString now = toPlainText();
    if (now != kept_) {
      // Only the part between what the two texts share at either end.
      const auto head = std::mismatch(now.cbegin(), now.cend(), kept_.cbegin(), kept_.cend()).first - now.cbegin();
      const auto tail =
          std::mismatch(now.crbegin(), now.crend() - head, kept_.crbegin(), kept_.crend() - head).first - now.crbegin();
      QTextCursor part(doc);
      part.setPosition(static_cast<int>(head));
      part.setPosition(static_cast<int>(now.size() - tail), QTextCursor::KeepAnchor);
      part.insertText(kept_.mid(head, kept_.size() - head - tail));
    }
    const int end = static_cast<int>(kept_.size());
    QTextCursor selection(doc);
    selection.setPosition(std::min(keptAnchor_, end));
    selection.setPosition(std::min(keptPosition_, end), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    keptUndoSteps_ = doc->availableUndoSteps();
  }

  std::weak_ptr<Control> owner_;
  QString kept_;  // the text as it last met the rules, or as the program set it
  int keptAnchor_ = 0, keptPosition_ = 0;
  int keptUndoSteps_ = 0;
  bool settling_ = false;  // the change under way is the program's or the guard's own
};

// Mirrors the area's text and look to the editor; keeps no text of its own.
class TextAreaPeer : public QtControlPeer {
 public:
  TextAreaPeer(TextArea& owner, TextAreaWidget* editor, WindowPeer& window)
      : QtControlPeer(editor, window), owner_(owner) {}

  // New text starts plain: it takes no style from a selection made bold.
  void SetText(const String& text) override {
    if (auto* editor = Editor()) editor->SetOwnText(ToQString(text));
  }
  // Each paragraph break of the document is one CR LF of the program's text.
  String Text() const override {
    auto* editor = Editor();
    return editor ? ToStdString(editor->toPlainText().replace(QChar('\n'), QLatin1String("\r\n"))) : String();
  }

  void Select(std::int64_t start, std::int64_t length) override {
    auto* editor = Editor();
    if (!editor) return;
    const QString plain = editor->toPlainText();
    QTextCursor cursor(editor->document());
    cursor.setPosition(PositionOf(plain, start));
    cursor.setPosition(PositionOf(plain, start + length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
  }
  std::int64_t SelectionStart() const override {
    auto* editor = Editor();
    return editor ? IndexOf(editor->toPlainText(), editor->textCursor().selectionStart()) : 0;
  }
  std::int64_t SelectionLength() const override {
    auto* editor = Editor();
    if (!editor) return 0;
    const QString plain = editor->toPlainText();
    const QTextCursor cursor = editor->textCursor();
    return IndexOf(plain, cursor.selectionEnd()) - IndexOf(plain, cursor.selectionStart());
  }
  bool SelectionBold() const override {
    auto* editor = Editor();
    if (!editor) return false;
    const QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection()) return selection.charFormat().fontWeight() >= QFont::Bold;
    // The format at position p + 1 is that of the character at p. A line
    // break shows no style, so it counts for neither.
    QTextDocument* document = editor->document();
    QTextCursor probe(document);
    bool any = false;
    for (int p = selection.selectionStart(); p < selection.selectionEnd(); ++p) {
      if (document->characterAt(p) == QChar::ParagraphSeparator) continue;
      probe.setPosition(p + 1);
      if (probe.charFormat().fontWeight() < QFont::Bold) return false;
      any = true;
    }
    return any;
  }
  Ref<StyledTextPrinter> PrintText(const Ref<Graphics>& graphics, std::int64_t width) override {
    auto* editor = Editor();
    if (!editor) throw RuntimeException("the text area " + owner_.Name() + " has no editor to print from");
    return NewDocumentPrinter(graphics, *editor, width);
  }
  void SetSelectionBold(bool bold) override {
    auto* editor = Editor();
    if (!editor) return;
    QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection()) return;
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    selection.mergeCharFormat(format);
  }

  void ApplyLook() override {
    auto* editor = Editor();
    if (!editor) return;
    editor->setReadOnly(owner_.ReadOnly());
    editor->setTabChangesFocus(!owner_.AllowTabs());
    editor->setAcceptRichText(owner_.AllowStyledText());
    editor->setLineWrapMode(owner_.Multiline() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(owner_.HasHorizontalScrollbar() ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(owner_.HasVerticalScrollbar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    editor->setFrameStyle(owner_.HasBorder() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    editor->setFocusPolicy(owner_.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(HorizontalAlignment(owner_.TextAlignment()));
    editor->document()->setDefaultTextOption(option);
    // Only the roles set here are the area's own; the rest come from the
    // window, so that a key set back (HideSelection False) gives the
    // window's colours again.
    QPalette palette;
    palette.setColor(QPalette::Base, ToQColor(owner_.BackgroundColor()));
    palette.setColor(QPalette::Text, ToQColor(owner_.TextColor()));
    if (owner_.HideSelection()) {
      // The editor draws its selection in the Inactive colours while it
      // has no focus: there the selected text looks like the rest.
      palette.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
      palette.setColor(QPalette::Inactive, QPalette::HighlightedText, ToQColor(owner_.TextColor()));
    }
    editor->setPalette(palette);
  }

 private:
  TextAreaWidget* Editor() const { return static_cast<TextAreaWidget*>(widget.data()); }
  TextArea& owner_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakeTextAreaPeer(TextArea& owner, WindowPeer& window) {
  auto* editor = new TextAreaWidget(std::weak_ptr<Control>(Self<Control>(&owner).shared()),
                                    static_cast<QtWindowPeer&>(window).widget->Content());
  return std::make_unique<TextAreaPeer>(owner, editor, window);
}

}  // namespace fw::detail
