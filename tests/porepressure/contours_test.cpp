// Contours: the interval and the contour values, tracing through the triangles, the cache, and
// the drawing of labelled lines with a gap at each label.

#include "core/text_exception.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/render_context.h"
#include "porepressure/contours.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/pp_drawing_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::DcRecordKind;

TEST(ContourInterval, FollowsTheOneTwoFiveRule) {
    const struct {
        double max, min, interval;
    } cases[] = {{1000, 3, 50}, {1000, 0, 50}, {0.037, 0, 0.002}, {10, 0, 0.5}, {1, 0, 0.05}};
    for (const auto& c : cases) {
        double interval = 0;
        ASSERT_TRUE(Cpp_Contours::GetContourInterval(c.max, c.min, 20, interval));
        EXPECT_NEAR(interval, c.interval, c.interval * 1e-9) << c.max << " " << c.min;
    }
}

TEST(ContourInterval, NoRangeThrowsTheText) {
    double interval = 0;
    for (double max : {5.0, std::nan("")}) {
        try {
            Cpp_Contours::GetContourInterval(max, 5.0, 20, interval);
            FAIL();
        } catch (const Cpp_TextException& e) {
            EXPECT_EQ(e.Text(),
                      "Cpp_Contours::GetContourInterval - Failed to get contour interval");
        }
    }
}

TEST(ContourLabelText, DecimalsOnlyWhenTheyShow) {
    EXPECT_EQ(Cpp_ContourLabel::FormatValue(12.04, 1), "12");
    EXPECT_EQ(Cpp_ContourLabel::FormatValue(12.06, 1), "12.1");
    EXPECT_EQ(Cpp_ContourLabel::FormatValue(50.0, 2), "50");
    EXPECT_EQ(Cpp_ContourLabel::FormatValue(0.002, 3), "0.002");
    EXPECT_EQ(Cpp_ContourLabel::FormatValue(-2.5, 0), "-2");  // "%1.0f" rounds half to even
    EXPECT_LE(Cpp_ContourLabel::FormatValue(1e30, 2).size(), 20u);
}

class ContoursTest : public PpDrawingFixture {
protected:
    static std::vector<double> Values(Cpp_Contours& c) {
        std::vector<double> values;
        double v = 0;
        bool label = false, major = false;
        for (bool more = c.FirstContourValue(c.Minimum(), v, label, major); more;
             more = c.NextContourValue(v, label, major))
            values.push_back(v);
        return values;
    }
    void Attributes() {
        s_FontType font("Arial", 8);
        ASSERT_TRUE(Cpp_Contours::SetDrawingAttributes(
            Rc(), font, 2, s_ColorType(12, 7), s_LineWidthType(static_cast<short>(1)),
            s_LineWidthType(static_cast<short>(3)), "Press_Interp_1"));
    }
    void TearDown() override {
        Cpp_Contours::ReleaseDrawingAttributes();
        PpDrawingFixture::TearDown();
    }
};

TEST_F(ContoursTest, ValuesFromThreeToAThousandAreLabelledFifties) {
    GridMesh mesh(2, 10, [](double x, double) { return 3 + 99.7 * x; });
    Cpp_Contours c;
    ASSERT_TRUE(c.SetUpContourValues(mesh.vertices, false));
    const auto values = Values(c);
    ASSERT_EQ(values.size(), 20u);
    EXPECT_DOUBLE_EQ(values.front(), 50);
    EXPECT_DOUBLE_EQ(values.back(), 1000);
    double v = 0;
    bool label = false, major = true;
    c.FirstContourValue(c.Minimum(), v, label, major);
    EXPECT_TRUE(label);
    EXPECT_FALSE(major);
}

// Regression: with the first contour lifted off the minimum, the following values lay 2 eps
// off their multiples and lost their labels; every value keeps the label of its multiple.
TEST_F(ContoursTest, ValueAtTheMinimumIsLiftedAndTheLabelsStay) {
    GridMesh mesh(4, 10, [](double x, double) { return 100 * x; });
    Cpp_Contours c;
    ASSERT_TRUE(c.SetUpContourValues(mesh.vertices, false));
    EXPECT_DOUBLE_EQ(c.Tolerance(), 1e-5);
    c.TraceContourLines(mesh.triangles);
    std::vector<double> seen;
    for (const auto& line : c.Lines())
        if (seen.empty() || std::fabs(seen.back() - line->Value()) > 1e-9)
            seen.push_back(line->Value());
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front(), 0.00002, 1e-12);
    EXPECT_NEAR(seen.back(), 950.00002, 1e-9);
    EXPECT_EQ(seen.size(), 20u);
    for (const auto& line : c.Lines()) EXPECT_TRUE(line->IsLabelled()) << line->Value();
}

// Regression: a data set whose values are all equal drew nothing by failing on every repaint
// (the interval of a zero range); it now draws nothing quietly.
TEST_F(ContoursTest, EqualValuesDrawNothingAndNeverThrow) {
    GridMesh mesh(3, 10, [](double, double) { return 7.0; });
    Cpp_Contours c;
    Attributes();
    EXPECT_FALSE(c.SetUpContourValues(mesh.vertices, false));
    for (int i = 0; i < 2; ++i)
        EXPECT_NO_THROW(EXPECT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false)));
    EXPECT_TRUE(c.Lines().empty());
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_NO_THROW(c.DrawTriangle(Rc(), *mesh.triangles.First()));
}

TEST_F(ContoursTest, FewerThanThreeVerticesDrawNothing) {
    Cpp_VertexList vertices;
    vertices.AddVertex(1, 0, 0, 1);
    vertices.AddVertex(2, 1, 0, 2);
    Cpp_TriangleList triangles;
    Cpp_Contours c;
    EXPECT_FALSE(c.Draw(Rc(), vertices, triangles, false));
}

// A plane rising in x: every contour is a straight line from the bottom of the hull to its top.
TEST_F(ContoursTest, LinesOfAPlaneRunFromHullToHull) {
    GridMesh mesh(5, 10, [](double x, double) { return x; });
    Cpp_Contours c;
    ASSERT_TRUE(c.SetUpContourValues(mesh.vertices, false));
    EXPECT_DOUBLE_EQ(c.Interval(), 0.5);
    c.TraceContourLines(mesh.triangles);
    std::set<long> levels;
    for (const auto& line : c.Lines()) {
        const auto& p = line->Points();
        ASSERT_GE(p.size(), 2u);
        levels.insert(std::lround(line->Value() * 10));
        const double ylo = std::min(p.front().y, p.back().y),
                     yhi = std::max(p.front().y, p.back().y);
        EXPECT_NEAR(ylo, 0, 1e-6) << line->Value();
        EXPECT_NEAR(yhi, 10, 1e-6) << line->Value();
        for (const auto& q : p) EXPECT_NEAR(q.x, line->Value(), 1e-5);
    }
    EXPECT_EQ(levels.size(), 20u);  // 0.5, 1.0, ..., 10.0 (2 at a grid column: through vertices)
    EXPECT_EQ(c.Lines().size(), levels.size());
}

