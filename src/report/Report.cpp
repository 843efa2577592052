/*
 * Lays out a project report as pages, either straight onto the printer or into one page picture
 * each for the preview. Print and Preview work out the sheet and the margin rectangle in that
 * target's pixels, then hand over to Run. Run starts pages, fetches items through NextItem and
 * asks DrawBlock to draw each one, until no item is left or a block returns StopReport. StartPage
 * draws the header, reserves the footer's strip and flows the project data; EndPage fills that
 * strip. The RTF helpers measure a copy of the renderer before drawing, with flow_ and pagePlaced_
 * shared between calls, so a block that would cross the work area's bottom goes on on the next
 * page.
 */
#include "report/Report.h"

#include "app/About.h"
#include "platform/base/Printer.h"
#include "platform/base/StringStream.h"
#include "platform/ui/CursorWait.h"
#include "platform/ui/QtCanvas.h"
#include "platform/ui/QtPrinter.h"
#include "project/ProgramOptions.h"
#include "project/Project.h"
#include "report/Rtfprint.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Inches per millimetre (1/25.4): pixels = millimetres × density × this.
constexpr double kInchesPerMm = 0.039370078740157482516;

// Saturates a 64-bit value into int, so outsized margins or sheets give far edges rather than
// wrapped ones.
int Clamp(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }
// Truncates toward zero (3.9 gives 3, -3.9 gives -3), saturating at ±9e18 so the conversion to 64
// bits stays within range.
std::int64_t Trunc(double v) {
    constexpr double kLimit = 9.0e18;
    return v <= -kLimit ? std::int64_t(-kLimit) : v >= kLimit ? std::int64_t(kLimit) : static_cast<std::int64_t>(v);
}

// The margins' device edges kept on the sheet (any margin the options hold
// is taken; a negative one reaches the sheet's edge), then moved into the
// canvas's coordinates, whose origin is the printable area's corner.
TRect WorkArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int width, int height,
               int offsetX, int offsetY) {
    // Example: width 1000 with left 1200 gives left 1000 and right 1000, an empty but never
    // inverted area; right and bottom are each held between the opposite edge and the sheet's
    // size.
    left = std::clamp<std::int64_t>(left, 0, width);
    right = std::clamp<std::int64_t>(right, left, std::max<std::int64_t>(left, width));
    top = std::clamp<std::int64_t>(top, 0, height);
    bottom = std::clamp<std::int64_t>(bottom, top, std::max<std::int64_t>(top, height));
    // With left 100 and offsetX 30 the canvas sees 70; a margin smaller than the offset leaves a
    // negative coordinate.
    return {Clamp(left - offsetX), Clamp(top - offsetY), Clamp(right - offsetX), Clamp(bottom - offsetY)};
}

std::unique_ptr<TGraphic> LoadLogo(const char* resource) {
    // A picture that can't be read stays empty: the page frame goes without it.
    return std::make_unique<TQtGraphic>(QImage(QString::fromLatin1(resource)));
}

// The primary screen's vertical logical density, rounded and at least 1; with no screen it is 96.
int ScreenDensity() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, qRound(screen->logicalDotsPerInchY())) : 96;
}

}  // namespace

TReportJob::TReportJob(const TProject& project, const IItemSelection& list, bool allItems, const TRect& marginsMm,
                       const TPrintingOptionSet& options, std::string title)
    : PageMaker([](int width, int height, int ppi) { return std::make_unique<TPicturePage>(width, height, ppi); }),
      ScreenPixelsPerInch(ScreenDensity()),
      ProductLineSource([] { return TAboutBox().RtfProductLine(); }),
      project_(project),
      list_(list),
      allItems_(allItems),
      printer_(Printer()),
      marginsMm_(marginsMm),
      options_(options),
      title_(std::move(title)),
      headerLogo_(LoadLogo(":/report/HEADERLOGO.png")),
      footerLogo_(LoadLogo(":/report/LOGO.png")) {
    // The printer's canvas font is the base, with the kReportFont setting applied over it; RTF
    // runs later take their name and size from it.
    reportFont_ = printer_.CanvasFont();
    TFontSetting(TFontSetting::kReportFont).AssignToFont(reportFont_);
    // The paper's size in millimetres is read once here; Print reads the pixel sheet again each
    // time, and Preview derives its own from these millimetres.
    const TPrinterSheet sheet = printer_.Sheet();
    paperWidth_ = sheet.PaperWidthMm;
    paperHeight_ = sheet.PaperHeightMm;
}

