// Printed pages on the real frame: the paper chosen in File > Print Setup is the paper of every
// path that prints or shows a page (File > Print, the tool bar's Prt, Print Preview and its own
// print button); a page printed after an open shows the same part of the world from a window of
// any shape, every item whole; the axes' frame is drawn whole over the fills.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "frame_on_example.h"
#include "graphics/axes.h"
#include "graphics/print_header_footer.h"
#include "graphics/render_context.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_printing.h"
#include "platform/recording_dc.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::time_t Noon() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 1;
    t.tm_mday = 12;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The size of a PDF's first page in points, from its media box.
QSizeF MediaBox(const std::string& pdf) {
    const std::size_t at = pdf.find("/MediaBox [");
    if (at == std::string::npos) return {};
    std::istringstream in(pdf.substr(at + 11, 100));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    in >> x0 >> y0 >> x1 >> y1;
    return {x1 - x0, y1 - y0};
}

// What a PDF's pages draw: every compressed stream that sets a matrix, inflated, in order, with
// the numbers of the objects it names (fonts, patterns) left out.
std::string PageContent(const std::string& pdf) {
    std::string content;
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos;
         at = pdf.find("stream\n", at + 1)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        const std::size_t begin = at + 7, end = pdf.find("endstream", begin);
        if (end == std::string::npos) break;
        // qUncompress takes the expected size first; it grows past it as it needs.
        QByteArray data("\x00\x01\x00\x00", 4);
        data.append(pdf.data() + begin, static_cast<qsizetype>(end - begin));
        const QByteArray inflated = qUncompress(data);
        if (inflated.contains(" cm\n")) content += inflated.toStdString();
    }
    static const std::regex kObject("/([A-Za-z]+)[0-9]+");
    return std::regex_replace(content, kObject, "/$1");
}

// Regression: Print Preview laid its page out on a printer of its own, so the paper and the
// orientation chosen in File > Print Setup were printed but not previewed. After Print Setup
// chose A5 upright for a section wider than tall, the preview shows that paper, and File >
// Print, the tool bar's Prt and the preview's own print button each print a PDF of that paper
// with the very picture the preview shows.
class PrintSetupPaper : public testsupport::FrameOnExample {
protected:
    void SetUp() override { Cpp_PrintHeaderFooter::SetClock(&Noon); }
    void TearDown() override {
        Cpp_PrintHeaderFooter::SetClock(nullptr);
        testsupport::FrameOnExample::TearDown();
    }
    // Accepts the print dialog printing into the PDF file.
    static void PrintInto(const fs::path& file) {
        testsupport::WhenModal([file](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no print dialog";
                modal->close();
                return;
            }
            auto* printers = dialog->findChild<QComboBox*>("printers");
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            dialog->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(file));
            dialog->accept();
        });
    }
};

