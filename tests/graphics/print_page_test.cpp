// The printed page: margins, header and footer texts, template parsing, and a print job.

#include "core/file_io.h"
#include "core/preferences.h"
#include "graphics/fill_patterns.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics_fixture.h"
#include "graphics/print_header_footer.h"
#include "graphics/print_page.h"
#include "graphics/render_context.h"
#include "loads/generation_dialogs.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/read_input_file.h"
#include "model/reinforcement_generation.h"
#include "model/subsystem_registration.h"
#include "model/view_painting.h"
#include "platform/services.h"
#include "registry/block_readers.h"
#include "registry/display_selections.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using platform::DcRecordKind;

platform::PrintRequest DocRequest() {
    platform::PrintRequest request;
    request.documentName = "doc";
    return request;
}

std::time_t Feb12At030709() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 1;
    t.tm_mday = 12;
    t.tm_hour = 3;
    t.tm_min = 7;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class PrintPageTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        Cpp_KlivenSettings::Reset();
        Cpp_PrintHeaderFooter::InitializeDefaults();
        Cpp_PrintHeaderFooter::SetClock(&Feb12At030709);
    }
    void TearDown() override {
        Cpp_PrintHeaderFooter::SetClock(nullptr);
        GraphicsFixture::TearDown();
    }
};

TEST_F(PrintPageTest, MarginRectangleFromThePrintableArea) {
    platform::RecordingDeviceContext printer(5100 - 200, 6600 - 200);
    printer.SetPixelsPerInch(600, 600);
    printer.SetPrinting(true);
    printer.SetPhysicalPageRect({-100, -100, 5000, 6500});  // 5100 x 6600, offsets 100
    ASSERT_TRUE(Cpp_PrintHeaderFooter::ComputePrintMargins(printer));
    EXPECT_EQ(Cpp_PrintHeaderFooter::CopyPrintMargins(),
              (platform::DeviceRect{650, 500, 4250, 5900}));
}

TEST_F(PrintPageTest, TemplatesParse) {
    Cpp_PrintHeaderFooter::ParseHeaderFooterCodes(true, "&lA&&B&xC");
    const auto& items = Cpp_PrintHeaderFooter::Items(true);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, 2);
    EXPECT_EQ(items[0].alignment, 1);
    EXPECT_EQ(items[0].text, "A&B&xC");
    Cpp_PrintHeaderFooter::ParseHeaderFooterCodes(false, "&lDate: &d&cFilename: &f&rTime: &t");
    const auto& f = Cpp_PrintHeaderFooter::Items(false);
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[1].kind, 5);
    EXPECT_EQ(f[5].kind, 6);
    EXPECT_EQ(f[5].alignment, 3);
}

TEST_F(PrintPageTest, PageWithHeaderFooterAndFrame) {
    dc.SetPixelsPerInch(600, 600);
    dc.SetPageRect({0, 0, 4800, 6300});
    dc.SetPhysicalPageRect({-150, -150, 4950, 6450});
    Cpp_PrintHeaderFooter::ComputePrintMargins(dc);
    const platform::DeviceRect before = Cpp_PrintHeaderFooter::CopyPrintMargins();
    Cpp_PrintHeaderFooter::DefaultText(Rc(), "Slope at the quarry",
                                       "/data/jobs/slope.preinput-kliven");
    const auto texts = dc.Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Slope at the quarry");
    EXPECT_EQ(texts[1], "Date: Thu Feb 12 2026");
    EXPECT_EQ(texts[2], "Filename: slope.preinput-kliven");
    EXPECT_EQ(texts[3], "Time:  03:07:09");
    const auto records = dc.OfKind(DcRecordKind::Text);
    EXPECT_EQ(records[0].points[0].y, before.top);   // header at the top margin
    EXPECT_EQ(records[1].points[0].x, before.left);  // left text at the left margin
    const int h = 600 * 12 / 72;                     // the 12 point font
    EXPECT_EQ(records[3].points[0].y, before.bottom - h);
    // The drawing fits between header and footer.
    const platform::DeviceRect after = Cpp_PrintHeaderFooter::CopyPrintMargins();
    EXPECT_EQ(after.top, before.top + h);
    EXPECT_EQ(after.bottom, before.bottom - h);
    // The frame outlines the margin rectangle before narrowing.
    const auto frame = dc.OfKind(DcRecordKind::Polyline).at(0).points;
    EXPECT_EQ(frame.front(), (platform::DevicePoint{before.left, before.bottom}));
    EXPECT_EQ(frame[2], (platform::DevicePoint{before.right, before.top}));
}