TReportJob::~TReportJob() = default;

void TReportJob::Print(QWidget* ownerForm) {
    ownerForm_ = ownerForm;
    preview_ = false;
    const TPrinterSheet sheet = printer_.Sheet();
    pageWidth_ = sheet.PhysicalWidth;
    pageHeight_ = sheet.PhysicalHeight;
    const std::int64_t w = pageWidth_, h = pageHeight_;
    // Millimetres to device pixels by the sheet's proportion, in 64 bits; a paper size of 0 gives
    // 0. Example: 20 mm on paper 210 mm wide of 4960 pixels gives 20 × 4960 / 210 = 472.
    const auto px = [](std::int64_t mm, std::int64_t size, std::int64_t paper) { return paper != 0 ? mm * size / paper : 0; };
    // Right and bottom margins are measured inward from the sheet's far edges; the physical
    // offsets move all four into the printable area's coordinates.
    pageRect_ = WorkArea(px(marginsMm_.Left, w, paperWidth_), px(marginsMm_.Top, h, paperHeight_),
                         w - px(marginsMm_.Right, w, paperWidth_), h - px(marginsMm_.Bottom, h, paperHeight_),
                         pageWidth_, pageHeight_, sheet.PhysicalOffsetX, sheet.PhysicalOffsetY);
    workRect_ = pageRect_;
    Run();
}

void TReportJob::Preview(QWidget* ownerForm) {
    ownerForm_ = ownerForm;
    preview_ = true;
    pages_.clear();
    const double p = ScreenPixelsPerInch;
    // Example: 96 pixels per inch and paper 210 mm wide give 96 × 210 / 25.4 = 793.7, truncated to
    // 793.
    pageWidth_ = Clamp(Trunc(p * paperWidth_ * kInchesPerMm));
    pageHeight_ = Clamp(Trunc(p * paperHeight_ * kInchesPerMm));
    // The picture covers the whole sheet, so no offset applies.
    pageRect_ = WorkArea(Trunc(p * marginsMm_.Left * kInchesPerMm), Trunc(p * marginsMm_.Top * kInchesPerMm),
                         Trunc(pageWidth_ - p * marginsMm_.Right * kInchesPerMm),
                         Trunc(pageHeight_ - p * marginsMm_.Bottom * kInchesPerMm), pageWidth_, pageHeight_, 0, 0);
    workRect_ = pageRect_;
    Run();
}

void TReportJob::Run() {
    // Every per-run field is reset, so the same job can be printed or previewed again.
    currentIndex_ = -1;
    pending_ = TPending::None;
    pageCount_ = 0;
    productLineFetched_ = false;
    flow_.reset();
    projectDataFlowing_ = false;
    // The wait cursor is shown from the first page on and restored when this goes out of scope,
    // also when an error leaves the function.
    std::optional<TCursorWait> hourglass;
    try {
        // Starting at PageFull makes the first turn open page 1.
        TBlockResult result = PageFull;
        for (;;) {
            if (result == PageFull) {
                StartPage();
                if (!hourglass) hourglass.emplace();
                // Project data longer than a page fill the pages before the items.
                if (projectDataFlowing_) continue;
            }
            // A new item is fetched only when none is in hand; while pending_ stays Fetched or
            // Prepared, DrawBlock is called again for the same item, on a fresh page after
            // PageFull.
            if (pending_ == TPending::None && !NextItem()) break;
            result = DrawBlock(ItemBlock, CurrentCanvas(), workRect_);
            if (result == StopReport) break;
        }
        // Each earlier page got its footer from the next StartPage, so the last one gets its
        // footer here; the loop's first turn always opens a page.
        EndPage();
        if (!preview_) printer_.EndDoc();
    } catch (...) {
        // The printer document is aborted only when BeginDoc had started one; the half-built
        // preview page is dropped before the error goes on.
        if (!preview_ && printer_.Printing()) printer_.Abort();
        currentPage_.reset();
        throw;
    }
}

