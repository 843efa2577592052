/*
 * Sets up the report fixture. While a test runs, it points the printer hook at the recording
 * printer and the diagram hook at a drawer that logs and paints each chart. It also builds
 * projects, options and job settings for the tests. Prepare is called on each job before it
 * previews or prints: it zeroes the page counter that the chart drawer reads and installs the fake
 * page maker.
 */
#include "report/ReportTestSupport.h"

#include "platform/ui/QtPrinter.h"

namespace report_testing {

ReportFixture::ReportFixture()
    : printer_(SetPrinter, &printer),
      drawer_(SetDiagramDrawer, [this](const TItem& item, QWidget*, TCanvas& canvas, const TRect& rect) {
          // The page is pagesMade_ - 1, the index of the page PageMaker made most recently, so a
          // chart drawn on the first preview page records 0.
          charts.push_back({item.Name, rect, pagesMade_ - 1});
          // The previous brush colour is put back after the red fill, so the chart's colour does
          // not reach whatever the report draws next.
          const TColor previous = canvas.BrushColor();
          canvas.SetBrushColor(RGB(200, 0, 0));
          canvas.FillRect(rect);
          canvas.SetBrushColor(previous);
      }) {}

void ReportFixture::SetUp() {
    AppFixture::SetUp();
    SetOptions(true, true, true, true);
}

TProject ReportFixture::MakeProject(int count, const std::string& optimum) {
    TProject project;
    project.FileName = "C:\\Projects\\plant.kvr";
    project.Address.Add("Main street 1");
    for (int i = 0; i < count; ++i) {
        TItem item;
        const char letter = static_cast<char>('A' + i);
        item.Name = std::string("Item") + letter;
        if (optimum.find(letter) != std::string::npos) item.CalculationType = CalcMode::Optimum;
        project.Items.push_back(item);
    }
    return project;
}

void ReportFixture::SetOptions(bool projektData, bool projektName, bool pageNumber, bool date) {
    options.Set(TPrintingOption::ProjektData, projektData);
    options.Set(TPrintingOption::ProjektName, projektName);
    options.Set(TPrintingOption::PageNumber, pageNumber);
    options.Set(TPrintingOption::Date, date);
}

void ReportFixture::Prepare(TReportJob& job) {
    // This is reset for every job, so chart page numbers count from this job's first page and not
    // from pages an earlier job made.
    pagesMade_ = 0;
    job.ScreenPixelsPerInch = 96;
    job.ProductLineSource = [] { return std::string("\\sb144\\f4\\fs16 Product 1.00"); };
    job.PageMaker = [this](int width, int height, int ppi) {
        ++pagesMade_;
        return std::make_unique<TFakePage>(ppi, width, height);
    };
}

const TFakeCanvas& ReportFixture::PageCanvas(const TReportJob& job, int page) {
    return dynamic_cast<const TFakePage&>(job.Page(page)).canvas;
}

int ReportFixture::PageOf(const TReportJob& job, const std::string& text) {
    for (int page = 0; page < job.PageCount(); ++page) {
        if (PageCanvas(job, page).AllText().find(text) != std::string::npos) return page;
    }
    return -1;
}

}  // namespace report_testing
