// Page graphics and the styled-text printer on Qt's PDF writer.
//
// The page graphics hold nothing of any window, and the styled-text printer
// holds its own copy of the text and its graphics, so a window that goes
// away in the middle of a job (closed during a background-task yield)
// leaves the job whole.
#include "framework/qt/PageGraphics.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <vector>

#include "framework/Peers.h"
#include "framework/qt/Convert.h"
#include "framework/qt/Peers.h"

namespace fw::detail {
namespace {

// One print job: its PDF writer and the painter begun on it, in units of
// 1/72 inch from the printable area's top-left. The job ends, and goes to
// its printer or file, when this object goes.
class PageGraphics : public Graphics {
 public:
  PageGraphics(std::unique_ptr<JobOutput> output, const QPageLayout& layout, int resolution, const QString& title)
      : output_(std::move(output)), writer_(&output_->Device()) {
    writer_.setPageLayout(layout);
    writer_.setResolution(resolution);
    writer_.setTitle(title);
    writer_.setCreator(QCoreApplication::applicationName());
  }
  ~PageGraphics() override {
    if (!painter_.isActive()) return;
    painter_.end();
    output_->Finish();
  }

  // False when the painter cannot begin on the writer.
  bool Begin() {
    if (!painter_.begin(&writer_)) return false;
    painter_.scale(writer_.logicalDpiX() / 72.0, writer_.logicalDpiY() / 72.0);
    painter_.setPen(Qt::black);
    return true;
  }

  void NextPage() override {
    CheckUIThread("Graphics.NextPage");
    if (!writer_.newPage()) throw RuntimeException("the printer could not begin a new page");
  }

  QPainter& Painter() { return painter_; }

 private:
  std::unique_ptr<JobOutput> output_;  // declared first: the writer and painter end before it goes
  QPdfWriter writer_;
  QPainter painter_;
};

// A copy of a text area's document laid out at a fixed width, drawn a block
// of whole lines at a time. It does not follow later edits of the area.
class DocumentPrinter : public StyledTextPrinter {
 public:
  DocumentPrinter(Ref<Graphics> graphics, PageGraphics& page, const QTextEdit& editor, std::int64_t width)
      : graphics_(std::move(graphics)), page_(page), document_(editor.document()->clone()) {
    document_->setDefaultFont(editor.font());
    document_->setDocumentMargin(0);
    document_->setUseDesignMetrics(true);  // unhinted advances: the page is not the screen
    QTextOption option = document_->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document_->setDefaultTextOption(option);
    document_->setTextWidth(static_cast<qreal>(width));
    document_->documentLayout();  // lays the whole text out now
    if (document_->isEmpty()) return;
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
      QTextLayout* layout = block.layout();
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines_.push_back({layout, i, layout->position().y() + line.y(), line.height()});
      }
    }
  }

  bool EOF() override { return next_ >= lines_.size(); }

  void DrawBlock(std::int64_t x, std::int64_t y, std::int64_t height) override {
    CheckUIThread("StyledTextPrinter.DrawBlock");
    if (EOF()) return;
    const qreal top = lines_[next_].top;
    std::size_t end = next_ + 1;
    while (end < lines_.size() && lines_[end].top + lines_[end].height - top <= static_cast<qreal>(height)) ++end;
    QPainter& painter = page_.Painter();
    const QPointF origin(static_cast<qreal>(x), static_cast<qreal>(y) - top);
    for (; next_ < end; ++next_) {
      const Line& line = lines_[next_];
      line.layout->lineAt(line.index).draw(&painter, origin + line.layout->position());
    }
  }

 private:
  struct Line {
    QTextLayout* layout;  // owned by document_
    int index;
    qreal top, height;
  };

  Ref<Graphics> graphics_;  // keeps the job, and so page_, alive
  PageGraphics& page_;
  std::unique_ptr<QTextDocument> document_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

}  // namespace

Ref<Graphics> StartJob(std::unique_ptr<JobOutput> output, const QPageLayout& layout, int resolution,
                       const QString& title) {
  auto graphics = New<PageGraphics>(std::move(output), layout, resolution, title);
  if (graphics->Begin()) return graphics;
  ReportPrintFailure("Nothing was printed: the print job could not start.");
  return {};
}

Ref<Graphics> StartFileJob(const QString& path, const QPageLayout& layout, int resolution, const QString& title) {
  auto output = NewFileOutput(path);
  if (!output) return {};
  return StartJob(std::move(output), layout, resolution, title);
}

Ref<Graphics> QtPdfPrintJob(const std::string& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  return StartFileJob(ToQString(path), printer.pageLayout(), printer.resolution(), QString());
}

Ref<StyledTextPrinter> NewDocumentPrinter(const Ref<Graphics>& graphics, const QTextEdit& editor, std::int64_t width) {
  auto* page = dynamic_cast<PageGraphics*>(graphics.get());
  if (!page) throw RuntimeException("TextArea.styledTextPrinter needs the graphics of a print job");
  return New<DocumentPrinter>(graphics, *page, editor, width);
}

}  // namespace fw::detail
