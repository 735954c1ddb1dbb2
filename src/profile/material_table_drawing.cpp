/*
 * Turns a stage's materials into rows of text, sizes them on the current device context and paints
 * them as a boxed grid. DrawMaterialTables runs the sequence for a table: rows, title, Measure, a
 * corner from PlacedCorner or from the running default position, then DrawTable. The geometry from
 * Measure is trusted by DrawTable, so the two must use the same fonts, padding and title row or
 * text will overrun its cells. DrawTable hands back the pixel positions of the lines it drew, and
 * a screen drawing passes them on to the layout together with the table's size and rectangle.
 */
#include "profile/material_table_drawing.h"

#include "core/format_text.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "core/unit_words.h"
#include "graphics/drawing_attributes.h"
#include "graphics/graphics.h"
#include "profile/material_properties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Pixels between an unplaced table and the edge of the area, and between two such tables.
constexpr int kMargin = 10;

const s_ColorType kTableColour(30, 7);
s_FontType TextFont() { return s_FontType("Arial", 9); }
s_FontType HeadingFont() { return s_FontType("Arial", 9, 700); }
// The grid inside and the border around.
const s_LineWidthType kGridWidth(static_cast<short>(1));
const s_LineWidthType kBorderWidth(static_cast<short>(2));

std::string UnitWeightCell(const Cpp_MaterialStageData& record) {
    switch (record.GetUnitWeightOption()) {
    case Cpp_MaterialStageData::UnitWeightConstant: {
        std::string format;
        // The number of decimals comes from the preferences, so the format is built at run time;
        // if that fails, two decimals are used.
        if (!Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::UnitWeightDecimals(), format))
            format = "%1.2f";
        char text[64];
        // snprintf cuts the number at 63 characters plus the terminator, whatever format was
        // built. The unit is added afterwards, outside the buffer.
        std::snprintf(text, sizeof text, format.c_str(), record.GetConstantUnitWeight());
        return std::string(text) + " " + UnitName(Quantity::UnitWeight);
    }
    case Cpp_MaterialStageData::UnitWeightLateral: return "Varies laterally";
    case Cpp_MaterialStageData::UnitWeightInterpolated: return "Interpolated";
    default: return "";
    }
}

// The strength as its tool tip says it, with units, on one line.
std::string StrengthCell(const Cpp_MaterialStageData& record) {
    std::string text;
    record.GetShearStrengthRecord().GetTextWithUnits(text);
    std::string line;
    // A cell is drawn as one line of text, so the line breaks of the tool tip become commas:
    // "Cohesion: 1.00\nFriction angle: 30.00 degrees" turns into "Cohesion: 1.00, Friction angle:
    // 30.00 degrees", with the stress unit after the cohesion.
    for (char c : text) {
        if (c == '\n')
            line += ", ";
        else
            line += c;
    }
    return line;
}

// No pore-pressure line given: an empty cell.
std::string PorePressureCell(const Cpp_MaterialStageData& record) {
    std::string text;
    // Option 1 leaves the text empty. For option 3 the description is followed by the stress unit,
    // so that description has to end with the value the unit belongs to.
    if (record.GetPorePressureOption() != 1) record.GetPorePressureRecord().ShortDescription(text);
    if (record.GetPorePressureOption() == 3) text += " " + UnitName(Quantity::Stress);
    return text;
}

// The pixel sizes of a table of rows on dc.
struct s_TableGeometry {
    std::vector<int> columnWidths;
    int rowHeight = 0;
    int paddingX = 0, paddingY = 0;
    int width = 0, height = 0;
};

