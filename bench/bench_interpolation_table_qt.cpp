// The interpolation point table on 20,000 points, and the user's steps at 1e5 and 1e6: opening the
// window (set-up, one fill of the table, sizing, first paint) and OK (validation and reading of
// every cell). Target: each under 0.5 s. Outside reference in the same run: a QTableView over a
// QStandardItemModel filled with the same 100,000 strings and shown, and the same strings read back
// and parsed.
//
//     build/bench/bench_interpolation_table_qt

#include "dialogs/interpolation_grid_dialog.h"
#include "gridctrl/grid_ctrl_kdx.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <charconv>
#include <memory>
#include <string>

namespace {

// The first value of each point grows by 0.5, so no two points share it, while the second cycles
// through 97 steps from 0 to 120 and the fourth through 1, 2 and 3. For i = 100 the point is {50,
// 3.75, 200, 2}, since 100 % 97 is 3 and 100 % 3 is 1.
s_InterpolationTable Points(int count) {
    s_InterpolationTable table;
    for (int i = 0; i < count; ++i)
        table.points.push_back({i * 0.5, (i % 97) * 1.25, 100.0 + i, 1 + i % 3});
    return table;
}

// The points are made once, outside the timing. The dialog is a local of the loop body, so its
// destruction counts in each round as well as its construction.
void BM_TableDialogOpen(benchmark::State& state) {
    const s_InterpolationTable table = Points(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dialogs::InterpolationTableDialog dialog(table, nullptr);
        dialog.show();
        // show() leaves painting to the event loop, which main never enters, so the pending events
        // are handled here to bring the first paint into the measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Grid().GetRowCount());
    }
}

// One dialog, filled before the loop and never shown, serves every round, so only validation and
// reading are timed.
void BM_TableDialogRead(benchmark::State& state) {
    const s_InterpolationTable table = Points(static_cast<int>(state.range(0)));
    dialogs::InterpolationTableDialog dialog(table, nullptr);
    for (auto _ : state) {
        int last = 0;
        gridctrl::TableValues rows;
        // && stops at the first false, so the cells are read only after the validation has
        // accepted them.
        const bool ok = dialog.Grid().ValidateTableData(&last, 3, -1) &&
                        dialog.Grid().GetTableValues(rows, 3, -1);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(rows.data());
    }
}

// The user's steps at 1e5 and 1e6 points: the window shown (and painted), OK without changes,
// and one cell changed and OK.
void BM_PointTableOpen(benchmark::State& state) {
    const s_InterpolationTable table = Points(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dialogs::InterpolationTableDialog dialog(table, nullptr);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Grid().GetRowCount());
    }
}

void BM_PointTableOkUnchanged(benchmark::State& state) {
    const s_InterpolationTable table = Points(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The dialog is held by pointer so that it can be destroyed while the clock is stopped. As
        // a plain local it would be destroyed at the end of the loop body, after the timing has
        // resumed. Each round gets a new dialog, as accept() has already been called on the last
        // one.
        auto dialog = std::make_unique<dialogs::InterpolationTableDialog>(table, nullptr);
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();
        dialog->accept();
        benchmark::DoNotOptimize(dialog->Table().points.size());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

void BM_PointTableOkOneCellChanged(benchmark::State& state) {
    const s_InterpolationTable table = Points(static_cast<int>(state.range(0)));
    // Half the count, so 100,000 points give row 50,000, far from both ends of the table.
    const int row = static_cast<int>(state.range(0)) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<dialogs::InterpolationTableDialog>(table, nullptr);
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();
        // Bringing the row into view is part of the timed step, together with the edit and the OK.
        dialog->Grid().EnsureVisible(row, 3);
        dialog->Grid().SetCellTextAndNotify(row, 3, "12.5");
        dialog->accept();
        benchmark::DoNotOptimize(dialog->Table().points.size());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

// The reference: the same strings in a shown QTableView, and read back from its model.
std::unique_ptr<QStandardItemModel> ReferenceModel(int count) {
    // Rows and columns are sized up front, so setItem never has to grow the model. The model owns
    // the items given to setItem and frees them with itself. The formulas are those of Points: row
    // 3 holds "1.500000", "3.750000", "103.0" and "1".
    auto model = std::make_unique<QStandardItemModel>(count, 4);
    model->setHorizontalHeaderLabels({"X", "Y", "Pressure", "Material"});
    for (int i = 0; i < count; ++i) {
        model->setItem(i, 0, new QStandardItem(QString::number(i * 0.5, 'f', 6)));
        model->setItem(i, 1, new QStandardItem(QString::number((i % 97) * 1.25, 'f', 6)));
        model->setItem(i, 2, new QStandardItem(QString::number(100.0 + i, 'f', 1)));
        model->setItem(i, 3, new QStandardItem(QString::number(1 + i % 3)));
    }
    return model;
}

void BM_ReferenceViewOpen(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Filling the model is timed along with showing it. The model is declared before the view,
        // so the view, which doesn't own it, is destroyed first.
        auto model = ReferenceModel(count);
        QTableView view;
        view.setModel(model.get());
        view.resize(640, 560);
        view.resizeColumnsToContents();
        view.show();
        QApplication::processEvents();
    }
}

void BM_ReferenceViewRead(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto model = ReferenceModel(count);
    for (auto _ : state) {
        // The result array is allocated anew in every round, so its cost is part of the reading
        // time.
        std::vector<std::array<double, 4>> rows(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c) {
                bool ok = false;
                rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] =
                    model->item(i, c)->text().toDouble(&ok);
            }
        benchmark::DoNotOptimize(rows.data());
    }
}

}  // namespace

BENCHMARK(BM_TableDialogOpen)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableDialogRead)->Arg(20000)->Unit(benchmark::kMillisecond);
// With Iterations(1) and five repetitions, each size is opened five times, and only the aggregates
// over the five are reported.
BENCHMARK(BM_PointTableOpen)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// A fixed single iteration matters here: left to itself the library repeats until enough timed
// work has built up, and every extra round would also build a large dialog off the clock.
BENCHMARK(BM_PointTableOkUnchanged)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PointTableOkOneCellChanged)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The same 20,000 rows as BM_TableDialogOpen and BM_TableDialogRead, so the times can be compared
// pair by pair.
BENCHMARK(BM_ReferenceViewOpen)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceViewRead)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before QApplication is constructed, because that is when the platform is chosen. A
    // platform already named in the environment is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
