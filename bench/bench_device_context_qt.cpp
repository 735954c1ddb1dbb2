// The view's device context against QPainter used directly, on the same drawing:
// 100,000 line segments, 10,000 filled polygons and 10,000 short texts into a QImage.
// Prints the ratio of the two times at the end (kept under 1.2).
//
//     build/bench/bench_device_context_qt

#include "platform/qt/image_dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Both sizes serve twice: they size the image and bound the random points, so x runs from 0 to
// 1599 and y from 0 to 1199.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// Holds the shapes in the form each drawing takes, so that no conversion of polygons or strings
// for QPainter falls into the timed part. Entries with the same index in polygons and qpolygons,
// and in texts and qtexts, are the same shape and must be added together.
struct Scene {
    std::vector<std::pair<QPoint, QPoint>> lines;
    std::vector<std::vector<platform::DevicePoint>> polygons;
    std::vector<QPolygon> qpolygons;
    std::vector<std::pair<QPoint, std::string>> texts;
    std::vector<QString> qtexts;
};

// Builds the scene at the first call and returns the same object afterwards. Both benchmarks fetch
// it before their loop, which keeps the building out of their times.
const Scene& TheScene() {
    static const Scene scene = [] {
        Scene s;
        // A fixed seed, so that repeated runs of the program draw the same scene.
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), d(-40, 40);
        for (int i = 0; i < 100000; ++i) {
            QPoint a(x(random), y(random));
            // The second end lies at most 40 pixels away in x and in y and may leave the image:
            // (1590, 5) with the offset (40, -40) ends at (1630, -35), so clipping is part of the
            // work.
            s.lines.emplace_back(a, a + QPoint(d(random), d(random)));
        }
        for (int i = 0; i < 10000; ++i) {
            QPoint c(x(random), y(random));
            std::vector<platform::DevicePoint> p;
            QPolygon q;
            for (int k = 0; k < 5; ++k) {
                // The five corners come in random order around c, so edges may cross and the fill
                // rule decides which parts are filled.
                QPoint v = c + QPoint(d(random), d(random));
                p.push_back({v.x(), v.y()});
                q << v;
            }
            s.polygons.push_back(p);
            s.qpolygons.push_back(q);
        }
        for (int i = 0; i < 10000; ++i) {
            std::string t = "P";
            // Gives 997 different labels, P0.5 to P996.5; at i = 997 the text is P0.5 again.
            t += std::to_string(i % 997);
            t += ".5";
            s.texts.emplace_back(QPoint(x(random), y(random)), t);
            s.qtexts.push_back(QString::fromStdString(t));
        }
        return s;
    }();
    return scene;
}

void DrawThroughDeviceContext(QImage& image, const Scene& s) {
    platform::qt::ImageDeviceContext dc(image);
    dc.SetPen({platform::PenStyle::Solid, 1, platform::MakeRgb(0, 0, 128)});
    for (const auto& [a, b] : s.lines) {
        dc.MoveTo(a.x(), a.y());
        dc.LineTo(b.x(), b.y());
    }
    platform::Brush brush;
    brush.color = platform::MakeRgb(200, 180, 120);
    dc.SetBrush(brush);
    for (const auto& p : s.polygons) dc.Polygon(p);
    dc.SetFont({"DejaVu Sans", 12});
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    // The position is the left end of the baseline, as in QPainter::drawText with a point, so the
    // same coordinates serve both drawings.
    dc.SetTextAlign(platform::AlignLeft | platform::AlignBaseline);
    for (const auto& [at, text] : s.texts) dc.TextOut(at.x(), at.y(), text);
}

void DrawWithQPainter(QImage& image, const Scene& s) {
    QPainter painter(&image);
    QPen pen(QColor(0, 0, 128));
    // Width 0 is Qt's cosmetic pen: one pixel wide under any transformation, to go with the width
    // of 1 on the other side.
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const auto& [a, b] : s.lines) painter.drawLine(QLine(a, b));
    painter.setBrush(QColor(200, 180, 120));
    for (const auto& q : s.qpolygons) painter.drawPolygon(q, Qt::OddEvenFill);
    QFont font("DejaVu Sans");
    // A size in pixels does not depend on the resolution of the image, as a point size would.
    font.setPixelSize(12);
    painter.setFont(font);
    for (std::size_t i = 0; i < s.texts.size(); ++i)
        painter.drawText(s.texts[i].first, s.qtexts[i]);
}

void BM_DeviceContext(benchmark::State& state) {
    const Scene& s = TheScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // The fill is timed in both benchmarks and draws the ratio slightly towards 1: drawing
        // times of 36 and 30 ms give 1.2, with 1 ms of filling added to each 37 / 31 = 1.19.
        image.fill(Qt::white);
        DrawThroughDeviceContext(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_QPainterDirect(benchmark::State& state) {
    const Scene& s = TheScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawWithQPainter(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The minimum time becomes part of the benchmark's name (/min_time:1.000), and main looks the
// results up by that full name: change the two together.
BENCHMARK(BM_QPainterDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DeviceContext)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps the time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores seconds per iteration under the full name, for example 1.2 s over 40 iterations as
    // 0.03, then lets the base class print its table. Aggregate runs are left out; with
    // repetitions the last one stays.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object is built, because Qt chooses its platform there. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto dc = reporter.perIteration.find("BM_DeviceContext/min_time:1.000");
    const auto direct = reporter.perIteration.find("BM_QPainterDirect/min_time:1.000");
    // A benchmark filter on the command line can leave out either case; then no ratio is printed.
    if (dc != reporter.perIteration.end() && direct != reporter.perIteration.end() &&
        direct->second > 0) {
        std::printf("device context / QPainter = %.3f (target under 1.2)\n",
                    dc->second / direct->second);
    }
    benchmark::Shutdown();
    return 0;
}
