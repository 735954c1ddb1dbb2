#pragma once
// A polyline standing in for a point list that is not a Cpp_Line (the noncircular slip surface,
// an irregular tangent line) while a polyline tool (line_point_tools.h) edits it. The tool runs
// on the copy; when it ends, the copy's points go back through the owner's write-back, each with
// the index of the owner's point it was made from, so that the owner keeps what else it holds
// per point (-1 marks a point the tool added).
//
//     Cpp_Line* line = tool.workingLine.Begin(tool, points, [&](const auto& edited) { ... });
//     tool.StartDragPoint(context, line, kind, px, py, tool.workingLine.PointAt(2), look);
//     ...                                  // the drop: the write-back gets the moved points
//
// The noncircular and radius tools each hold one; a copy lives until its holder's next Begin
// (the line tool's step still running on the old copy is cancelled first) or the program-state
// reset.

#include "core/point_xy.h"

#include <functional>
#include <memory>
#include <vector>

class Cpp_Line;
class LineTool;
class Cpp_PointXY;
class ToolContext;

struct s_WorkingPoint {
    double x = 0.0;
    double y = 0.0;
    int from = -1;  // index of the owner's point it was made from; -1: added by the tool
};

class WorkingLine {
public:
    using WriteBack = std::function<void(const std::vector<s_WorkingPoint>&)>;

    WorkingLine();
    ~WorkingLine();
    WorkingLine(const WorkingLine&) = delete;
    WorkingLine& operator=(const WorkingLine&) = delete;

    // The copy of the points for the line tool; writeBack runs when the tool's next step on it
    // ends, unless the points came out as they went in.
    Cpp_Line* Begin(LineTool& tool, const std::vector<s_tagTypePointXY>& points,
                    WriteBack writeBack);
    // The copy's point made from the owner's point index (null when there is none).
    Cpp_PointXY* PointAt(int index) const;
    // Whether line is the copy (the owners are all analysis data: a change is theirs).
    bool Holds(const Cpp_Line* line) const;
    // No copy.
    void Reset();

private:
    std::vector<s_WorkingPoint> EditedPoints() const;
    bool Unchanged(const std::vector<s_WorkingPoint>& points) const;

    std::unique_ptr<Cpp_Line> line_;
    std::vector<Cpp_PointXY*> made_;  // the copy's nodes by the owner's point index
    std::vector<s_tagTypePointXY> original_;
};

// Whether line is the working copy of the context's noncircular or radius tool.
bool HoldsWorkingLine(const ToolContext& context, const Cpp_Line* line);