// Regression: the centred text was centred whatever the others took, so the footer's date ran
// into "Filename:". On every paper size and orientation no two texts overlap, and all of them
// stay between the header's top and the footer's bottom margin.
TEST_F(PrintPageTest, HeaderAndFooterTextsNeverOverlap) {
    const char* const kFile = "/data/jobs/slope.preinput-kliven";
    struct Page {
        const char* name;
        int ppi, width, height;
        const char* heading;
        const char* file;
    } pages[] = {
        {"letter portrait", 600, 5100, 6600, "Slope at the quarry", kFile},
        {"letter landscape", 600, 6600, 5100, "Slope at the quarry", kFile},
        {"A5 portrait, long names", 300, 1748, 2480,
         "Embankment on soft clay with measured pore-water pressures and a geogrid",
         "/data/jobs/a_rather_long_name_for_a_problem_file.preinput-kliven"},
        {"A3 landscape", 300, 4961, 3508, "Quarry face", "q.preinput-kliven"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        dc.Clear();
        Cpp_KlivenSettings::Reset();
        Cpp_PrintHeaderFooter::InitializeDefaults();
        dc.SetPixelsPerInch(p.ppi, p.ppi);
        dc.SetPageRect({0, 0, p.width - 2 * p.ppi / 4, p.height - 2 * p.ppi / 4});
        dc.SetPhysicalPageRect({-p.ppi / 4, -p.ppi / 4, p.width - p.ppi / 4, p.height - p.ppi / 4});
        Cpp_PrintHeaderFooter::ComputePrintMargins(dc);
        const platform::DeviceRect margins = Cpp_PrintHeaderFooter::CopyPrintMargins();
        Cpp_PrintHeaderFooter::DefaultText(Rc(), p.heading, p.file);
        const auto records = dc.OfKind(DcRecordKind::Text);
        ASSERT_EQ(records.size(), 4u);
        const int h = p.ppi * 12 / 72;
        std::vector<platform::DeviceRect> boxes;
        for (const auto& r : records) {
            const int w = static_cast<int>(r.text.size()) * (h / 2);
            boxes.push_back({r.points[0].x, r.points[0].y, r.points[0].x + w, r.points[0].y + h});
            EXPECT_GE(boxes.back().top, margins.top) << r.text;
            EXPECT_LE(boxes.back().bottom, margins.bottom) << r.text;
        }
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const auto& p = boxes[a];
                const auto& q = boxes[b];
                const bool apart = p.right <= q.left || q.right <= p.left || p.bottom <= q.top ||
                                   q.bottom <= p.top;
                EXPECT_TRUE(apart) << records[a].text << " / " << records[b].text;
            }
        // The drawing gets what the texts leave.
        const platform::DeviceRect after = Cpp_PrintHeaderFooter::CopyPrintMargins();
        for (const auto& box : boxes)
            EXPECT_TRUE(box.bottom <= after.top || box.top >= after.bottom);
    }
}

TEST_F(PrintPageTest, PrintJobDrawsOnAPrinterPageAndRestoresTheScreen) {
    FitSquare(0, 10, 0, 10);
    const double s = Cpp_Graphics::XScale();
    platform::DeviceRect fitted;
    platform::DeviceContext* drawnOn = nullptr;
    const bool ok = PrintDrawing(DocRequest(), "Heading", "a.preinput-kliven",
                                 [&](platform::DeviceContext& page, Cpp_Graphics::ViewMapping& m,
                                     const platform::DeviceRect& r) {
                                     fitted = r;
                                     drawnOn = &page;
                                     EXPECT_TRUE(m.stale);  // the page's own, to be fitted
                                 });
    EXPECT_TRUE(ok);
    EXPECT_EQ(fakes.printing.jobsEnded, 1);
    ASSERT_EQ(fakes.printing.pages.size(), 1u);
    EXPECT_EQ(fakes.printing.pages[0]->Texts().at(0), "Heading");
    EXPECT_EQ(drawnOn, fakes.printing.pages[0].get());
    EXPECT_GT(fitted.top, 0);
    EXPECT_EQ(Cpp_Graphics::XScale(), s);
    fakes.printing.cancel = true;
    EXPECT_FALSE(PrintDrawing(DocRequest(), "", "", nullptr));
}

