#pragma once
// A clean drawing state for each test: the mapping reset, a recording device context drawn on
// for the screen (Rc()), and fakes of the platform services.

#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "platform/recording_dc.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

class FakeWindow : public Cpp_Graphics::ViewWindow {
public:
    FakeWindow(platform::DeviceRect client, int ppi) : client_(client), ppi_(ppi) {}
    platform::DeviceRect ClientRect() const override { return client_; }
    int PixelsPerInchX() const override { return ppi_; }
    int PixelsPerInchY() const override { return ppi_; }

private:
    platform::DeviceRect client_;
    int ppi_;
};

class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override { Cpp_Graphics::Reset(); }
    void TearDown() override { Cpp_Graphics::Reset(); }

    // Fits the world window into a 500 x 500 drawing area at 96 ppi (the rectangle given to
    // the fit adds the axis margin of 24 px and the tenth-inch gap of 9 px on each side).
    static void FitSquare(double xmin, double xmax, double ymin, double ymax) {
        Cpp_Graphics::SetWindow(xmin, xmax, ymin, ymax);
        Cpp_Graphics::InvalidateScale();
        ASSERT_TRUE(Cpp_Graphics::SetScaleToFit(2, 0, 566, 566, 0, 96, 96));
    }

    // The context of a drawing on the recording device context with the view's mapping as it is
    // now (the one FitSquare fits) and the output mode the test chose.
    RenderContext Rc() { return RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), outputMode); }

    testsupport::FakeServices fakes;
    platform::RecordingDeviceContext dc;
    // What Rc() draws for: the screen unless a test draws a printed page or a DXF export.
    int outputMode = Cpp_Graphics::kOutputScreen;
};
