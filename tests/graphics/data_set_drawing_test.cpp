// The data set drawn in its layer order; a failing layer is skipped and reported once.

#include "core/text_exception.h"
#include "graphics/graphics_fixture.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/exception_report.h"
#include "registry/data_set_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stub layer functions append their names here and draw one record or throw, so a test can compare
// the order of calls with what reached the recording context. Each drawing test registers stubs in
// the static Cpp_DataSetDrawing registry and then paints through Cpp_Kliven4DataSet::Draw. The
// failing stubs show that later layers still run, that the pen is restored, and how failures are
// reported. The log is cleared in SetUp and keeps growing over repeated paints within a test.
std::vector<std::string> g_calls;

void Fills(Cpp_Kliven4DataSet&, const s_DrawContextType& c) {
    g_calls.push_back("fills");
    c.dc->FillPolygon({{0, 0}, {10, 0}, {10, 10}});
}
void Lines(Cpp_Kliven4DataSet&, const s_DrawContextType& c) {
    g_calls.push_back("lines");
    c.dc->Polyline({{0, 0}, {10, 10}});
}
// Number of message boxes already requested when Labels last ran; a second paint overwrites it, so
// it has to be checked between the paints.
std::size_t g_boxesBeforeLabels = 0;
// Layer functions are plain function pointers and can't capture the fixture, so its fakes reach
// Labels through this pointer. It is null except while a test lends its fakes.
testsupport::FakeServices* g_fakes = nullptr;

void Labels(Cpp_Kliven4DataSet&, const s_DrawContextType& c) {
    g_calls.push_back("labels");
    if (g_fakes) g_boxesBeforeLabels = g_fakes->messageBoxes.requests.size();
    c.dc->TextOut(1, 1, "3");
}
// Changes the pen before throwing, so the caller has a state to restore.
void Broken(Cpp_Kliven4DataSet&, const s_DrawContextType& c) {
    g_calls.push_back("broken");
    c.dc->SetPen({platform::PenStyle::Dash, 7, 0x123456});
    throw Cpp_TextException("Cpp_Line::DrawLine");
}
// Throws the same text as Broken from another layer, which separates reporting by layer from
// showing a box by kind of failure.
void SlopeBroken(Cpp_Kliven4DataSet&, const s_DrawContextType&) {
    g_calls.push_back("slope");
    throw Cpp_TextException("Cpp_Line::DrawLine");
}
// Throws a plain int, which a handler for Cpp_TextException alone would let through.
void Crack(Cpp_Kliven4DataSet&, const s_DrawContextType&) {
    g_calls.push_back("crack");
    throw 42;
}

class DataSetDrawingTest : public GraphicsFixture {
protected:
    // The registry is static: without a reset on both sides, layers registered by one test would
    // be drawn in the next.
    void SetUp() override {
        GraphicsFixture::SetUp();
        Cpp_DataSetDrawing::ResetRegistry();
        g_calls.clear();
    }
    void TearDown() override {
        Cpp_DataSetDrawing::ResetRegistry();
        GraphicsFixture::TearDown();
    }
};

TEST_F(DataSetDrawingTest, FillsBeforeLinesBeforeLabels) {
    // Registered out of order, drawn in layer order.
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLabels, "labels", &Labels);
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLines, "lines", &Lines);
    Cpp_DataSetDrawing::Register(e_DrawLayer::MaterialRegions, "fills", &Fills);
    Cpp_DataSetDrawing::Register(e_DrawLayer::MaterialRegions, "fills", &Fills);  // once
    Cpp_Kliven4DataSet ds(1);
    EXPECT_TRUE(ds.Draw(Rc(), 0, true, 10, 20, 300, 200));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fills", "lines", "labels"}));
    const auto& r = dc.Records();
    // The exact count also proves that the repeated registration of the fills drew no second
    // polygon.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, platform::DcRecordKind::FillPolygon);
    EXPECT_EQ(r[1].kind, platform::DcRecordKind::Polyline);
    EXPECT_EQ(r[2].kind, platform::DcRecordKind::Text);
    // Clipped to the rectangle.
    EXPECT_EQ(r[2].attributes.clip.kind, platform::ClipKind::Rect);
    EXPECT_EQ(r[2].attributes.clip.rect, (platform::DeviceRect{10, 20, 300, 200}));
}