// A printed page (print and print preview) is fitted to the printer; afterwards the view shows
// the same part of the world at the same scale as before (a wheel zoom included), and its next
// paint lays the grid out where it was, not on the printer's extent.
TEST_F(PrintPageTest, PrintingLeavesTheViewsExtentAndGrid) {
    Cpp_GraphicGrid::Reset();
    s_GridSettingsType grid;
    grid.spacing = 5;
    ASSERT_TRUE(Cpp_GraphicGrid::ApplySettings(grid));
    dc.SetPageRect({0, 0, 1000, 700});
    const platform::DeviceRect screen{0, 0, 1000, 700};
    Cpp_Graphics::SetWindow(0, 200, 0, 100);
    Cpp_Graphics::InvalidateScale();
    PaintProblemView(dc, screen, nullptr, Cpp_Graphics::kOutputScreen, 2);
    Cpp_Graphics::ZoomAtPixel(true, 300, 200);
    PaintProblemView(dc, screen, nullptr, Cpp_Graphics::kOutputScreen, 2);
    const Cpp_Graphics::WorldRect visible = Cpp_Graphics::GetVisibleWindow();
    const Cpp_Graphics::WorldRect window = Cpp_Graphics::GetWindow();
    const double scale = Cpp_Graphics::XScale(), xOffset = Cpp_Graphics::XOffset(),
                 yOffset = Cpp_Graphics::YOffset();
    const std::vector<int> columns = Cpp_GraphicGrid::VerticalLines();
    const std::vector<int> rows = Cpp_GraphicGrid::HorizontalLines();
    ASSERT_FALSE(columns.empty());
    ASSERT_FALSE(rows.empty());

    const PictureDrawFunction draw = [](platform::DeviceContext& page,
                                        Cpp_Graphics::ViewMapping& mapping,
                                        const platform::DeviceRect& rect) {
        PaintProblemView(page, mapping, rect, nullptr, Cpp_Graphics::kOutputPrinter, 2);
    };
    ASSERT_TRUE(PrintDrawing(DocRequest(), "Heading", "/data/a.preinput-kliven", draw));
    ASSERT_EQ(fakes.printing.pages.size(), 1u);
    EXPECT_FALSE(fakes.printing.pages[0]->Records().empty());

    EXPECT_FALSE(Cpp_Graphics::ScaleIsStale());
    EXPECT_EQ(Cpp_Graphics::GetVisibleWindow(), visible);
    EXPECT_EQ(Cpp_Graphics::GetWindow(), window);
    EXPECT_EQ(Cpp_Graphics::XScale(), scale);
    EXPECT_EQ(Cpp_Graphics::XOffset(), xOffset);
    EXPECT_EQ(Cpp_Graphics::YOffset(), yOffset);
    PaintProblemView(dc, screen, nullptr, Cpp_Graphics::kOutputScreen, 2);
    EXPECT_EQ(Cpp_GraphicGrid::VerticalLines(), columns);
    EXPECT_EQ(Cpp_GraphicGrid::HorizontalLines(), rows);
    Cpp_GraphicGrid::Reset();
}