// A cone: the contours inside the hull close on themselves.
TEST_F(ContoursTest, LinesThatMissTheHullClose) {
    GridMesh mesh(20, 10, [](double x, double y) { return std::hypot(x - 5, y - 5); });
    Cpp_Contours c;
    ASSERT_TRUE(c.SetUpContourValues(mesh.vertices, false));
    c.TraceContourLines(mesh.triangles);
    int closed = 0;
    for (const auto& line : c.Lines()) {
        if (line->Value() > 4.5) continue;  // reaches the hull
        const auto& p = line->Points();
        ASSERT_GE(p.size(), 4u);
        EXPECT_NEAR(p.front().x, p.back().x, 1e-6);
        EXPECT_NEAR(p.front().y, p.back().y, 1e-6);
        for (const auto& q : p) EXPECT_NEAR(std::hypot(q.x - 5, q.y - 5), line->Value(), 0.1);
        ++closed;
    }
    EXPECT_GT(closed, 5);
}

// Tracing reads the mesh where it lies: the memory it takes beside the mesh is a few bytes a
// triangle (the vertices' values and a mark), not a copy of the mesh. Measured as the growth of
// the peak resident memory of a child process, which traces a mesh of 320,000 triangles.
long StatusKilobytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr long kTracingBytesATriangle = 40;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kTracingBytesATriangle = 40;
#else
constexpr long kTracingBytesATriangle = 12;
#endif
#else
constexpr long kTracingBytesATriangle = 12;
#endif

TEST_F(ContoursTest, TracingABigMeshHoldsFewBytesATriangle) {
    GridMesh mesh(400, 10, [](double x, double y) { return x + 0.5 * y; });
    const int triangles = mesh.triangles.CountTriangles();
    ASSERT_GT(triangles, 300000);
    Cpp_Contours c;
    ASSERT_TRUE(c.SetUpContourValues(mesh.vertices, false));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        malloc_trim(0);
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (!clear || std::fputs("5", clear) < 0 || std::fclose(clear) != 0) _exit(2);
        const long before = StatusKilobytes("VmRSS:");
        c.TraceContourLines(mesh.triangles);
        const long peak = StatusKilobytes("VmHWM:");
        if (c.Lines().empty() || before < 0 || peak < 0) _exit(3);
        // Under 12 bytes a triangle (a copy of the mesh would take over 100). AddressSanitizer
        // adds its own room to every allocation and its shadow to every page touched, and
        // keeps what earlier tests freed aside for a while, so that the new pages taken depend
        // on what ran before (14 B a triangle alone, 21 after three other tracing tests).
        _exit((peak - before) * 1024 < kTracingBytesATriangle * triangles ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "the peak memory cannot be reset here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "tracing took more than " << kTracingBytesATriangle << " bytes a triangle";
}

// Every triangle that a contour value crosses (its values lie on both sides of the value, past
// the tolerance) holds a point of a line of that value, on a smooth field (each value meets a
// thin band of the mesh) and on a field that jumps from point to point (each triangle meets many
// values).
TEST_F(ContoursTest, EveryTriangleAValueCrossesHoldsALineOfIt) {
    const struct {
        const char* name;
        std::function<double(double, double)> value;
    } fields[] = {
        {"smooth", [](double x, double y) { return x * x + 3 * y; }},
        {"jumping",
         [](double x, double y) {
             return 50 * std::sin(7.3 * x + 0.1) * std::cos(5.1 * y - 0.2) + x;
         }},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        GridMesh mesh(30, 10, field.value);
        Cpp_Contours c;
        ASSERT_TRUE(c.SetUpContourValues(mesh.vertices, false));
        c.TraceContourLines(mesh.triangles);
        std::vector<double> values;
        for (const auto& line : c.Lines())
            if (values.empty() || values.back() != line->Value()) values.push_back(line->Value());
        ASSERT_GE(values.size(), 10u);
        const double eps = c.Tolerance();
        int crossings = 0;
        for (const Cpp_Triangle* t = mesh.triangles.First(); t; t = t->Next()) {
            double low = 1e300, high = -1e300, x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (short k = 1; k <= 3; ++k) {
                const Cpp_VERTEX* v = t->Vertex(k);
                low = std::min(low, v->Value());
                high = std::max(high, v->Value());
                x0 = std::min(x0, v->X());
                x1 = std::max(x1, v->X());
                y0 = std::min(y0, v->Y());
                y1 = std::max(y1, v->Y());
            }
            for (double value : values) {
                if (!(low < value - eps && high > value + eps)) continue;
                ++crossings;
                bool held = false;
                for (const auto& line : c.Lines()) {
                    if (line->Value() != value) continue;
                    for (const auto& p : line->Points())
                        held = held || (p.x >= x0 - 1e-9 && p.x <= x1 + 1e-9 && p.y >= y0 - 1e-9 &&
                                        p.y <= y1 + 1e-9);
                    if (held) break;
                }
                EXPECT_TRUE(held) << "value " << value << " at " << x0 << ", " << y0;
            }
        }
        EXPECT_GT(crossings, 100);
    }
}

TEST_F(ContoursTest, TracedLinesAreKeptUntilTheDataChange) {
    GridMesh mesh(6, 10, [](double x, double y) { return x + 2 * y; });
    Cpp_Contours c;
    Attributes();
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    EXPECT_EQ(c.TraceCount(), 1);
    mesh.vertices.First()->SetFirstValue(-5);
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    EXPECT_EQ(c.TraceCount(), 2);
    c.DeleteContourLines();
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    EXPECT_EQ(c.TraceCount(), 3);
}

// A drawing with no edit since the last one does not compare the data again; each kind of
// change made between two drawings (through any path) is seen and retraces.
TEST_F(ContoursTest, EveryChangeBetweenTwoDrawingsRetraces) {
    const struct {
        const char* name;
        std::function<void(GridMesh&)> change;
    } changes[] = {
        {"first value", [](GridMesh& m) { m.vertices.First()->SetFirstValue(-5); }},
        {"value of the last vertex", [](GridMesh& m) { m.vertices.Last()->SetFirstValue(99); }},
        {"position", [](GridMesh& m) { m.vertices.First()->SetXY(-0.5, -0.5); }},
    };
    Attributes();
    const auto draw = [this](Cpp_Contours& c, GridMesh& m) {
        ASSERT_TRUE(c.Draw(Rc(), m.vertices, m.triangles, false));
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        GridMesh mesh(6, 10, [](double x, double y) { return x + 2 * y; });
        GridMesh other(6, 10, [](double x, double y) { return x + 2 * y; });
        Cpp_Contours contours;
        draw(contours, mesh);
        draw(contours, mesh);
        EXPECT_EQ(contours.TraceCount(), 1);
        // The same data in other lists, nothing edited since: traced for them.
        draw(contours, other);
        EXPECT_EQ(contours.TraceCount(), 2);
        draw(contours, other);
        c.change(other);
        draw(contours, other);
        EXPECT_EQ(contours.TraceCount(), 3);
        draw(contours, other);
        EXPECT_EQ(contours.TraceCount(), 3);
    }
}

// One labelled vertical line: it is drawn in two pieces, the gap centred on the label, and the
// label draws its framed box and its text.
TEST_F(ContoursTest, LabelledLineLeavesAGapAroundItsLabel) {
    // Values 0 .. 100 over x in [0, 100]: contours every 5, labels every contour.
    GridMesh mesh(4, 100, [](double x, double) { return x; });
    Cpp_Contours c;
    Attributes();
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    ASSERT_FALSE(c.Labels().empty());
    // The line at 50 runs along a grid column at x = 50: find its label.
    const Cpp_ContourLabel* label = nullptr;
    for (const auto& l : c.Labels())
        if (l->Text() == "50") label = l.get();
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->X(), 50, 1e-4);
    EXPECT_DOUBLE_EQ(label->Angle(), 0.0);  // the chord of the gap is vertical
    // Pieces of that line: polylines at pixel x of 50, one above and one below the label.
    const int px = Cpp_Graphics::XToPixel(50);
    const int py = Cpp_Graphics::YToPixel(label->Y());
    std::vector<platform::DcRecord> pieces;
    for (const auto& r : dc.OfKind(DcRecordKind::Polyline))
        if (r.points.front().x == px && r.points.back().x == px) pieces.push_back(r);
    ASSERT_EQ(pieces.size(), 2u) << dc.Dump();
    int nearestAbove = 100000, nearestBelow = 100000;
    for (const auto& r : pieces)
        for (const auto& p : r.points) {
            if (p.y < py) nearestAbove = std::min(nearestAbove, py - p.y);
            if (p.y > py) nearestBelow = std::min(nearestBelow, p.y - py);
            EXPECT_NE(p.y, py);
        }
    EXPECT_GT(nearestAbove, 5);
    EXPECT_NEAR(nearestAbove, nearestBelow, 2);
    EXPECT_EQ(pieces[0].attributes.pen.color, s_ColorType(12, 7).RGBColor());

    dc.Clear();
    c.DrawLabels(Rc());
    EXPECT_EQ(dc.Count(DcRecordKind::Polygon), c.Labels().size());
    const auto texts = dc.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "50"), texts.end());
    for (const auto& r : dc.OfKind(DcRecordKind::Polygon))
        EXPECT_EQ(r.attributes.brush.color, dc.GetBkColor());
}