// Regression: drawing never throws out of the paint entry: a stale item is skipped, reported
// once in the listing, and the rest of the drawing completes with the state restored.
TEST_F(DataSetDrawingTest, FailingLayerIsSkippedAndReportedOnce) {
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLines, "profile lines", &Broken);
    Cpp_DataSetDrawing::Register(e_DrawLayer::Crack, "crack", &Crack);
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLabels, "labels", &Labels);
    Cpp_Kliven4DataSet ds(1);
    // Taken before painting, to compare with the pen left after Broken has set a dashed one of
    // width 7 and thrown.
    const platform::Pen pen = dc.GetPen();
    EXPECT_NO_THROW(ds.Draw(Rc(), 0, false, 0, 0, 100, 100));
    EXPECT_NO_THROW(ds.Draw(Rc(), 0, false, 0, 0, 100, 100));
    // A failing layer is not dropped from the registry: the second paint calls it again, and only
    // the report stays at one entry.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"broken", "crack", "labels", "broken", "crack", "labels"}));
    EXPECT_EQ(Cpp_DataSetDrawing::Reported(), (std::vector<std::string>{"profile lines", "crack"}));
    EXPECT_EQ(dc.OfKind(platform::DcRecordKind::Text).size(), 2u);
    EXPECT_EQ(dc.GetPen(), pen);
}

// A failing layer shows the "KLIVEN Exception" box once per kind of failure, after the other
// layers are drawn; later paints show nothing more.
TEST_F(DataSetDrawingTest, EachKindOfFailureShowsTheExceptionBoxOnce) {
    Cpp_DataSetDrawing::SetFailureDescriber(&DescribeDrawingFailure);
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLines, "profile lines", &Broken);
    Cpp_DataSetDrawing::Register(e_DrawLayer::Slope, "slope", &SlopeBroken);
    Cpp_DataSetDrawing::Register(e_DrawLayer::Crack, "crack", &Crack);
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLabels, "labels", &Labels);
    g_fakes = &fakes;
    Cpp_Kliven4DataSet ds(1);
    EXPECT_NO_THROW(ds.Draw(Rc(), 0, false, 0, 0, 100, 100));
    EXPECT_EQ(g_boxesBeforeLabels, 0u);  // the labels were drawn before any box
    EXPECT_NO_THROW(ds.Draw(Rc(), 0, false, 0, 0, 100, 100));
    // The fakes belong to the fixture and go with it, so the pointer must not outlive this test.
    g_fakes = nullptr;
    EXPECT_EQ(g_calls, (std::vector<std::string>{"broken", "slope", "crack", "labels", "broken",
                                                 "slope", "crack", "labels"}));
    EXPECT_EQ(dc.OfKind(platform::DcRecordKind::Text).size(), 2u);
    // Three layers fail in each of two paints, six failures in all, yet two boxes appear: the
    // profile lines and the slope share one text, and the thrown int is described by its value.
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{"EXCEPTION: Cpp_Line::DrawLine",
                                        "EXCEPTION: Unknown Type or Source - i = 42"}));
    for (const auto& request : fakes.messageBoxes.requests)
        EXPECT_EQ(request.caption, "KLIVEN Exception");
    // The listing goes by layer name, so the slope has its own entry although it got no box of its
    // own.
    EXPECT_EQ(Cpp_DataSetDrawing::Reported(),
              (std::vector<std::string>{"profile lines", "slope", "crack"}));
}

TEST_F(DataSetDrawingTest, DisplayOptionsOfTheDataSet) {
    Cpp_Kliven4DataSet ds(1);
    EXPECT_TRUE(ds.DisplayFlags().materialFill);
    EXPECT_TRUE(ds.SetDisplayOption(5, false));
    EXPECT_FALSE(ds.DisplayFlags().materialFill);
    // An option number the record does not know is refused with false.
    EXPECT_FALSE(ds.SetDisplayOption(41, false));
}

}  // namespace