// The copy reaches the picture service only with a size: an empty size, or no service
// registered (the stand-in), copies nothing; a registered service gets the size as given.
TEST(CopyDrawingTest, ThePictureServiceGetsOnlyARealSize) {
    struct Recording final : platform::PictureCopyService {
        bool CopyPicture(int w, int h, int p, const DrawViewFunction&) override {
            calls.push_back({w, h, p});
            return true;
        }
        std::vector<std::vector<int>> calls;
    } copy;
    const PictureDrawFunction draw = [](platform::DeviceContext&, Cpp_Graphics::ViewMapping&,
                                        const platform::DeviceRect&) {};
    EXPECT_FALSE(CopyDrawingToClipboard(400, 300, 96, draw));  // the stand-in
    platform::Services().SetPictureCopy(&copy);
    const struct {
        int width, height, ppi;
        bool copied;
    } cases[] = {
        {400, 300, 96, true}, {0, 300, 96, false}, {400, -1, 96, false}, {400, 300, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CopyDrawingToClipboard(c.width, c.height, c.ppi, draw), c.copied)
            << c.width << " x " << c.height << " at " << c.ppi;
    platform::Services().SetPictureCopy(nullptr);
    EXPECT_EQ(copy.calls, (std::vector<std::vector<int>>{{400, 300, 96}}));
}

}  // namespace

namespace {

// A page is drawn on its own mapping: while it is drawn, and after, the view's mapping is the
// one input converts a mouse pixel with, and the view shows what it showed.
TEST_F(PrintPageTest, APageDrawnWhileTheViewShowsAnotherMappingLeavesTheViews) {
    dc.SetPageRect({0, 0, 1000, 700});
    Cpp_Graphics::SetWindow(0, 200, 0, 100);
    Cpp_Graphics::InvalidateScale();
    PaintProblemView(dc, {0, 0, 1000, 700}, nullptr, Cpp_Graphics::kOutputScreen, 2);
    Cpp_Graphics::ZoomAtPixel(true, 300, 200);
    const Cpp_Graphics::ViewMapping view = Cpp_Graphics::ViewMappingInUse();
    double viewX = 0, viewY = 0, pageX = 0, pageY = 0;
    const PictureDrawFunction draw = [&](platform::DeviceContext& page,
                                         Cpp_Graphics::ViewMapping& mapping,
                                         const platform::DeviceRect& rect) {
        PaintProblemView(page, mapping, rect, nullptr, Cpp_Graphics::kOutputPrinter, 2);
        Cpp_Graphics::PixelToWorldPoint(300, 200, viewX, viewY);
        RenderContext(page, mapping, Cpp_Graphics::kOutputPrinter)
            .PixelToWorldPoint(300, 200, pageX, pageY);
    };
    ASSERT_TRUE(PrintDrawing(DocRequest(), "Heading", "a.preinput-kliven", draw));
    // The mouse pixel converts on the view's mapping, not on the page's.
    double x = 0, y = 0;
    RenderContext(dc, view, Cpp_Graphics::kOutputScreen).PixelToWorldPoint(300, 200, x, y);
    EXPECT_EQ(viewX, x);
    EXPECT_EQ(viewY, y);
    EXPECT_NE(pageX, x);
    EXPECT_EQ(Cpp_Graphics::ViewMappingInUse(), view);
    // The same page again: the view's zoom did not leak into it.
    const auto first = fakes.printing.pages[0]->Records();
    ASSERT_TRUE(PrintDrawing(DocRequest(), "Heading", "a.preinput-kliven", draw));
    ASSERT_EQ(fakes.printing.pages.size(), 2u);
    EXPECT_EQ(fakes.printing.pages[1]->Records().size(), first.size());
    EXPECT_EQ(Cpp_Graphics::ViewMappingInUse(), view);
}

}  // namespace