// Regression: contour value labels were drawn over each other and over material numbers. A
// label whose place is taken is left out and its line drawn whole; drawing a set again does not
// count its own earlier labels.
TEST_F(ContoursTest, ALabelWhosePlaceIsTakenIsLeftOut) {
    GridMesh mesh(4, 100, [](double x, double) { return x; });
    Attributes();
    auto texts = [](const Cpp_Contours& c) {
        std::vector<std::string> t;
        for (const auto& l : c.Labels()) t.push_back(l->Text());
        return t;
    };
    Cpp_Contours first, second;
    ASSERT_TRUE(first.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    const std::vector<std::string> labelled = texts(first);
    ASSERT_FALSE(labelled.empty());
    ASSERT_TRUE(second.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    EXPECT_TRUE(second.Labels().empty());  // every place was taken by the first set
    ASSERT_TRUE(first.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    EXPECT_EQ(texts(first), labelled);

    // A material number where the label "50" would stand.
    const auto at = std::find(labelled.begin(), labelled.end(), "50");
    ASSERT_NE(at, labelled.end());
    const Cpp_ContourLabel& fifty = *first.Labels()[static_cast<size_t>(at - labelled.begin())];
    const int px = Cpp_Graphics::XToPixel(fifty.X()), py = Cpp_Graphics::YToPixel(fifty.Y());
    label_areas::Clear();
    label_areas::Add({px - 2, py - 2, px + 2, py + 2}, &mesh);
    Cpp_Contours third;
    dc.Clear();
    ASSERT_TRUE(third.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    std::vector<std::string> expected = labelled;
    expected.erase(expected.begin() + (at - labelled.begin()));
    EXPECT_EQ(texts(third), expected);
    // The line at 50 is drawn whole: one piece from the bottom to the top of the mesh.
    size_t whole = 0;
    for (const auto& r : dc.OfKind(DcRecordKind::Polyline))
        if (r.points.front().x == px && r.points.back().x == px) ++whole;
    EXPECT_EQ(whole, 1u) << dc.Dump();
}

TEST_F(ContoursTest, PrintingDrawsTheSameLinesWithTheirGaps) {
    GridMesh mesh(4, 100, [](double x, double y) { return x + 0.5 * y; });
    Cpp_Contours c;
    Attributes();
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    c.DrawLabels(Rc());
    const std::string screen = dc.Dump();
    dc.Clear();
    outputMode = Cpp_Graphics::kOutputPrinter;
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    c.DrawLabels(Rc());
    EXPECT_EQ(dc.Dump(), screen);
    EXPECT_FALSE(c.Labels().empty());
}

TEST_F(ContoursTest, LineShorterThanItsLabelIsLeftOut) {
    // A 1-unit square (5 pixels): no label of 20+ pixels fits, so nothing is drawn.
    GridMesh mesh(2, 1, [](double x, double) { return x; });
    Cpp_Contours c;
    Attributes();
    ASSERT_TRUE(c.Draw(Rc(), mesh.vertices, mesh.triangles, false));
    EXPECT_FALSE(c.Lines().empty());
    EXPECT_TRUE(c.Labels().empty());
    EXPECT_EQ(dc.Count(DcRecordKind::Polyline) + dc.Count(DcRecordKind::PolyPolyline), 0u);
}

// What a set keeps of its labels between drawings (their texts and sizes, the gaps of their
// lines) follows every change that moves them: after each, a set drawn before draws what a new
// set draws, and a drawing of a small part of the page places the same labels as a whole one.
TEST_F(ContoursTest, KeptLabelsFollowTheMappingTheDecimalsTheFontAndTheValues) {
    // Values 0 .. 6: contours every 0.5, so that the decimals show on every other label.
    GridMesh plain(6, 100, [](double x, double y) { return 0.05 * x + 0.01 * y; });
    GridMesh shifted(6, 100, [](double x, double y) { return 0.05 * x + 0.01 * y + 0.5; });
    GridMesh* mesh = &plain;
    int decimals = 2;
    int size = 8;
    auto drawn = [&](Cpp_Contours& c) {
        ASSERT_TRUE(Cpp_Contours::SetDrawingAttributes(
            Rc(), s_FontType("Arial", size), decimals, s_ColorType(12, 7),
            s_LineWidthType(static_cast<short>(1)), s_LineWidthType(static_cast<short>(3)),
            "Press_Interp_1"));
        label_areas::Clear();
        dc.Clear();
        ASSERT_TRUE(c.Draw(Rc(), mesh->vertices, mesh->triangles, false));
        c.DrawLabels(Rc());
    };
    auto labels = [](const Cpp_Contours& c) {
        std::string s;
        char text[64];
        auto add = [&](double x, double y) {
            std::snprintf(text, sizeof text, " %.17g,%.17g", x, y);
            s += text;
        };
        for (const auto& l : c.Labels()) {
            s += l->Text();
            add(l->X(), l->Y());
            add(l->Angle(), 0);
            for (const auto& p : l->Corners()) add(p.x, p.y);
            for (const auto& p : l->GapEnds()) add(p.x, p.y);
            s += '\n';
        }
        return s;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"zoomed in", [] { FitSquare(10, 60, 10, 60); }},
        {"moved", [] { FitSquare(30, 80, 20, 70); }},
        {"one decimal", [&] { decimals = 1; }},
        {"a larger font", [&] { size = 12; }},
        {"the first font again", [&] { size = 8; }},
        {"the values shifted", [&] { mesh = &shifted; }},
    };
    Cpp_Contours kept;
    drawn(kept);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        drawn(kept);
        const std::string keptLabels = labels(kept), keptDrawing = dc.Dump();
        Cpp_Contours fresh;
        drawn(fresh);
        ASSERT_FALSE(fresh.Labels().empty());
        EXPECT_EQ(keptLabels, labels(fresh));
        EXPECT_EQ(keptDrawing, dc.Dump());
        {
            const Cpp_UncoveredStrips part({{200, 200, 224, 224}});
            drawn(kept);
        }
        EXPECT_EQ(labels(kept), keptLabels);
    }
}

TEST_F(ContoursTest, LabelRectangleNeedsTheFont) {
    Cpp_ContourLabel label(10, 10, 0, 5, 2);
    try {
        label.SetLabelRectangle(Rc());
        FAIL();
    } catch (const Cpp_TextException& e) {
        EXPECT_EQ(e.Text(), "Cpp_ContourLabel::SetLabelRectangle - NULL Font");
    }
    Attributes();
    label.SetLabelRectangle(Rc());
    // Axis-aligned at angle 0: corners right-top, left-top, left-bottom, right-bottom.
    const auto& k = label.Corners();
    EXPECT_GT(k[0].x, 10);
    EXPECT_LT(k[1].x, 10);
    EXPECT_GT(k[0].y, 10);
    EXPECT_LT(k[2].y, 10);
    EXPECT_DOUBLE_EQ(k[0].x - 10, 10 - k[1].x);
}

TEST_F(ContoursTest, SegmentsInOneTriangleCrossItAtTheContourValues) {
    Cpp_VertexList vertices;
    Cpp_VERTEX* a = vertices.AddVertex(1, 0, 0, 0);
    Cpp_VERTEX* b = vertices.AddVertex(2, 0, 10, 0);
    Cpp_VERTEX* d = vertices.AddVertex(3, 10, 0, 10);
    Cpp_Triangle t(a, b, d);
    Cpp_Contours c;
    ASSERT_TRUE(c.SetUpContourValues(vertices, false));
    Attributes();
    c.DrawTriangle(Rc(), t);
    // Values 0.5 .. 10 (the minimum is 0, so 0 itself is a contour along the edge a-b).
    const auto segments = dc.OfKind(DcRecordKind::Polyline);
    EXPECT_EQ(segments.size(), 21u);
    EXPECT_EQ(segments.front().points[0], Cpp_Graphics::WorldToPixel(0, 0));
    EXPECT_EQ(segments.front().points[1], Cpp_Graphics::WorldToPixel(0, 10));
}

TEST(ContourControlPoints, WorkingNodesAreReusedAndListsFreeTheirPoints) {
    Cpp_ContourControlPointList::InitWorkingList();
    for (int i = 0; i < 100; ++i) Cpp_ContourControlPointList::AppendWorkingPoint(i, i);
    const Cpp_ContourWorkingPoint* first = Cpp_ContourControlPointList::FirstWorkingPoint();
    Cpp_ContourControlPointList::ClearWorkingList();
    EXPECT_EQ(Cpp_ContourControlPointList::FirstWorkingPoint(), nullptr);
    for (int i = 0; i < 50; ++i) Cpp_ContourControlPointList::AppendWorkingPoint(i, -i);
    EXPECT_EQ(Cpp_ContourControlPointList::FirstWorkingPoint(), first);
    Cpp_ContourControlPointList::ReleaseWorkingNodes();

    // Regression: destroying a line that still holds points threw from its destructor.
    static_assert(std::is_nothrow_destructible_v<Cpp_ContourControlPointList>);
    auto line = std::make_unique<Cpp_ContourControlPointList>(5.0, false, true);
    line->AddPoint(1, 2);
    line->AddPoint(3, 4);
    EXPECT_NO_THROW(line.reset());
}

// The label's segment is where half the length along the points is reached; the numbers kept
// for a line follow a point added after they were read.
TEST(ContourControlPoints, LabelPlacementFindsTheMiddleSegmentAndFollowsAddedPoints) {
    const struct {
        const char* name;
        std::vector<Cpp_ContourControlPoint> points;
        double length, extent;
        std::size_t segment;
    } cases[] = {
        {"two points", {{0, 0}, {6, 8}}, 10.0, 8.0, 0},
        {"half reached inside the second segment",
         {{0, 0}, {3, 0}, {3, 4}, {3, 10}},
         13.0,
         10.0,
         1},
        {"half reached at the end of the first", {{0, 0}, {5, 0}, {5, 5}}, 10.0, 5.0, 0},
        {"half reached in the last", {{0, 0}, {1, 0}, {2, 0}, {20, 0}}, 20.0, 20.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cpp_ContourControlPointList line(5.0, false, true);
        for (const auto& p : c.points) line.AddPoint(p.x, p.y);
        const auto& placement = line.Placement();
        EXPECT_DOUBLE_EQ(placement.length, c.length);
        EXPECT_DOUBLE_EQ(placement.extent, c.extent);
        EXPECT_EQ(placement.segment, c.segment);
    }
    Cpp_ContourControlPointList line(5.0, false, true);
    line.AddPoint(0, 0);
    line.AddPoint(4, 0);
    EXPECT_EQ(line.Placement().length, 4.0);
    line.AddPoint(4, 30);
    EXPECT_EQ(line.Placement().length, 34.0);
    EXPECT_EQ(line.Placement().extent, 30.0);
    EXPECT_EQ(line.Placement().segment, 1u);
}

// ---------------------------------------------------------------- local retraces

// The triangles an edit makes or takes away, told by the triangulation: the rectangle around
// them (their corners read when told, so before a move and after it).
class EditedTriangles : public TriangulationObserver {
public:
    Cpp_Extents box;
    bool rebuilt = false;

    void Add(const Cpp_Triangle* t) {
        if (!t) return;
        for (short k = 1; k <= 3; ++k)
            if (const Cpp_VERTEX* v = t->Vertex(k)) box.Add(v->X(), v->Y());
    }
    void AddAll(const std::vector<const Cpp_Triangle*>& ts) {
        for (const Cpp_Triangle* t : ts) Add(t);
    }
    void BeforeSplitOnEdge(const Cpp_Triangle& t, const Cpp_Triangle* n, short, short) override {
        Add(&t), Add(n);
    }
    void BeforeSplitInside(const Cpp_Triangle& t) override { Add(&t); }
    void AfterSplit(const std::vector<const Cpp_Triangle*>& changed, const Cpp_VERTEX&) override {
        AddAll(changed);
    }
    void BeforeSwap(const Cpp_Triangle& a, const Cpp_Triangle& b, const Cpp_VERTEX&,
                    const Cpp_VERTEX&) override {
        Add(&a), Add(&b);
    }
    void AfterSwap(const Cpp_Triangle& a, const Cpp_Triangle& b) override { Add(&a), Add(&b); }
    void TriangleAdded(const Cpp_Triangle& t) override { Add(&t); }
    void PocketTriangleAdded(const Cpp_Triangle& t) override { Add(&t); }
    void HoleFilled(const std::vector<const Cpp_Triangle*>& made) override { AddAll(made); }
    void BeforeDeleteVertex(const Cpp_VERTEX&, const std::vector<const Cpp_Triangle*>& around,
                            bool) override {
        AddAll(around);
    }
    void BeforeMoveVertex(const Cpp_VERTEX&,
                          const std::vector<const Cpp_Triangle*>& around) override {
        AddAll(around);
    }
    void AfterMoveVertex(const Cpp_VERTEX&,
                         const std::vector<const Cpp_Triangle*>& around) override {
        AddAll(around);
    }
    void Rebuilt() override { rebuilt = true; }
};

// Whether two sets of traced lines are the same up to the order of the lines, the direction of
// an open line and the start of a closed one (points within tol); else what differs.
std::string LineSetDifference(const Cpp_Contours& a, const Cpp_Contours& b, double tol) {
    const auto& la = a.Lines();
    const auto& lb = b.Lines();
    if (la.size() != lb.size())
        return "line counts " + std::to_string(la.size()) + " and " + std::to_string(lb.size());
    const auto same = [tol](const Cpp_ContourControlPoint& p, const Cpp_ContourControlPoint& q) {
        return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
    };
    const auto matches = [&](const Cpp_ContourControlPointList& x,
                             const Cpp_ContourControlPointList& y) {
        if (x.Value() != y.Value() || x.IsLabelled() != y.IsLabelled() ||
            x.IsMajor() != y.IsMajor() || x.CountPoints() != y.CountPoints())
            return false;
        const auto& p = x.Points();
        const auto& q = y.Points();
        const std::size_t n = p.size();
        const bool closed = n > 2 && same(p.front(), p.back()) && same(q.front(), q.back());
        if (!closed) {
            bool forward = true, backward = true;
            for (std::size_t i = 0; i < n; ++i) {
                forward = forward && same(p[i], q[i]);
                backward = backward && same(p[i], q[n - 1 - i]);
            }
            return forward || backward;
        }
        const std::size_t m = n - 1;  // the ring without its repeated start
        for (std::size_t j = 0; j < m; ++j) {
            bool forward = true, backward = true;
            for (std::size_t i = 0; i < m; ++i) {
                forward = forward && same(p[i], q[(j + i) % m]);
                backward = backward && same(p[i], q[(j + m - i) % m]);
            }
            if (forward || backward) return true;
        }
        return false;
    };
    std::vector<char> used(lb.size(), 0);
    for (const auto& x : la) {
        bool found = false;
        for (std::size_t j = 0; j < lb.size() && !found; ++j)
            if (!used[j] && matches(*x, *lb[j])) used[j] = 1, found = true;
        if (!found) {
            std::ostringstream out;
            out << "no match for the line of " << x->Value() << " through " << x->Points().front().x
                << ", " << x->Points().front().y << " (" << x->CountPoints() << " points)";
            return out.str();
        }
    }
    return "";
}

// What the traced lines draw: each segment (its ends in order) and each line's ends, with the
// count of lines that draw it, exact.
struct Parts {
    std::map<std::array<double, 4>, int> segments;
    std::map<std::array<double, 2>, int> ends;
};
Parts DrawnParts(const Cpp_Contours& c) {
    Parts parts;
    for (const auto& line : c.Lines()) {
        const auto& p = line->Points();
        if (p.size() < 2) continue;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            std::array<double, 4> s{p[i].x, p[i].y, p[i + 1].x, p[i + 1].y};
            if (std::pair(s[2], s[3]) < std::pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
            ++parts.segments[s];
        }
        ++parts.ends[{p.front().x, p.front().y}];
        ++parts.ends[{p.back().x, p.back().y}];
    }
    return parts;
}
// The first part drawn more often in a than in b that no damaged rectangle holds; empty when
// there is none.
std::string UndamagedChange(const Parts& a, const Parts& b,
                            const std::vector<s_WorldRect>& damage) {
    const auto held = [&damage](double x0, double y0, double x1, double y1) {
        return std::any_of(damage.begin(), damage.end(), [&](const s_WorldRect& d) {
            return d.xmin <= std::min(x0, x1) && d.xmax >= std::max(x0, x1) &&
                   d.ymin <= std::min(y0, y1) && d.ymax >= std::max(y0, y1);
        });
    };
    std::ostringstream out;
    for (const auto& [s, count] : a.segments) {
        const auto it = b.segments.find(s);
        if (count > (it == b.segments.end() ? 0 : it->second) && !held(s[0], s[1], s[2], s[3]))
            out << "segment " << s[0] << ", " << s[1] << " to " << s[2] << ", " << s[3] << "; ";
    }
    for (const auto& [p, count] : a.ends) {
        const auto it = b.ends.find(p);
        if (count > (it == b.ends.end() ? 0 : it->second) && !held(p[0], p[1], p[0], p[1]))
            out << "end " << p[0] << ", " << p[1] << "; ";
    }
    return out.str();
}

// A data set of a few hundred points on a jittered grid or at random, with smooth or random
// values, edited point by point.
struct EditedSet {
    Cpp_InterpolationDataSet set{3, 0};
    std::mt19937_64 gen;
    double size;
    bool onLevels;

    EditedSet(int n, bool grid, bool smooth, unsigned seed, bool onLevels = false,
              double size = 100.0)
        : gen(seed), size(size), onLevels(onLevels) {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const int side = static_cast<int>(std::lround(std::sqrt(n)));
        for (int i = 0; i < n; ++i) {
            double x = unit(gen) * size, y = unit(gen) * size;
            if (grid) {
                const double cell = size / side;
                x = (i % side + 0.5 + 0.6 * (unit(gen) - 0.5)) * cell;
                y = (i / side + 0.5 + 0.6 * (unit(gen) - 0.5)) * cell;
            }
            set.AppendPoint(i + 1, x, y, Value(x, y, smooth));
        }
        set.RebuildVertices();
        set.Triangulate();
    }
    double Value(double x, double y, bool smooth) {
        if (smooth) return 62.4 * (size - y) + 0.01 * x;
        const double value = std::uniform_real_distribution<double>(0.0, 1000.0)(gen);
        // Some on the contour values (multiples of 50 inside the range, so that none is lifted
        // off the minimum), where lines run through vertices.
        return onLevels && gen() % 40 == 0 ? std::clamp(50 * std::round(value / 50), 50.0, 950.0)
                                           : value;
    }
    Cpp_VERTEX* Pick() {
        std::size_t k = gen() % static_cast<std::size_t>(set.CountPoints());
        Cpp_VERTEX* v = set.GetVertexList().First();
        while (k-- > 0) v = v->Next();
        return v;
    }
    double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); }
};

// After every add, move and delete of a point, the lines brought up to date near the edit are
// those a whole trace of the same mesh gives, values and labels included, and the rectangles
// damaged cover every line that went or came.
TEST_F(ContoursTest, LocalRetraceAfterEachEditEqualsAWholeTrace) {
    const struct {
        const char* name;
        bool grid, smooth, onLevels;
    } meshes[] = {{"random points, random values", false, false, false},
                  {"random points, smooth values", false, true, false},
                  {"jittered grid, smooth values", true, true, false},
                  {"jittered grid, random values", true, false, false},
                  {"random points, a few values on a contour", false, false, true}};
    for (const auto& m : meshes) {
        SCOPED_TRACE(m.name);
        ResetTriangulationGlobals();
        EditedSet e(300, m.grid, m.smooth, 11, m.onLevels);
        Cpp_VertexList& vertices = e.set.GetVertexList();
        Cpp_TriangleList& triangles = e.set.GetTriangleList();
        Cpp_Contours& c = e.set.GetContours();
        ASSERT_TRUE(c.Prepare(vertices, triangles, false));
        const int traces = c.TraceCount();
        int wholeAgain = 0;
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            EditedTriangles edited;
            std::vector<double> gone, come;
            const int kind = step % 3;
            if (kind == 0) {
                const double x = e.Unit() * e.size, y = e.Unit() * e.size;
                const double value = e.Value(x, y, m.smooth);
                ASSERT_TRUE(e.set.AddPoint(x, y, value, &edited));
                come.push_back(value);
            } else if (kind == 1) {
                Cpp_VERTEX* v = e.Pick();
                const double d = e.size / 40;
                const double x = v->X() + d * (e.Unit() - 0.5), y = v->Y() + d * (e.Unit() - 0.5);
                if (!e.set.HasNoPointAt(x, y)) continue;
                gone.push_back(v->Value());
                come.push_back(v->Value());
                ASSERT_TRUE(e.set.MoveVertex(
                    v, x, y, [] { return true; }, &edited));
            } else {
                Cpp_VERTEX* v = e.Pick();
                gone.push_back(v->Value());
                e.set.DeleteVertex(v, &edited);
            }
            if (edited.rebuilt) {
                double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
                ASSERT_TRUE(vertices.GetExtents(x0, y0, x1, y1));
                edited.box.Add(x0, x1, y0, y1);
            }
            ASSERT_FALSE(edited.box.IsEmpty());
            const Parts before = DrawnParts(c);
            const int tracesBefore = c.TraceCount();
            std::vector<s_WorldRect> damage;
            c.RetraceAfterLocalEdit(vertices, triangles, false, edited.box.Rect(), gone, come,
                                    damage);
            wholeAgain += c.TraceCount() - tracesBefore;
            // Drawing next takes the lines as they are.
            const int tracesAfter = c.TraceCount();
            ASSERT_TRUE(c.Prepare(vertices, triangles, false));
            EXPECT_EQ(c.TraceCount(), tracesAfter);
            Cpp_Contours whole;
            ASSERT_TRUE(whole.Prepare(vertices, triangles, false));
            ASSERT_EQ(LineSetDifference(c, whole, 1e-6 * e.size), "");
            // What is drawn before and not after, or after and not before (a segment, or a
            // line's end), lies in a damaged rectangle.
            const Parts after = DrawnParts(c);
            EXPECT_EQ(UndamagedChange(before, after, damage), "");
            EXPECT_EQ(UndamagedChange(after, before, damage), "");
        }
        // Whole traces only where an end of the value range went or was passed.
        EXPECT_LE(wholeAgain, 5);
        EXPECT_GE(c.TraceCount(), traces);
    }
}

