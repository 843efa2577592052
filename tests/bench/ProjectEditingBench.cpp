// Delete, cut and paste of half the items of a project of 1,000, 10,000 and
// 40,000 items, each with the refill of the main window's list that follows
// it, as the commands run them on a shown list: the growth from size to size
// tells a linear command from a quadratic one. Baseline: the refill alone.
// VALDORINE_BENCH_SMOKE=1 runs 40 items.
#include "app/ListViewItems.h"
#include "bench/BenchSupport.h"
#include "calc/Item.h"
#include "lang/Languages.h"
#include "platform/ui/ListView.h"
#include "project/Project.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void Sizes(benchmark::internal::Benchmark* bench) {
    if (bench_support::IsSmokeRun()) {
        bench->Arg(40);
    } else {
        bench->Arg(1000)->Arg(10000)->Arg(40000);
    }
    bench->Unit(benchmark::kMillisecond);
}

// The list view needs the application object; the clipboard copy needs the
// language service.
void PrepareProcess() {
    static int argc = 1;
    static char name[] = "project_editing_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    if (!LanguageList) LanguageList = std::make_unique<TLanguages>();
}

TProject ProjectOf(int count) {
    TProject project;
    for (int i = 0; i < count; ++i) {
        TItem item;
        item.Name = "Vezet\xE9k " + std::to_string(i);
        item.Comment = "Kaz\xE1nh\xE1z, " + std::to_string(i % 17) + ". szint";
        item.CalculationType = static_cast<CalcMode>(i % 7);
        item.InnerDiameter = 20.0f + static_cast<float>(i % 300);
        item.OuterDiameter = item.InnerDiameter + 4.5f;
        item.Isolation.ResultText = "Javasolt: " + std::to_string(20 + i % 80) + " mm";
        project.Items.push_back(std::move(item));
    }
    return project;
}

// The list as the main window shows it, off screen.
void Show(TListView& list) {
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.resize(505, 300);
    list.show();
    QApplication::processEvents();
}

// The project in the list with its first half selected, as one shift-click
// selects it.
void ShowHalfSelected(const TProject& project, TListViewItems& items, TListView& list) {
    project.FillListView(items);
    const QModelIndex last = list.Model().index(list.Count() / 2 - 1, 0);
    list.ReportView().selectionModel()->select(QItemSelection(list.Model().index(0, 0), last),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void BM_ProjectEditingRefill(benchmark::State& state) {
    PrepareProcess();
    const TProject project = ProjectOf(static_cast<int>(state.range(0)));
    TListView list;
    Show(list);
    TListViewItems items(list);
    for (auto _ : state) {
        project.FillListView(items);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_ProjectEditingRefill)->Apply(Sizes);

// Delete, or cut (the clipboard copy first), of the first half.
void RemoveHalf(benchmark::State& state, bool cut) {
    PrepareProcess();
    const TProject source = ProjectOf(static_cast<int>(state.range(0)));
    TListView list;
    list.SetMultiSelect(true);
    Show(list);
    TListViewItems items(list);
    for (auto _ : state) {
        state.PauseTiming();
        TProject project = source;
        ShowHalfSelected(project, items, list);
        state.ResumeTiming();
        if (cut) project.CopyToClipboard(items);
        project.DeleteSelectedItems(items);
        project.FillListView(items);
        benchmark::DoNotOptimize(project.Items.data());
    }
}

void BM_ProjectEditingDelete(benchmark::State& state) {
    RemoveHalf(state, false);
}
BENCHMARK(BM_ProjectEditingDelete)->Apply(Sizes);

void BM_ProjectEditingCut(benchmark::State& state) {
    RemoveHalf(state, true);
}
BENCHMARK(BM_ProjectEditingCut)->Apply(Sizes);

void BM_ProjectEditingPaste(benchmark::State& state) {
    PrepareProcess();
    const TProject source = ProjectOf(static_cast<int>(state.range(0)));
    TListView list;
    list.SetMultiSelect(true);
    Show(list);
    TListViewItems items(list);
    ShowHalfSelected(source, items, list);
    source.CopyToClipboard(items);
    for (auto _ : state) {
        state.PauseTiming();
        TProject project = source;
        project.FillListView(items);
        state.ResumeTiming();
        project.PasteFromClipboard();
        project.FillListView(items);
        benchmark::DoNotOptimize(project.Items.data());
    }
}
BENCHMARK(BM_ProjectEditingPaste)->Apply(Sizes);

}  // namespace