namespace {

// The box of what the records drew: their points, within their clip rectangles.
platform::DeviceRect BoxOf(const std::vector<platform::DcRecord>& records) {
    platform::DeviceRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& r : records) {
        platform::DeviceRect own{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        const auto add = [&own](platform::DevicePoint p) {
            own = {std::min(own.left, p.x), std::min(own.top, p.y), std::max(own.right, p.x),
                   std::max(own.bottom, p.y)};
        };
        for (const auto& p : r.points) add(p);
        for (const auto& line : r.lines)
            for (const auto& p : line) add(p);
        if (r.kind == DcRecordKind::Rectangle || r.kind == DcRecordKind::FillRect ||
            r.kind == DcRecordKind::Ellipse || r.kind == DcRecordKind::Arc) {
            add({r.rect.Normalized().left, r.rect.Normalized().top});
            add({r.rect.Normalized().right, r.rect.Normalized().bottom});
        }
        if (r.attributes.clip.kind == platform::ClipKind::Rect) {
            const platform::DeviceRect c = r.attributes.clip.rect;
            own = {std::max(own.left, c.left), std::max(own.top, c.top),
                   std::min(own.right, c.right), std::min(own.bottom, c.bottom)};
        }
        if (own.left > own.right || own.top > own.bottom) continue;
        box = {std::min(box.left, own.left), std::min(box.top, own.top),
               std::max(box.right, own.right), std::max(box.bottom, own.bottom)};
    }
    return box;
}

// The nails' longitudinal force diagrams: their count, and how wide they are in the picture's
// pixels (summed).
struct s_ForceBands {
    int count = 0;
    double width = 0;
};
s_ForceBands ForceBands(const platform::RecordingDeviceContext& dc) {
    const platform::Brush hatch = Cpp_FillPatterns::CreatePatternBrush(26);
    double width = 0;
    s_ForceBands bands;
    for (const auto& r : dc.OfKind(DcRecordKind::FillPolygon)) {
        if (!(r.attributes.brush == hatch) || r.points.size() != 4) continue;
        ++bands.count;
        const auto distance = [](platform::DevicePoint a, platform::DevicePoint b) {
            return std::hypot(double(b.x - a.x), double(b.y - a.y));
        };
        width += distance(r.points[0], r.points[3]);
    }
    bands.width = width;
    return bands;
}

// A whole example printed on a portrait A4 sheet shows what the screen shows: the section,
// wider than tall, turns the paper to landscape; the drawing fills the area between header and
// footer across and stays centred inside it up and down, its axes and fills ending with the
// view's picture rather than at the paper's edge; the nails' force diagrams are all there, as
// wide on paper as on the screen (a pixel of the screen's 96 to the inch is 6.25 of the page's
// 600), whatever the screen's scale, so that no window's shape changes the page.
TEST_F(PrintPageTest, AnExamplePrintsWhatTheScreenShowsAndFillsThePage) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "reinforced_embankment.preinput-kliven";
    std::filesystem::copy_file(testsupport::ExamplesDir() / "reinforced_embankment.preinput-kliven",
                               file);
    const auto previous = std::filesystem::current_path();
    InitializeBlockReaders();
    ASSERT_TRUE(ReadInputDataFile(nullptr, file));
    std::filesystem::current_path(previous);
    Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::CurrentDataSet();
    ASSERT_TRUE(ds->SlopeGeometry().Generate(ds->ProfileLines(), false, nullptr));
    // The nails' units as the dialog offers them; the geogrid stays.
    struct NailUnits final : Cpp_ReinforcementGenerationDialogs {
        NailUnits() { ReinforcementGenerationDialogsSlot().Set(this); }
        ~NailUnits() override { ReinforcementGenerationDialogsSlot().Reset(); }
        bool EditNailGenerationUnits(int&, int&) override { return true; }
        bool EditGeogridGenerationOptions(s_GeogridGenerationOptions&) override { return false; }
        bool ChooseXValue(const std::vector<double>&, int&) override { return false; }
    } units;
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
    ASSERT_TRUE(GenerateNailReinforcement(*ds, nullptr));

    InitializeViewDrawing();
    ZoomToExtents(0, 160, 10, 50);
    dc.SetPageRect({0, 0, 1000, 600});
    PaintProblemView(dc, {0, 0, 1000, 600}, ds, Cpp_Graphics::kOutputScreen, 1);
    const s_ForceBands screen = ForceBands(dc);
    ASSERT_EQ(screen.count, 5);  // the geogrid's segment and the four nails'

    // A4 at 600 dpi, portrait, with offsets of a quarter inch.
    fakes.printing.pageRect = {0, 0, 4960 - 300, 7016 - 300};
    fakes.printing.sheetRect = {-150, -150, 4960 - 150, 7016 - 150};
    const PictureDrawFunction draw = [ds](platform::DeviceContext& page,
                                          Cpp_Graphics::ViewMapping& mapping,
                                          const platform::DeviceRect& rect) {
        PaintProblemView(page, mapping, rect, ds, Cpp_Graphics::kOutputPrinter, 1);
    };
    ASSERT_TRUE(PrintDrawing(DocRequest(), "Heading", file.string(), draw));
    ASSERT_EQ(fakes.printing.pages.size(), 1u);
    EXPECT_EQ(fakes.printing.requests.at(0).orientation, platform::PageOrientation::Landscape);
    const platform::RecordingDeviceContext& page = *fakes.printing.pages[0];
    EXPECT_GT(page.PhysicalPageRect().Width(), page.PhysicalPageRect().Height());