void TReportJob::StartPage() {
    ++pageCount_;
    // The previous page is closed before the next one opens, so its footer lands on its own sheet
    // or picture.
    if (pageCount_ > 1) EndPage();
    if (preview_) {
        currentPage_ = PageMaker(pageWidth_, pageHeight_, ScreenPixelsPerInch);
    } else if (pageCount_ == 1) {
        printer_.BeginDoc();
    } else {
        printer_.NewPage();
    }
    workRect_ = pageRect_;
    pagePlaced_ = false;
    TCanvas& canvas = CurrentCanvas();
    DrawBlock(HeaderBlock, canvas, workRect_);
    // The footer's room first: nothing above it may run into it.
    footerHeight_ = FooterHeight();
    // Example: a margin bottom of 3000 and a footer 400 high leave the work area ending at 2600;
    // EndPage then draws the footer in 2600 to 3000.
    workRect_.Bottom = Clamp(std::int64_t(workRect_.Bottom) - footerHeight_);
    // Project data is drawn on page 1, and on every following page for as long as the previous
    // page ended PageFull.
    if (pageCount_ == 1 || projectDataFlowing_) {
        projectDataFlowing_ = DrawBlock(ProjectDataBlock, canvas, workRect_) == PageFull;
    }
}

void TReportJob::EndPage() {
    // The footer goes into the strip reserved in StartPage, however far the page's content
    // reached.
    workRect_.Top = workRect_.Bottom;
    workRect_.Bottom = Clamp(std::int64_t(workRect_.Top) + footerHeight_);
    DrawBlock(FooterBlock, CurrentCanvas(), workRect_);
    // pages_ takes ownership, leaving currentPage_ empty until the next StartPage.
    if (preview_ && currentPage_) {
        currentPage_->Close();
        pages_.push_back(std::move(currentPage_));
    }
}

bool TReportJob::NextItem() {
    do {
        ++currentIndex_;
        // Stops at the shorter of the list and the project, so a list longer than the project
        // never indexes past its items.
        if (currentIndex_ >= list_.Count() || currentIndex_ >= project_.ItemCount()) return false;
    } while (!allItems_ && !list_.Selected(currentIndex_));
    currentItem_ = &project_.Items[static_cast<std::size_t>(currentIndex_)];
    pending_ = TPending::Fetched;
    return true;
}

// In preview this needs a page, so it is valid only between StartPage and EndPage.
TCanvas& TReportJob::CurrentCanvas() { return preview_ ? currentPage_->Canvas() : printer_.Canvas(); }

namespace {

// The report font at the canvas's own density.
void SetReportFont(TCanvas& canvas, const TFont& font) {
    // Assigning the font would carry the report font's density; the canvas's own density is put
    // back so sizes come out in the canvas's pixels.
    const int ppi = canvas.Font().PixelsPerInch();
    canvas.Font() = font;
    canvas.Font().SetPixelsPerInch(ppi);
}

}  // namespace

TReportJob::TBlockResult TReportJob::RenderRTF(TCanvas& canvas, TRect& rect, TStringStream& stream,
                                               bool stopAfterParagraph) {
    RTFPrint print(reportFont_.Name(), reportFont_.Size());
    SetReportFont(canvas, reportFont_);
    // Runs until at most one byte is left, each turn a fresh render measured on a copy of the
    // rectangle before drawing; with stopAfterParagraph each paragraph is handled in turn, so
    // earlier ones stay drawn when a later one returns PageFull.
    while (stream.Position() + 1 < stream.Size()) {
        TRect trial = rect;
        const std::int64_t start = stream.Position();
        print.MeasureOnly = true;
        print.Render(canvas, trial, stream, stopAfterParagraph);
        stream.SetPosition(start);
        if (trial.Bottom < trial.Top) return PageFull;
        print.MeasureOnly = false;
        print.Render(canvas, rect, stream, stopAfterParagraph);
    }
    return BlockDone;
}