// The edits change the contour values only through the ends of the value range: an end that
// loses its last vertex, or a value beyond it, traces every line again and damages the extents
// of all the lines before and after; an end that keeps a vertex, or a value inside, does not.
TEST_F(ContoursTest, OnlyAnEndOfTheValueRangeTracesEveryLineAgain) {
    EditedSet e(200, false, false, 5);
    Cpp_VertexList& vertices = e.set.GetVertexList();
    Cpp_TriangleList& triangles = e.set.GetTriangleList();
    Cpp_Contours& c = e.set.GetContours();
    ASSERT_TRUE(c.Prepare(vertices, triangles, false));
    const auto extreme = [&vertices](bool highest) {
        Cpp_VERTEX* best = vertices.First();
        for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next())
            if (highest ? v->Value() > best->Value() : v->Value() < best->Value()) best = v;
        return best;
    };
    const double low = extreme(false)->Value(), high = extreme(true)->Value();
    // Each edit: a value added at a free place, or the vertex at an end deleted.
    const struct {
        const char* name;
        double added;  // NaN: delete instead
        bool highest;
        bool whole;
    } edits[] = {
        {"a value inside the range", 0.5 * (low + high), false, false},
        {"a second vertex at the maximum", high, false, false},
        {"one of the two at the maximum deleted", std::nan(""), true, false},
        {"the last vertex at the maximum deleted", std::nan(""), true, true},
        {"the only vertex at the minimum deleted", std::nan(""), false, true},
        {"a value above the maximum", high + 100, false, true},
        {"a value below the minimum", low - 100, false, true},
    };
    int step = 0;
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        EditedTriangles edited;
        std::vector<double> gone, come;
        if (std::isnan(edit.added)) {
            Cpp_VERTEX* v = extreme(edit.highest);
            gone.push_back(v->Value());
            e.set.DeleteVertex(v, &edited);
        } else {
            const double x = 20 + 7.5 * step++, y = 41.25 + 2.5 * step;
            ASSERT_TRUE(e.set.HasNoPointAt(x, y));
            ASSERT_TRUE(e.set.AddPoint(x, y, edit.added, &edited));
            come.push_back(edit.added);
        }
        Cpp_Extents before;
        for (const auto& line : c.Lines())
            before.Add(line->XMin(), line->XMax(), line->YMin(), line->YMax());
        const int traces = c.TraceCount();
        std::vector<s_WorldRect> damage;
        c.RetraceAfterLocalEdit(vertices, triangles, false, edited.box.Rect(), gone, come, damage);
        EXPECT_EQ(c.TraceCount(), traces + (edit.whole ? 1 : 0));
        Cpp_Contours whole;
        ASSERT_TRUE(whole.Prepare(vertices, triangles, false));
        EXPECT_EQ(LineSetDifference(c, whole, 1e-6 * e.size), "");
        EXPECT_EQ(
            std::tuple(c.Minimum(), c.Interval(), c.LastValue(), c.Tolerance()),
            std::tuple(whole.Minimum(), whole.Interval(), whole.LastValue(), whole.Tolerance()));
        Cpp_Extents after;
        for (const auto& line : c.Lines())
            after.Add(line->XMin(), line->XMax(), line->YMin(), line->YMax());
        const bool damagedWhole =
            std::find(damage.begin(), damage.end(), before.Rect()) != damage.end() &&
            std::find(damage.begin(), damage.end(), after.Rect()) != damage.end();
        EXPECT_EQ(damagedWhole, edit.whole);
    }
}