    // Header, footer and frame come first; the drawing follows.
    const auto& records = page.Records();
    ASSERT_GT(records.size(), 5u);
    const platform::DeviceRect area = Cpp_PrintHeaderFooter::CopyPrintMargins();
    const platform::DeviceRect box =
        BoxOf(std::vector<platform::DcRecord>(records.begin() + 5, records.end()));
    EXPECT_GE(box.left, area.left);
    EXPECT_LE(box.right, area.right);
    EXPECT_GE(box.top, area.top);
    EXPECT_LE(box.bottom, area.bottom);
    EXPECT_GE(box.Width(), area.Width() * 0.98) << "the drawing fills the area across";
    EXPECT_LE(box.Height(), area.Height() * 0.95) << "nothing drawn beyond the view's picture";
    EXPECT_NEAR(box.top - area.top, area.bottom - box.bottom, area.Height() * 0.01);

    const s_ForceBands printed = ForceBands(page);
    EXPECT_EQ(printed.count, screen.count);
    EXPECT_NEAR(printed.width / (screen.width * 600 / 96.0), 1.0, 0.05);
    Cpp_Kliven4Data::DeleteAllDataSets();
    Cpp_FileIO::ResetForTests();
}

}  // namespace

namespace {

// What the drawing of the data put on a picture (what is clipped to the frame: not the axes,
// the header or the footer): each kind of figure by its colours with its widest pen and its
// largest mark, and each label by its text and colour, counted.
struct s_DrawnData {
    struct Figure {
        int pen = 0;
        int size = 0;
    };
    std::map<std::string, Figure> figures;
    std::map<std::string, int> labels;
};

std::string ColourText(platform::ColorRef colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour & 0xFFFFFFu);
    return text;
}

// Leaves out the marks of the world's origin, which only the screen's grid draws.
s_DrawnData DrawnData(const platform::RecordingDeviceContext& dc, platform::DevicePoint origin) {
    s_DrawnData drawn;
    // A label drawn again in its place (the screen draws the material tables over its grid
    // once more) is one label.
    std::set<std::tuple<std::string, int, int>> placed;
    for (const auto& r : dc.Records()) {
        if (r.attributes.clip.kind == platform::ClipKind::None) continue;
        const platform::DcAttributes& a = r.attributes;
        if (r.kind == DcRecordKind::Text) {
            const std::string label = "'" + r.text + "' in " + ColourText(a.textColor);
            if (placed.emplace(label, r.points[0].x, r.points[0].y).second) ++drawn.labels[label];
            continue;
        }
        const platform::DeviceRect box = r.rect.Normalized();
        if (r.kind == DcRecordKind::Ellipse &&
            origin == platform::DevicePoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2})
            continue;
        int size = 0;
        if (r.kind == DcRecordKind::Ellipse || r.kind == DcRecordKind::Rectangle ||
            r.kind == DcRecordKind::FillRect)
            size = std::max(box.Width(), box.Height());
        if (r.kind == DcRecordKind::Polygon && r.points.size() <= 4) {
            const auto [x0, x1] = std::minmax_element(r.points.begin(), r.points.end(),
                                                      [](auto p, auto q) { return p.x < q.x; });
            const auto [y0, y1] = std::minmax_element(r.points.begin(), r.points.end(),
                                                      [](auto p, auto q) { return p.y < q.y; });
            size = std::max(x1->x - x0->x, y1->y - y0->y);
        }
        const bool filled = r.kind == DcRecordKind::Polygon ||
                            r.kind == DcRecordKind::FillPolygon ||
                            r.kind == DcRecordKind::Ellipse || r.kind == DcRecordKind::Rectangle;
        const bool stroked = r.kind != DcRecordKind::FillRect &&
                             r.kind != DcRecordKind::FillPolygon &&
                             a.pen.style != platform::PenStyle::Null;
        std::string key = platform::KindName(r.kind);
        if (r.kind == DcRecordKind::FillRect) key += " " + ColourText(r.color);
        if (stroked) key += " pen " + ColourText(a.pen.color);
        if (filled && a.brush.kind != platform::BrushKind::Hollow)
            key += " brush " + ColourText(a.brush.kind == platform::BrushKind::Solid ? a.brush.color
                                                                                     : a.textColor);
        s_DrawnData::Figure& f = drawn.figures[key];
        f.pen = std::max(f.pen, stroked ? a.pen.width : 0);
        f.size = std::max(f.size, size);
    }
    return drawn;
}