// Needs at least one row, because the column count is taken from the first one; DrawMaterialTables
// skips an empty table before calling. The font of dc is left changed, so the caller wraps the
// call in a saved state.
s_TableGeometry Measure(platform::DeviceContext& dc, const std::string& title,
                        const std::vector<std::vector<std::string>>& rows) {
    s_TableGeometry g;
    const std::size_t columns = rows.front().size();
    g.columnWidths.assign(columns, 0);
    dc.SetFont(HeadingFont().ForDevice(dc));
    const int headingHeight = dc.GetTextMetrics().height;
    const int titleWidth = dc.GetTextExtent(title).cx;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The title and row 0 are measured in the heading font, the material rows in the text
        // font. DrawTable switches at the same index.
        if (i == 1) dc.SetFont(TextFont().ForDevice(dc));
        for (std::size_t j = 0; j < columns && j < rows[i].size(); ++j)
            g.columnWidths[j] = std::max(g.columnWidths[j], dc.GetTextExtent(rows[i][j]).cx);
    }
    // The taller of the two fonts sets one height for all rows.
    const int textHeight = std::max(headingHeight, dc.GetTextMetrics().height);
    // Padding grows with the text but has a lower limit for small fonts. A text height of 15 gives
    // 5 pixels at the sides, 3 above and below, and a row height of 21.
    g.paddingX = std::max(3, textHeight / 3);
    g.paddingY = std::max(2, textHeight / 5);
    g.rowHeight = textHeight + 2 * g.paddingY;
    for (int& w : g.columnWidths) w += 2 * g.paddingX;
    int width = 0;
    for (int w : g.columnWidths) width += w;
    // A title wider than the columns widens the description column.
    const int titleRoom = titleWidth + 2 * g.paddingX;
    // With columns adding up to 300 and a title needing 340, column 1 gains 40. The widths must
    // still add up to g.width afterwards, since DrawTable takes the right border from it.
    if (titleRoom > width) {
        g.columnWidths[columns > 1 ? 1 : 0] += titleRoom - width;
        width = titleRoom;
    }
    g.width = width;
    // The extra row is the title, which is not part of rows.
    g.height = g.rowHeight * static_cast<int>(rows.size() + 1);
    return g;
}

// The top left pixel of a table placed at its anchor.
platform::DevicePoint PlacedCorner(const RenderContext& rc, const Cpp_MaterialTableLayout& layout,
                                   int width, int height) {
    const platform::DevicePoint a = rc.WorldToPixel(layout.Anchor().x, layout.Anchor().y);
    // A code outside 1 to 9 is treated as 1, so the anchor is then the lower right corner.
    const int code = layout.AnchorCode() >= 1 && layout.AnchorCode() <= 9 ? layout.AnchorCode() : 1;
    const int column = (code - 1) % 3;  // 0 right, 1 centre, 2 left
    const int row = (code - 1) / 3;     // 0 bottom, 1 middle, 2 top
    // Code 5 gives column 1 and row 1. With the anchor at pixel (500, 400) and a table of 200 by
    // 100, left is 400, bottom is 450 and the returned top is 350.
    const int left = column == 0 ? a.x - width : column == 1 ? a.x - width / 2 : a.x;
    // Pixel y grows downwards, so a table hanging below its anchor has its bottom at a.y + height.
    // GetAnchorPoint does the reverse step in world coordinates, where y grows upwards; change the
    // two together.
    const int bottom = row == 0 ? a.y : row == 1 ? a.y + height / 2 : a.y + height;
    return {left, bottom - height};
}

void DrawTable(platform::DeviceContext& dc, const std::string& title,
               const std::vector<std::vector<std::string>>& rows, const s_TableGeometry& g,
               int left, int top, std::vector<int>& columnLines, std::vector<int>& rowLines) {
    platform::ScopedDcState state(dc);
    const platform::ColorRef colour = kTableColour.RGBColor();
    const int right = left + g.width, bottom = top + g.height;
    // The white background goes down first and hides what was drawn beneath the table.
    dc.FillRect({left, top, right, bottom}, 0xFFFFFF);

    columnLines = {left};
    for (int w : g.columnWidths) columnLines.push_back(columnLines.back() + w);
    // The last line is set to the border position itself, so the grid and the frame share one
    // pixel column.
    columnLines.back() = right;
    rowLines.clear();
    // One more line than there are bands, the title band included: three rows give five lines,
    // from top to bottom.
    for (std::size_t k = 0; k <= rows.size() + 1; ++k)
        rowLines.push_back(top + g.rowHeight * static_cast<int>(k));

    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextColor(colour);
    dc.SetFont(HeadingFont().ForDevice(dc));
    dc.SetTextAlign(platform::AlignCenter | platform::AlignTop);
    dc.TextOut(left + g.width / 2, top + g.paddingY, title);
    dc.SetTextAlign(platform::AlignLeft | platform::AlignTop);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 1) dc.SetFont(TextFont().ForDevice(dc));
        // Band 0 holds the title, so row i starts at line i + 1.
        const int y = rowLines[i + 1] + g.paddingY;
        for (std::size_t j = 0; j < rows[i].size() && j + 1 < columnLines.size(); ++j)
            if (!rows[i][j].empty()) dc.TextOut(columnLines[j] + g.paddingX, y, rows[i][j]);
    }

    dc.SetPen({platform::PenStyle::Solid, kGridWidth.DeviceWidth(dc), colour});
    std::vector<std::vector<platform::DevicePoint>> grid;
    // The outermost lines are left to the border, which is drawn later with the wider pen and so
    // covers the ends of the grid lines.
    for (std::size_t k = 1; k + 1 < rowLines.size(); ++k)
        grid.push_back({{left, rowLines[k]}, {right, rowLines[k]}});
    // The title spans the columns.
    for (std::size_t j = 1; j + 1 < columnLines.size(); ++j)
        grid.push_back({{columnLines[j], rowLines[1]}, {columnLines[j], bottom}});
    dc.PolyPolyline(grid);
    dc.SetPen({platform::PenStyle::Solid, kBorderWidth.DeviceWidth(dc), colour});
    dc.Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
}