TReportJob::TBlockResult TReportJob::FlowRTF(TCanvas& canvas, TRect& rect, TStringStream& stream) {
    SetReportFont(canvas, reportFont_);
    // The renderer is made and started once per block, so style and group state carry over to the
    // next page's call.
    if (!flow_) {
        flow_ = std::make_unique<RTFPrint>(reportFont_.Name(), reportFont_.Size());
        flow_->Start(canvas, rect);
    }
    const std::int64_t start = stream.Position();
    // The measuring pass runs on a copy, leaving flow_'s own state untouched for the real pass.
    RTFPrint trialPrint = *flow_;
    trialPrint.MeasureOnly = true;
    TRect trial = rect;
    trialPrint.Continue(canvas, trial, stream);
    stream.SetPosition(start);
    if (trial.Top <= trial.Bottom) {
        flow_->Continue(canvas, rect, stream);
        flow_.reset();
        pagePlaced_ = true;
        return BlockDone;
    }
    // A block that doesn't fit below what stands on the page starts on the
    // next, so one that fits a page is never split.
    if (pagePlaced_) {
        flow_.reset();
        return PageFull;
    }
    return FlowParagraphs(canvas, rect, stream);
}

TReportJob::TBlockResult TReportJob::FlowParagraphs(TCanvas& canvas, TRect& rect, TStringStream& stream) {
    const std::int64_t start = stream.Position();
    std::int64_t end = start;
    // Measures one paragraph at a time; end holds the position after the last paragraph whose
    // bottom stays within the rectangle.
    RTFPrint trialPrint = *flow_;
    trialPrint.MeasureOnly = true;
    TRect trial = rect;
    while (stream.Position() + 1 < stream.Size()) {
        trialPrint.Continue(canvas, trial, stream, true);
        if (trial.Top > trial.Bottom) break;
        end = stream.Position();
    }
    stream.SetPosition(start);
    if (end == start) {
        SetReportFont(canvas, reportFont_);
        if (std::int64_t(rect.Bottom) - rect.Top < canvas.TextHeight("0")) {
            // Not a line fits even a fresh page: no page can hold the block,
            // and it is left out rather than spread over blank pages.
            stream.SetPosition(stream.Size());
            flow_.reset();
            return BlockDone;
        }
        // Not one paragraph fits where nothing else stands: the first is cut
        // at the bottom, as the last resort that keeps it off the footer.
        flow_->Bottom = rect.Bottom;
        flow_->Continue(canvas, rect, stream, true);
        flow_->Bottom = INT_MAX;
    }
    while (stream.Position() < end) flow_->Continue(canvas, rect, stream, true);
    pagePlaced_ = true;
    // With text left over, flow_ is kept as it stands, so the next page goes on with the same
    // renderer state.
    if (stream.Position() + 1 < stream.Size()) return PageFull;
    flow_.reset();
    return BlockDone;
}

int TReportJob::MeasureRTF(TCanvas& canvas, const TRect& rect, TStringStream& stream) {
    RTFPrint print(reportFont_.Name(), reportFont_.Size());
    SetReportFont(canvas, reportFont_);
    TRect trial = rect;
    print.MeasureOnly = true;
    print.Render(canvas, trial, stream);
    return Clamp(std::int64_t(trial.Top) - rect.Top);
}

std::string TReportJob::RightTabStop() const {
    const std::int64_t width = std::int64_t(workRect_.Right) - workRect_.Left;
    // The work width goes back to millimetres through the sheet's proportion, then to twips (1440
    // per inch, so ×14400/254), truncating at each division. Example: 4000 pixels, paper 210 mm
    // over 4960 pixels: 169 mm, 9581 twips, stop at 9401.
    const std::int64_t twips = pageWidth_ != 0 ? width * paperWidth_ / pageWidth_ * 14400 / 254 : 0;
    return "\\tqr\\tx" + std::to_string(Clamp(twips - 180)) + " ";
}

int TReportJob::MmToPx(int mm) {
    // Uses the current canvas's density: the screen's in preview, the printer's when printing.
    // Example: 120 mm at 96 pixels per inch gives 453.
    return Clamp(Trunc(mm * double(CurrentCanvas().Font().PixelsPerInch()) * kInchesPerMm));
}

bool TReportJob::HasRoomMm(const TRect& rect, int mm) {
    return MmToPx(mm) < std::int64_t(rect.Bottom) - rect.Top;
}