// A point edited in the middle of a big mesh: the retrace meets the triangles near it and those
// of the few lines through it, not the mesh.
TEST_F(ContoursTest, ALocalRetraceMeetsOnlyTheTrianglesNearTheEdit) {
    EditedSet e(40000, true, true, 3);
    Cpp_VertexList& vertices = e.set.GetVertexList();
    Cpp_TriangleList& triangles = e.set.GetTriangleList();
    Cpp_Contours& c = e.set.GetContours();
    ASSERT_TRUE(c.Prepare(vertices, triangles, false));
    ASSERT_GT(triangles.CountTriangles(), 70000);
    // At the line of 3000, which runs across the mesh.
    const double y = 100 - 2999.5 / 62.4;
    Cpp_VERTEX* middle = vertices.FindNearest(50, y);
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EditedTriangles edited;
        std::vector<double> gone, come;
        if (kind == 0) {
            ASSERT_TRUE(e.set.AddPoint(50.01, y, e.Value(50.01, y, true), &edited));
            come.push_back(e.Value(50.01, y, true));
        } else if (kind == 1) {
            gone.push_back(middle->Value());
            come.push_back(middle->Value());
            ASSERT_TRUE(e.set.MoveVertex(
                middle, middle->X() + 0.1, middle->Y() + 0.05, [] { return true; }, &edited));
        } else {
            gone.push_back(middle->Value());
            e.set.DeleteVertex(middle, &edited);
        }
        std::vector<s_WorldRect> damage;
        c.RetraceAfterLocalEdit(vertices, triangles, false, edited.box.Rect(), gone, come, damage);
        EXPECT_EQ(c.TraceCount(), 1);
        // The line of 3000, across the mesh, went and came; what changed of it is damaged, near
        // the edit. Under 2 % of the mesh was met.
        Cpp_Extents damaged;
        for (const s_WorldRect& r : damage) damaged.Add(r);
        const s_WorldRect near = edited.box.Rect();
        EXPECT_GT(damaged.Rect().xmin, near.xmin - e.size / 50);
        EXPECT_LT(damaged.Rect().xmax, near.xmax + e.size / 50);
        EXPECT_GT(c.LocalVisits(), 0);
        EXPECT_LT(c.LocalVisits(), triangles.CountTriangles() / 50);
        Cpp_Contours whole;
        ASSERT_TRUE(whole.Prepare(vertices, triangles, false));
        EXPECT_EQ(LineSetDifference(c, whole, 1e-6 * e.size), "");
    }
}