TEST_F(PrintSetupPaper, IsThePaperOfThePreviewAndOfEveryPrint) {
    platform::qt::QtPrinting printing(&frame);
    platform::Services().SetPrinting(&printing);
    OpenExample("embankment.preinput-kliven");
    frame.show();
    RunCommand(ID_FILE_PRINT_SETUP, [](QDialog* setup) {
        QComboBox* sizes = setup->findChild<QComboBox*>("pageSizeCombo");
        QRadioButton* upright = setup->findChild<QRadioButton*>("portrait");
        const int a5 = sizes ? sizes->findText("A5", Qt::MatchStartsWith) : -1;
        if (a5 < 0 || !upright) {
            ADD_FAILURE() << "no A5 paper or no portrait orientation in the page set-up";
            setup->reject();
            return;
        }
        sizes->setCurrentIndex(a5);
        QTest::mouseClick(upright, Qt::LeftButton);
        setup->accept();
    });

    const struct Path {
        const char* name;
        std::function<void(const fs::path&)> print;
    } paths[] = {
        {"File > Print",
         [&](const fs::path& pdf) {
             PrintInto(pdf);
             frame.Action(ID_FILE_PRINT)->trigger();
         }},
        {"Prt",
         [&](const fs::path& pdf) {
             PrintInto(pdf);
             QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_FILE_PRINT)),
                               Qt::LeftButton);
         }},
        {"the preview's print button",
         [&](const fs::path& pdf) {
             RunCommand(ID_FILE_PRINT_PREVIEW, [&](QDialog* preview) {
                 for (QToolButton* b : preview->findChildren<QToolButton*>())
                     if (b->defaultAction() && b->defaultAction()->text() == "Print") {
                         PrintInto(pdf);
                         QTest::mouseClick(b, Qt::LeftButton);
                         break;
                     }
                 if (preview->isVisible()) preview->close();
             });
         }},
    };

    // The preview's pages, drawn again into a file by the preview itself.
    const fs::path previewed = dir.Path() / "previewed.pdf";
    QPageLayout shown;
    int pages = 0;
    RunCommand(ID_FILE_PRINT_PREVIEW, [&](QDialog* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        auto* widget = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!widget) {
            ADD_FAILURE() << "no print preview";
            dialog->close();
            return;
        }
        pages = widget->pageCount();
        QPrinter* printer = preview->printer();
        shown = printer->pageLayout();
        const QString kept = printer->outputFileName();
        printer->setOutputFileName(QString::fromStdString(previewed.string()));
        widget->print();
        printer->setOutputFileName(kept);
        preview->close();
    });
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(shown.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(shown.orientation(), QPageLayout::Portrait);
    const std::string preview = testsupport::ReadFile(previewed);
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
    EXPECT_NEAR(MediaBox(preview).width(), a5.width(), 1.0);
    EXPECT_NEAR(MediaBox(preview).height(), a5.height(), 1.0);
    const std::string picture = PageContent(preview);
    ASSERT_FALSE(picture.empty());

    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const fs::path pdf = dir.Path() / "printed.pdf";
        fs::remove(pdf);
        path.print(pdf);
        const std::string printed = testsupport::ReadFile(pdf);
        ASSERT_EQ(printed.substr(0, 5), "%PDF-");
        EXPECT_NEAR(MediaBox(printed).width(), a5.width(), 1.0);
        EXPECT_NEAR(MediaBox(printed).height(), a5.height(), 1.0);
        EXPECT_TRUE(PageContent(printed) == picture) << "the printed picture is not the preview's";
    }
    platform::Services().SetPrinting(&fakes.printing);
}

// A problem with a noncircular slip surface and a line load at the crest, whose arrow is drawn
// above the highest point of the profile; its lowest profile line is the section's bottom.
const char* const kCrestLoad = R"(ENGlish units
PROfile line data follow -
1 1 Fill
0 170
80 170
140 100
220 100

2 2 Foundation
0 95
220 95


MATerial property data follow -
1 Fill
125 = unit weight
Very Strong
2 Foundation
120 = unit weight
Very Strong

LINe load data follow -
  1 40 170 0 -3000 1

ANAlysis/computation data follow
     Noncircular Search
                60.000000       170.000000  FIXED
               100.000000       125.000000
               140.000000        97.000000
               180.000000       100.000000  FIXED

                    1.000            0.100            50.00

NO compute
)";

// The problems: every example, and the crest load.
std::vector<std::string> Problems() {
    std::vector<std::string> names;
    for (const fs::path& file : testsupport::ExampleFiles()) names.push_back(file.stem().string());
    names.push_back("crest_load");
    return names;
}

template <class Base>
class PrintedOn : public testsupport::FrameOn<Base> {
protected:
    using testsupport::FrameOn<Base>::frame;
    // Opens the problem in a frame of the size.
    void OpenIn(const fs::path& file, QSize size) {
        app::InitializeView(frame.View()->ViewWindow());
        frame.resize(size);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::processEvents();
        ASSERT_TRUE(frame.FileOpen(file));
    }
};

