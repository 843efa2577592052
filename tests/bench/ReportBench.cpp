// The print preview in the program as it stands after start (its languages,
// data bases and price list), of a project of 100 calculated items on the
// shipped ids, about one in seven an Optimum with its cost chart: from the
// click on the print dialog's Preview (every page laid out twice, measure
// then draw, into page pictures, each chart drawn by a hidden calculation
// dialog) to the preview window painted. Target: under a second. The charts'
// share is reported, and one chart alone. VALDORINE_BENCH_SMOKE=1 runs 10
// items.
#include "app/ItemModify.h"
#include "app/Main.h"
#include "bench/BenchItems.h"
#include "bench/BenchSupport.h"
#include "bench/ProgramWorld.h"
#include "calc/Item.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtCanvas.h"
#include "project/Project.h"
#include "report/Printing.h"
#include "report/Report.h"

#include <QApplication>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace {

std::size_t ItemCount() { return bench_support::IsSmokeRun() ? 10 : 100; }

// As a saved project holds them: calculated, with their results.
TProject ReportProject(std::size_t count) {
    TProject project;
    project.FileName = "C:\\Projects\\Kaz\xE1nh\xE1z.kvr";
    project.Address.Add("F\xF5 utca 1.");
    project.Customer.Add("Ny\xEDr\xF5 Kft.");
    for (TItem& item : bench_support::VariedItems(count)) {
        item.Calculate();
        project.Items.push_back(std::move(item));
    }
    return project;
}

void BM_ReportPreview(benchmark::State& state) {
    const TProject project = ReportProject(ItemCount());
    TPrintingForm printing(&bench_support::TProgramWorld::Current().MainForm(), project);
    printing.show();
    QApplication::processEvents();
    // The preview's own loop would wait for the user: shown and painted, it
    // is closed.
    const ModalRunner previousRunner = SetModalRunner([](TForm& preview) {
        preview.show();
        QApplication::processEvents();
        return mrCancel;
    });
    double chartSeconds = 0;
    int charts = 0;
    const TDiagramDrawer previousDrawer =
        SetDiagramDrawer([&](const TItem& item, QWidget* owner, TCanvas& canvas, const TRect& rect) {
            const auto start = std::chrono::steady_clock::now();
            DrawItemChart(item, owner, canvas, rect);
            chartSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++charts;
        });
    for (auto _ : state) printing.PreviewClick();
    SetDiagramDrawer(previousDrawer);
    SetModalRunner(previousRunner);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(project.ItemCount());
    state.counters["charts"] = charts / iterations;
    state.counters["charts_s"] = chartSeconds / iterations;
}
BENCHMARK(BM_ReportPreview)->Unit(benchmark::kMillisecond);

// One chart into a page picture (1); the baseline is the same rectangle
// filled (0); building the calculation dialog alone (2) shows where a chart's
// time goes.
void BM_ReportChart(benchmark::State& state) {
    TItem item = bench_support::TypicalPipe(CalcMode::Optimum);
    if (!item.Calculate()) state.SkipWithError("calculation failed");
    for (auto _ : state) {
        QPicture picture;
        QPainter painter(&picture);
        TQtCanvas canvas(painter, 96);
        if (state.range(0) == 0) {
            canvas.FillRect({75, 300, 528, 526});
        } else if (state.range(0) == 2) {
            TItem copy = item;
            TItemModifyForm form(nullptr, &copy);
        } else {
            DrawItemChart(item, nullptr, canvas, {75, 300, 528, 526});
        }
        painter.end();
        benchmark::DoNotOptimize(picture.size());
    }
}
BENCHMARK(BM_ReportChart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunProgramBenchmarks(argc, argv); }