// An edit on the triangles of a line that runs across a big mesh: only a stretch of the line
// around the edit is traced again, so the triangles met are bounded by the edit, not by the
// length of the line (some 500 triangles here), and the line comes out as a whole trace gives
// it, with what changed of it damaged.
TEST_F(ContoursTest, ALineThroughAnEditIsRetracedOnlyNearIt) {
    EditedSet e(40000, true, true, 3);
    Cpp_VertexList& vertices = e.set.GetVertexList();
    Cpp_TriangleList& triangles = e.set.GetTriangleList();
    Cpp_Contours& c = e.set.GetContours();
    ASSERT_TRUE(c.Prepare(vertices, triangles, false));
    // On the line of 3000, which runs across the mesh: its point nearest (x, its height).
    const auto onTheLine = [&c](double x) {
        for (const auto& line : c.Lines()) {
            if (line->Value() != 3000.0) continue;
            Cpp_ContourControlPoint best = line->Points().front();
            for (const Cpp_ContourControlPoint& p : line->Points())
                if (std::fabs(p.x - x) < std::fabs(best.x - x)) best = p;
            return best;
        }
        return Cpp_ContourControlPoint{-1, -1};
    };
    const struct {
        const char* name;
        int kind;  // 0 add, 1 move, 2 delete
        double x;
    } edits[] = {
        {"an add at the left", 0, 20.3},    {"a move at the left", 1, 21.7},
        {"a delete at the left", 2, 23.1},  {"an add in the middle", 0, 50.3},
        {"a move in the middle", 1, 51.9},  {"a delete in the middle", 2, 47.7},
        {"an add at the right", 0, 80.1},   {"a move at the right", 1, 78.6},
        {"a delete at the right", 2, 82.2},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const Cpp_ContourControlPoint p = onTheLine(edit.x);
        ASSERT_GT(p.x, 0);
        EditedTriangles edited;
        std::vector<double> gone, come;
        if (edit.kind == 0) {
            const double x = p.x + 0.013, y = p.y + 0.007;
            ASSERT_TRUE(e.set.HasNoPointAt(x, y));
            come.push_back(e.Value(x, y, true));
            ASSERT_TRUE(e.set.AddPoint(x, y, come.back(), &edited));
        } else {
            Cpp_VERTEX* v = vertices.FindNearest(p.x, p.y);
            gone.push_back(v->Value());
            if (edit.kind == 1) {
                come.push_back(v->Value());
                ASSERT_TRUE(e.set.MoveVertex(
                    v, v->X() + 0.11, v->Y() - 0.07, [] { return true; }, &edited));
            } else {
                e.set.DeleteVertex(v, &edited);
            }
        }
        const Parts before = DrawnParts(c);
        std::vector<s_WorldRect> damage;
        c.RetraceAfterLocalEdit(vertices, triangles, false, edited.box.Rect(), gone, come, damage);
        EXPECT_EQ(c.TraceCount(), 1);
        EXPECT_GT(c.LocalVisits(), 0);
        EXPECT_LT(c.LocalVisits(), 100);
        Cpp_Contours whole;
        ASSERT_TRUE(whole.Prepare(vertices, triangles, false));
        EXPECT_EQ(LineSetDifference(c, whole, 1e-6 * e.size), "");
        const Parts after = DrawnParts(c);
        EXPECT_FALSE(damage.empty());
        EXPECT_EQ(UndamagedChange(before, after, damage), "");
        EXPECT_EQ(UndamagedChange(after, before, damage), "");
        // Only near the edit.
        Cpp_Extents damaged;
        for (const s_WorldRect& r : damage) damaged.Add(r);
        const s_WorldRect near = edited.box.Rect();
        EXPECT_GT(damaged.Rect().xmin, near.xmin - e.size / 50);
        EXPECT_LT(damaged.Rect().xmax, near.xmax + e.size / 50);
    }
}