class PrintedPage : public PrintedOn<::testing::TestWithParam<std::string>> {
protected:
    fs::path Problem() {
        const fs::path file = dir.Path() / (GetParam() + ".preinput-kliven");
        if (GetParam() == "crest_load")
            testsupport::WriteFile(file, kCrestLoad);
        else
            fs::copy_file(testsupport::ExamplesDir() / file.filename(), file,
                          fs::copy_options::overwrite_existing);
        return file;
    }
};

// Records of the data (clipped to the axes' frame) that reach beyond it, each by its kind and
// the first point beyond: an item cut off. The fills, which reach the frame and are cut there by
// design (the lowest material's), do not count.
std::vector<std::string> CutAtTheFrame(const platform::RecordingDeviceContext& page,
                                       const platform::DeviceRect& frame) {
    std::vector<std::string> cut;
    for (const auto& r : page.Records()) {
        if (r.attributes.clip.kind != platform::ClipKind::Rect ||
            !(r.attributes.clip.rect.Normalized() == frame) ||
            r.kind == platform::DcRecordKind::FillPolygon ||
            r.kind == platform::DcRecordKind::FillRect)
            continue;
        std::vector<platform::DevicePoint> points = r.points;
        for (const auto& line : r.lines) points.insert(points.end(), line.begin(), line.end());
        const auto out = std::find_if(points.begin(), points.end(), [&](platform::DevicePoint p) {
            return p.x < frame.left - 1 || p.x > frame.right + 1 || p.y < frame.top - 1 ||
                   p.y > frame.bottom + 1;
        });
        if (out != points.end())
            cut.push_back(std::string(platform::KindName(r.kind)) + " at " +
                          std::to_string(out->x) + "," + std::to_string(out->y));
    }
    return cut;
}