// Regression: the page lacked the profile lines' and piezometric lines' numbers with their
// frames, the noncircular slip surface and its points; the geogrids' pens, the nail's head bar,
// the thinnest lines and the frames of labels kept their screen pixels, hairlines on paper.
// Each example with everything shown prints every label and every kind of figure the view
// draws, each pen and mark as large on paper as on the screen.
TEST_F(PrintPageTest, APageShowsEveryLabelAndMarkTheViewDrawsAsLarge) {
    constexpr int kScreenPpi = 96, kPagePpi = 600;
    constexpr double kRatio = double(kPagePpi) / kScreenPpi;
    for (const char* name : {"loaded_embankment", "reinforced_embankment",
                             "embankment_noncircular_search", "interpolated_pressures"}) {
        SCOPED_TRACE(name);
        testsupport::TempDir dir;
        const auto file = dir.Path() / (std::string(name) + ".preinput-kliven");
        std::filesystem::copy_file(
            testsupport::ExamplesDir() / (std::string(name) + ".preinput-kliven"), file);
        const auto previous = std::filesystem::current_path();
        InitializeBlockReaders();
        ASSERT_TRUE(ReadInputDataFile(nullptr, file));
        std::filesystem::current_path(previous);
        Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::CurrentDataSet();
        for (int option = 0; option < kNumberOfDisplayOptions; ++option)
            ds->SetDisplayOption(option, true);
        ds->DisplayFlags().materialTable[0] = ds->DisplayFlags().materialTable[1] = true;
        InitializeViewDrawing();
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        ASSERT_TRUE(Cpp_Kliven4Data::ExtentsOfAllDataSets(xmin, xmax, ymin, ymax));
        ZoomToExtents(xmin, xmax, ymin, ymax);
        PaintProblemView(dc, {0, 0, 1000, 600}, ds, Cpp_Graphics::kOutputScreen, 1);
        // The window asked for is what the view shows, so that the page shows it too.
        const Cpp_Graphics::WorldRect shown = Cpp_Graphics::GetVisibleWindow();
        Cpp_Graphics::SetWindow(shown.xmin, shown.xmax, shown.ymin, shown.ymax);
        Cpp_Graphics::InvalidateScale();
        platform::RecordingDeviceContext view(1000, 600);
        PaintProblemView(view, {0, 0, 1000, 600}, ds, Cpp_Graphics::kOutputScreen, 1);
        const s_DrawnData screen = DrawnData(view, Cpp_Graphics::WorldToPixel(0, 0));

        fakes.printing.pages.clear();
        fakes.printing.pixelsPerInch = kPagePpi;
        fakes.printing.pageRect = {0, 0, 6600 - 300, 5100 - 300};
        fakes.printing.sheetRect = {-150, -150, 6600 - 150, 5100 - 150};
        ASSERT_TRUE(PrintDrawing(
            DocRequest(), "Heading", file.string(),
            [ds](platform::DeviceContext& page, Cpp_Graphics::ViewMapping& mapping,
                 const platform::DeviceRect& rect) {
                PaintProblemView(page, mapping, rect, ds, Cpp_Graphics::kOutputPrinter, 1);
            }));
        const s_DrawnData page = DrawnData(*fakes.printing.pages.at(0), {-1, -1});

        EXPECT_EQ(page.labels, screen.labels);
        for (const auto& [figure, drawn] : screen.figures) {
            const auto printed = page.figures.find(figure);
            if (printed == page.figures.end()) {
                ADD_FAILURE() << figure << " is not on the page";
                continue;
            }
            // A pen or a mark of a whole number of screen pixels is as wide on paper, give
            // or take what the screen's pixels lose.
            const auto asLarge = [&](int onScreen, int onPage) {
                const double r = onPage / (onScreen * kRatio);
                return onScreen == 0 ? onPage == 0 : r >= 0.75 && r <= 1.45;
            };
            EXPECT_TRUE(asLarge(drawn.pen, printed->second.pen))
                << figure << ": a pen of " << drawn.pen << " pixels on the screen, "
                << printed->second.pen << " on the page";
            EXPECT_TRUE(asLarge(drawn.size, printed->second.size))
                << figure << ": " << drawn.size << " pixels on the screen, " << printed->second.size
                << " on the page";
        }
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_FileIO::ResetForTests();
    }
}

}  // namespace

