/*
 * Records drawing calls into a QPicture, then replays the recording into an SVG generator or a
 * bitmap, or reads just its extent. The constructors start the base class's painter on the
 * recording. Each output ends that painter first, so drawing must come before any output, while
 * SVG and PNG can be asked for in either order.
 */
#include "platform/qt/picture_dc.h"

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>

#include <cmath>

namespace platform::qt {

PictureDeviceContext::PictureDeviceContext(int width, int height, int pixelsPerInch)
    : width_(std::max(1, width)), height_(std::max(1, height)), ppi_(pixelsPerInch) {
    picture_.setBoundingRect(QRect(0, 0, width_, height_));
    Begin(&picture_, DeviceRect{0, 0, width_, height_}, ppi_, ppi_);
}

// The base class's painter outlives picture_, so it must stop painting before the recording is
// destroyed.
PictureDeviceContext::~PictureDeviceContext() { Finish(); }

void PictureDeviceContext::Finish() {
    if (Painter().isActive()) Painter().end();
}

std::string PictureDeviceContext::Svg() {
    Finish();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width_, height_));
    generator.setViewBox(QRect(0, 0, width_, height_));
    generator.setResolution(ppi_ > 0 ? ppi_ : 96);
    generator.setTitle("Dravonet drawing");
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture_);
    painter.end();
    return buffer.data().toStdString();
}

std::string PictureDeviceContext::Png() {
    Finish();
    QImage image(width_, height_, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image stores its resolution per metre: 96 per inch gives 96 / 0.0254 = 3779.5, rounded
    // to 3780.
    const int dotsPerMeter = static_cast<int>(std::lround((ppi_ > 0 ? ppi_ : 96) / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture_);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

BoundsDeviceContext::BoundsDeviceContext(const DeviceRect& page, int ppiX, int ppiY, bool printing)
    : printing_(printing) {
    Begin(&picture_, page, ppiX, ppiY);
}

BoundsDeviceContext::~BoundsDeviceContext() { End(); }

std::optional<DeviceRect> BoundsDeviceContext::Bounds() {
    End();
    const QRect r = picture_.boundingRect();
    if (!r.isValid() || picture_.isNull()) return std::nullopt;
    // QRect's right and bottom are the last pixels inside, DeviceRect's are one past them: pixels
    // 0 to 9 give right = 10.
    return DeviceRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

}  // namespace platform::qt