// A vertex exactly on a contour value, where the lines through it may go more ways than one:
// the lines of that value are traced again as a whole trace traces them, but over the
// triangles along them, not over the mesh.
TEST_F(ContoursTest, AnEditAtAVertexOnAContourValueMeetsOnlyTheLinesOfThatValue) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EditedSet e(40000, true, true, 3);
        Cpp_VertexList& vertices = e.set.GetVertexList();
        Cpp_TriangleList& triangles = e.set.GetTriangleList();
        const double y = 100 - 2999.5 / 62.4;
        Cpp_VERTEX* middle = vertices.FindNearest(50, y);
        // On the line of 3000, which runs across the mesh.
        middle->SetFirstValue(3000.0);
        Cpp_Contours& c = e.set.GetContours();
        ASSERT_TRUE(c.Prepare(vertices, triangles, false));
        // The places of the triangles along the list, taken as the triangulation made it: the
        // lines through the vertex are put in list order without walking the list.
        EditedTriangles edited;
        std::vector<double> gone, come;
        if (kind == 0) {
            ASSERT_TRUE(e.set.AddPoint(50.2, y + 0.1, 3000.0, &edited));
            come.push_back(3000.0);
        } else if (kind == 1) {
            gone.push_back(3000.0);
            come.push_back(3000.0);
            ASSERT_TRUE(e.set.MoveVertex(
                middle, middle->X() + 0.1, middle->Y() + 0.05, [] { return true; }, &edited));
        } else {
            gone.push_back(3000.0);
            e.set.DeleteVertex(middle, &edited);
        }
        std::vector<s_WorldRect> damage;
        c.RetraceAfterLocalEdit(vertices, triangles, false, edited.box.Rect(), gone, come, damage);
        EXPECT_EQ(c.TraceCount(), 1);
        EXPECT_GT(c.LocalVisits(), 0);
        EXPECT_LT(c.LocalVisits(), triangles.CountTriangles() / 50);
        EXPECT_EQ(triangles.PlaceWalks(), 0);
        Cpp_Contours whole;
        ASSERT_TRUE(whole.Prepare(vertices, triangles, false));
        EXPECT_EQ(LineSetDifference(c, whole, 1e-6 * e.size), "");
    }
}

