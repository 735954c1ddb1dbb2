/*
 * Lends a point list to a polyline tool as a temporary Cpp_Line and turns the line back into
 * points when the tool ends. Begin builds the copy and registers an end callback, which collects
 * the nodes, compares them with the input and calls the write-back only on a difference.
 */
#include "editing/tools/working_line.h"

#include "editing/input/line_point_tools.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/radius_tool.h"
#include "graphics/line.h"

#include <algorithm>

WorkingLine::WorkingLine() = default;
WorkingLine::~WorkingLine() = default;

// Nodes are matched to made_ by address alone. A point inserted between the first two of three
// gives from values 0, -1, 1, 2.
std::vector<s_WorkingPoint> WorkingLine::EditedPoints() const {
    std::vector<s_WorkingPoint> out;
    for (const Cpp_PointXY* p = line_->FirstPoint(); p; p = p->Next()) {
        const auto at = std::find(made_.begin(), made_.end(), p);
        out.push_back(
            {p->X(), p->Y(), at == made_.end() ? -1 : static_cast<int>(at - made_.begin())});
    }
    return out;
}

// Checking from as well as the count catches one point removed and another added; coordinates are
// compared exactly.
bool WorkingLine::Unchanged(const std::vector<s_WorkingPoint>& points) const {
    if (points.size() != original_.size()) return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const s_WorkingPoint& p = points[i];
        if (p.from != static_cast<int>(i) || p.x != original_[i].x || p.y != original_[i].y)
            return false;
    }
    return true;
}

Cpp_Line* WorkingLine::Begin(LineTool& tool, const std::vector<s_tagTypePointXY>& points,
                             WriteBack writeBack) {
    // This precedes Reset because the tool still refers to the old line, and its end callback
    // reads the members Reset clears.
    if (line_ && tool.EditedLine() == line_.get()) tool.CancelTool();
    Reset();
    line_ = std::make_unique<Cpp_Line>();
    original_ = points;
    for (const s_tagTypePointXY& p : points) made_.push_back(line_->AddPoint(p.x, p.y));
    line_->NumberPoints();
    // The callback captures this, so the object must stay in place until the tool ends.
    tool.WhenToolEnds(line_.get(), [this, writeBack = std::move(writeBack)] {
        const std::vector<s_WorkingPoint> edited = EditedPoints();
        if (!Unchanged(edited) && writeBack) writeBack(edited);
    });
    return line_.get();
}

Cpp_PointXY* WorkingLine::PointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(made_.size())) return nullptr;
    return made_[static_cast<std::size_t>(index)];
}

bool WorkingLine::Holds(const Cpp_Line* line) const { return line && line == line_.get(); }

void WorkingLine::Reset() {
    line_.reset();
    made_.clear();
    original_.clear();
}

bool HoldsWorkingLine(const ToolContext& context, const Cpp_Line* line) {
    for (const Tool* tool : context.Tools()) {
        if (const auto* noncircular = dynamic_cast<const NoncircularTool*>(tool))
            if (noncircular->workingLine.Holds(line)) return true;
        if (const auto* radius = dynamic_cast<const RadiusTool*>(tool))
            if (radius->workingLine.Holds(line)) return true;
    }
    return false;
}