// Regression: a page printed after an open fitted the window the open fitted on the view, which
// took in an item drawn at a size in the screen's pixels (the crest load's arrow) at the view's
// scale: the page showed y 83.4 to 150.2 from one window and 83.4 to 146.5 from another. Printed
// with File > Print after an open, every example and the crest load show the same part of the
// world from a window of any shape, nothing cut off at the axes' frame.
TEST_P(PrintedPage, AfterAnOpenShowsTheSameWorldFromAnyWindowEveryItemWhole) {
    const fs::path file = Problem();
    std::vector<Cpp_Graphics::WorldRect> shown;
    for (const QSize size : {QSize(1024, 768), QSize(1400, 900), QSize(560, 900)}) {
        SCOPED_TRACE(size.width());
        OpenIn(file, size);
        fakes.printing.pages.clear();
        frame.OnCommand(ID_FILE_PRINT);
        ASSERT_EQ(fakes.printing.pages.size(), 1u);
        // The axes of the last fit, the page's: the world its frame holds.
        const platform::DeviceRect pageFrame = Cpp_Axes::Frame().Normalized();
        shown.push_back({Cpp_Axes::WorldXMin(), Cpp_Axes::WorldXMax(), Cpp_Axes::WorldYMin(),
                         Cpp_Axes::WorldYMax()});
        EXPECT_EQ(CutAtTheFrame(*fakes.printing.pages[0], pageFrame), std::vector<std::string>{});
    }
    const Cpp_Graphics::WorldRect& first = shown.front();
    const double tolerance = 1e-3 * (first.xmax - first.xmin);
    for (const Cpp_Graphics::WorldRect& r : shown) {
        EXPECT_NEAR(r.xmin, first.xmin, tolerance);
        EXPECT_NEAR(r.xmax, first.xmax, tolerance);
        EXPECT_NEAR(r.ymin, first.ymin, tolerance);
        EXPECT_NEAR(r.ymax, first.ymax, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, PrintedPage, ::testing::ValuesIn(Problems()),
                         [](const auto& info) { return info.param; });

// A page of paper as an image: a printing device context at 150 pixels per inch on a letter
// sheet across.
class PaperImage final : public platform::qt::PainterDeviceContext {
public:
    explicit PaperImage(QImage& image) {
        Begin(&image, {0, 0, image.width(), image.height()}, 150, 150);
    }
    ~PaperImage() override { End(); }
    bool IsPrinting() const override { return true; }
};

class PaperPrinting final : public platform::PrintService {
public:
    std::unique_ptr<platform::PrintJob> BeginPrint(const platform::PrintRequest&) override {
        struct Job final : platform::PrintJob {
            explicit Job(QImage& image) : dc(image) {}
            platform::DeviceContext& Page() override { return dc; }
            bool NewPage() override { return false; }
            bool End() override { return true; }
            PaperImage dc;
        };
        image = QImage(1650, 1275, QImage::Format_RGB32);
        image.fill(Qt::white);
        return std::make_unique<Job>(image);
    }
    bool PrintSetup() override { return false; }
    QImage image;
};

// The pixels along each line of the frame where it is not drawn whole: fewer pixels of its
// colour across the line than its pen is wide.
std::vector<std::string> FrameGaps(const QImage& image, const platform::DeviceRect& f, int pen) {
    std::vector<std::string> gaps;
    const QRgb ink = QColor(Qt::black).rgb();
    const auto across = [&](int x, int y, bool horizontal) {
        int n = 0;
        for (int d = -pen; d <= pen; ++d) {
            const int px = horizontal ? x : x + d, py = horizontal ? y + d : y;
            n += image.rect().contains(px, py) && image.pixel(px, py) == ink;
        }
        return n;
    };
    const struct {
        const char* name;
        bool horizontal;
        int at, from, to;
    } edges[] = {{"bottom", true, f.bottom, f.left, f.right},
                 {"top", true, f.top, f.left, f.right},
                 {"left", false, f.left, f.top, f.bottom},
                 {"right", false, f.right, f.top, f.bottom}};
    for (const auto& e : edges) {
        int missing = 0;
        for (int t = e.from + pen; t <= e.to - pen; ++t)
            missing += across(e.horizontal ? t : e.at, e.horizontal ? e.at : t, e.horizontal) < pen;
        if (missing > 0) gaps.push_back(std::string(e.name) + ": " + std::to_string(missing));
    }
    return gaps;
}

// Regression: the lowest material's fill reaches the frame's bottom, and the data's clip to the
// frame holds its lines' inner half, so the fill covered the bottom line of a printed page (6%
// of it drawn on a problem whose lowest profile line is the section's bottom), and the view's
// left line after a zoom in. On the page and on the view, after a whole drawing and after a
// change drawn on the view's kept picture, every line of the frame is whole.
using PrintedFrame = PrintedOn<::testing::Test>;

TEST_F(PrintedFrame, IsDrawnWholeOverTheFills) {
    const fs::path file = dir.Path() / "crest_load.preinput-kliven";
    testsupport::WriteFile(file, kCrestLoad);
    OpenIn(file, QSize(1024, 768));
    PaperPrinting paper;
    platform::Services().SetPrinting(&paper);
    frame.OnCommand(ID_FILE_PRINT);
    platform::Services().SetPrinting(&fakes.printing);
    ASSERT_FALSE(paper.image.isNull());
    const int pen = static_cast<int>(std::lround(150 / 96.0));
    EXPECT_EQ(FrameGaps(paper.image, Cpp_Axes::Frame().Normalized(), pen),
              std::vector<std::string>{});

    // The view, zoomed in about its centre so that the fills reach past every side.
    app::DrawingView* view = frame.View();
    const QPoint centre = view->rect().center();
    QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    view->Redraw();
    view->repaint();
    EXPECT_EQ(FrameGaps(view->Image(), Cpp_Axes::Frame().Normalized(), 1),
              std::vector<std::string>{});
    // A change drawn on the kept picture (a fill over the whole view) leaves the frame whole too.
    const platform::DeviceRect all{0, 0, view->width(), view->height()};
    EXPECT_TRUE(Cpp_Graphics::DrawOnPicture([&](const RenderContext& rc) {
        rc.Dc().FillRect(all, 0x2050A0);
        return all;
    }));
    view->repaint();
    EXPECT_EQ(FrameGaps(view->Image(), Cpp_Axes::Frame().Normalized(), 1),
              std::vector<std::string>{});
}

}  // namespace