namespace {

// Regression: a page showed what the view showed, so the screen's shape widened it: a section
// 220 wide printed over -160..390 from one window and -140..360 from another, using 40% of the
// paper. Whatever the view's shape, and after a resize kept the scale or a wheel zoom went in
// and out again, the page fits the window asked for to its drawing area.
TEST_F(PrintPageTest, APageFitsTheWindowAskedForWhateverTheViewsShape) {
    const Cpp_Graphics::WorldRect asked{0, 220, 0, 60};
    const struct {
        const char* name;
        platform::DeviceRect client;
        platform::DeviceRect resized;  // then kept at its scale (empty: not resized)
        bool wheel;                    // a wheel zoom in and out again
    } views[] = {
        {"1024 x 768", {0, 0, 1024, 600}, {}, false},
        {"1400 x 900", {0, 0, 1400, 730}, {}, false},
        {"tall", {0, 0, 500, 900}, {}, false},
        {"resized", {0, 0, 800, 500}, {0, 0, 1400, 900}, false},
        {"wheel", {0, 0, 1400, 730}, {}, true},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        Cpp_Graphics::Reset();
        fakes.printing.pages.clear();
        fakes.printing.requests.clear();
        Cpp_Graphics::SetWindow(asked.xmin, asked.xmax, asked.ymin, asked.ymax);
        Cpp_Graphics::InvalidateScale();
        platform::RecordingDeviceContext view(v.client.Width(), v.client.Height());
        PaintProblemView(view, v.client, nullptr, Cpp_Graphics::kOutputScreen, 2);
        if (v.resized.Width() > 0) {
            // The view keeps its scale and centre: its next fit takes the window of its size.
            const double s = Cpp_Graphics::XScale();
            const double cx = (asked.xmin + asked.xmax) / 2, cy = (asked.ymin + asked.ymax) / 2;
            const double w = v.resized.Width() / s / 2, h = v.resized.Height() / s / 2;
            Cpp_Graphics::SetFittedWindow(cx - w, cx + w, cy - h, cy + h);
            Cpp_Graphics::InvalidateScale();
            PaintProblemView(view, v.resized, nullptr, Cpp_Graphics::kOutputScreen, 2);
        }
        if (v.wheel) {
            Cpp_Graphics::ZoomAtPixel(true, 300, 200);
            Cpp_Graphics::ZoomAtPixel(false, 300, 200);
        }
        Cpp_Graphics::WorldRect shown;
        ASSERT_TRUE(PrintDrawing(
            DocRequest(), "Heading", "a.preinput-kliven",
            [&shown](platform::DeviceContext& page, Cpp_Graphics::ViewMapping& mapping,
                     const platform::DeviceRect& rect) {
                PaintProblemView(page, mapping, rect, nullptr, Cpp_Graphics::kOutputPrinter, 2);
                shown = mapping.visible;
            }));
        EXPECT_EQ(fakes.printing.requests.at(0).orientation, platform::PageOrientation::Landscape);
        EXPECT_NEAR(shown.xmin, asked.xmin, 1.0);
        EXPECT_NEAR(shown.xmax, asked.xmax, 1.0);
        EXPECT_NEAR(shown.ymin, asked.ymin, 1.0);
        EXPECT_NEAR(shown.ymax, asked.ymax, 1.0);
    }
}

}  // namespace