// The places kept along the triangle list through random adds, moves and deletes of points
// order every triangle as the list does; a triangulation anew takes them as it makes the list,
// so the list is never walked for them.
TEST_F(ContoursTest, TrianglePlacesFollowTheListThroughLocalEdits) {
    EditedSet e(400, false, false, 21);
    Cpp_TriangleList& triangles = e.set.GetTriangleList();
    const auto listed = [&] {
        std::vector<int> slots;
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next())
            slots.push_back(static_cast<int>(Cpp_Triangle::SlotNumber(t)));
        return slots;
    };
    std::vector<int> shuffled = listed();
    std::shuffle(shuffled.begin(), shuffled.end(), e.gen);
    triangles.SortInListOrder(shuffled);
    ASSERT_EQ(shuffled, listed());
    int rebuilds = 0;
    for (int step = 0; step < 150; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EditedTriangles edited;
        if (step % 3 == 0) {
            const double x = e.Unit() * e.size, y = e.Unit() * e.size;
            ASSERT_TRUE(e.set.AddPoint(x, y, e.Value(x, y, false), &edited));
        } else if (step % 3 == 1) {
            Cpp_VERTEX* v = e.Pick();
            const double x = v->X() + e.size / 20 * (e.Unit() - 0.5);
            const double y = v->Y() + e.size / 20 * (e.Unit() - 0.5);
            if (!e.set.HasNoPointAt(x, y)) continue;
            ASSERT_TRUE(e.set.MoveVertex(
                v, x, y, [] { return true; }, &edited));
        } else {
            Cpp_VERTEX* v = e.Pick();
            e.set.DeleteVertex(v, &edited);
        }
        if (edited.rebuilt) ++rebuilds;
        const std::vector<int> inOrder = listed();
        shuffled = inOrder;
        std::shuffle(shuffled.begin(), shuffled.end(), e.gen);
        triangles.SortInListOrder(shuffled);
        ASSERT_EQ(shuffled, inOrder);
        ASSERT_EQ(triangles.PlaceWalks(), 0);
    }
    EXPECT_LT(rebuilds, 10);
}

// After a local retrace the next drawing takes the lines as they are, and a change made
// without telling the contours is still seen by the drawing after it.
TEST_F(ContoursTest, AChangeAfterALocalRetraceIsSeenByTheNextDrawing) {
    const struct {
        const char* name;
        std::function<void(Cpp_VertexList&)> change;
    } changes[] = {
        {"a value", [](Cpp_VertexList& v) { v.First()->SetFirstValue(-5); }},
        {"a position", [](Cpp_VertexList& v) { v.Last()->SetXY(-0.5, -0.5); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        EditedSet e(100, true, true, 9);
        Cpp_VertexList& vertices = e.set.GetVertexList();
        Cpp_TriangleList& triangles = e.set.GetTriangleList();
        Cpp_Contours& c = e.set.GetContours();
        ASSERT_TRUE(c.Prepare(vertices, triangles, false));
        EditedTriangles edited;
        const std::vector<double> come{e.Value(33.3, 44.4, true)};
        ASSERT_TRUE(e.set.AddPoint(33.3, 44.4, come[0], &edited));
        std::vector<s_WorldRect> damage;
        c.RetraceAfterLocalEdit(vertices, triangles, false, edited.box.Rect(), {}, come, damage);
        ASSERT_TRUE(c.Prepare(vertices, triangles, false));
        EXPECT_EQ(c.TraceCount(), 1);
        change.change(vertices);
        ASSERT_TRUE(c.Prepare(vertices, triangles, false));
        EXPECT_EQ(c.TraceCount(), 2);
        Cpp_Contours whole;
        ASSERT_TRUE(whole.Prepare(vertices, triangles, false));
        EXPECT_EQ(LineSetDifference(c, whole, 1e-6 * e.size), "");
    }
    // A value edited and told, then set back without telling: the data are those the last
    // whole trace was for, but not the lines.
    EditedSet e(100, true, true, 9);
    Cpp_VertexList& vertices = e.set.GetVertexList();
    Cpp_TriangleList& triangles = e.set.GetTriangleList();
    Cpp_Contours& c = e.set.GetContours();
    ASSERT_TRUE(c.Prepare(vertices, triangles, false));
    Cpp_VERTEX* v = vertices.FindNearest(50, 50);
    EditedTriangles around;
    for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next())
        if (t->Vertex(1) == v || t->Vertex(2) == v || t->Vertex(3) == v) around.Add(t);
    const double old = v->Value();
    v->SetFirstValue(old + 100);
    std::vector<s_WorldRect> damage;
    c.RetraceAfterLocalEdit(vertices, triangles, false, around.box.Rect(), std::vector{old},
                            std::vector{old + 100}, damage);
    ASSERT_TRUE(c.Prepare(vertices, triangles, false));
    EXPECT_EQ(c.TraceCount(), 1);
    v->SetFirstValue(old);
    ASSERT_TRUE(c.Prepare(vertices, triangles, false));
    EXPECT_EQ(c.TraceCount(), 2);
}

}  // namespace