// The layout of a table that is not drawn: nothing to pick.
void ForgetPlace(Cpp_MaterialTableLayout& layout) {
    // A zero rectangle fails the strict comparisons of HitTestBox, and empty line lists make
    // HitTestGridLines return false. The anchor is kept, so the table reappears in its place once
    // it has rows again.
    layout.SetSize(0, 0);
    layout.SetRectangle(0, 0, 0, 0);
    layout.SetGridLines({}, {});
}

}  // namespace

std::vector<std::vector<std::string>> MaterialTableRows(const Cpp_MaterialPropertyData& data,
                                                        int stage) {
    // This is a copy of the pointer list, so sorting it leaves the order in the material data
    // alone. Materials with equal numbers keep their list order.
    std::vector<Cpp_MaterialProperties*> materials = data.GetMaterialList().Materials();
    if (materials.empty()) return {};
    std::stable_sort(materials.begin(), materials.end(),
                     [](const Cpp_MaterialProperties* a, const Cpp_MaterialProperties* b) {
                         return a->GetNumber() < b->GetNumber();
                     });
    std::vector<std::vector<std::string>> rows{
        {"Material", "Description", "Unit Weight", "Shear Strength", "Pore Water Pressure"}};
    for (const Cpp_MaterialProperties* m : materials) {
        const Cpp_MaterialStageData& record = m->Stage(stage);
        rows.push_back({FormatText("%1d", m->GetNumber()),
                        m->HasDescription() ? m->Description() : std::string(),
                        UnitWeightCell(record), StrengthCell(record), PorePressureCell(record)});
    }
    return rows;
}

std::string MaterialTableTitle(int stage, bool multiStage) {
    return multiStage ? FormatText("Material Properties - Stage %1d", stage)
                      : std::string("Material Properties");
}

void DrawMaterialTables(const RenderContext& rc, Cpp_MaterialPropertyData& data, bool multiStage,
                        const platform::DeviceRect& area) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return;
    // Only the screen's drawing places the tables for picking and dragging; a printed page or
    // a picture on the clipboard leaves them where the view shows them.
    const bool screen = rc.OutputMode() == Cpp_Graphics::kOutputScreen;
    // The screen's pixels, in proportion on a printed page.
    const int margin = Cpp_Graphics::ScreenPixelsOnDevice(*dc, kMargin);
    // Top of the next table that has no anchor.
    int below = area.top + margin;
    for (int stage = 1; stage <= (multiStage ? 2 : 1); ++stage) {
        if (!data.GetShowTable(stage)) continue;
        Cpp_MaterialTableLayout& layout = data.TableLayout(stage);
        const std::vector<std::vector<std::string>> rows = MaterialTableRows(data, stage);
        if (rows.empty()) {
            if (screen) ForgetPlace(layout);
            continue;
        }
        const std::string title = MaterialTableTitle(stage, multiStage);
        s_TableGeometry g;
        {
            platform::ScopedDcState state(*dc);
            g = Measure(*dc, title, rows);
        }
        platform::DevicePoint corner;
        if (layout.IsAnchored()) {
            corner = PlacedCorner(rc, layout, g.width, g.height);
        } else {
            // Only tables without an anchor move the position on. With the area starting at 0, a
            // margin of 10 and a first table 100 high, the tops are 10 and 120.
            corner = {area.right - margin - g.width, below};
            below += g.height + margin;
        }
        std::vector<int> columnLines, rowLines;
        DrawTable(*dc, title, rows, g, corner.x, corner.y, columnLines, rowLines);
        if (!screen) continue;
        const int right = corner.x + g.width, bottom = corner.y + g.height;
        // The sizes are stored without sign, whichever way the conversion orients an axis.
        layout.SetSize(std::fabs(rc.PixelsToWorldLengthX(g.width)),
                       std::fabs(rc.PixelsToWorldLengthY(g.height)));
        layout.SetRectangle(rc.PixelToX(corner.x), rc.PixelToX(right), rc.PixelToY(corner.y),
                            rc.PixelToY(bottom));
        // Size and rectangle are stored in world units but the grid lines in pixels of this view.
        // The lists are moved from, so this stays their last use.
        layout.SetGridLines(std::move(columnLines), std::move(rowLines));
    }
}
