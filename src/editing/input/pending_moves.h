#pragma once
// The pending move of the selected points: "Move Point a Distance" (horizontally, vertically,
// from a picked point, from a picked line, perpendicular from a line) and "Move to Line
// Parallel / Perpendicular". The command starts the move (and the cursor mode of its second
// step); the click on the reference item completes it; the state lasts from the command until
// the step ends, and the next command overwrites it. The tool that runs the steps keeps it:
//
//     PendingMoves& moves = context.Tool<PendingMoves>();
//     moves.StartPendingMove(context, 1);        // "Horizontally"
//     if (moves.PerformPendingMove()) ...        // the distance asked; false on Cancel
//     s_tagTypePointXY p{3, 7};
//     ApplyPendingMoveToPoint(moves.PendingMove(), p);   // p moved by the pending mode
//
// Modes: 1 horizontally, 2 vertically, 3 and 4 (parallel, perpendicular to a line: no command
// starts them), 5 horizontally from a point, 6 vertically from a point, 7 horizontally from a
// line, 8 vertically from a line, 9 perpendicular from a line.

#include "core/point_xy.h"

class Cpp_Line;
class ToolContext;

struct s_PendingMove {
    int mode = 0;
    double distance = 1.0;
    const Cpp_Line* referenceLine = nullptr;
    const Cpp_PointXY* referencePoint = nullptr;  // the first point of the picked segment
    double nx = 0.0, ny = 0.0;                    // mode 9: the normal of the reference segment
    bool parallel = true;                         // a move to a line
    long target1 = 0, target2 = 0;
};

// "Enter distance to move" (editing/base/line_editing_dialogs.h) with the label and explanation of
// the mode, preset 1.0; the typed distance and true on OK.
bool AskMoveDistance(int mode, double& distance);
// Moves the point by the move's mode; false (point unchanged) when it cannot be moved.
bool ApplyPendingMoveToPoint(const s_PendingMove& move, s_tagTypePointXY& point);
// Ends a pending step: cursor mode 0, prompt bar and tool tip cleared, the prompt of the
// context's view back (in select mode the one of the context's selection).
void EndPendingStep(const ToolContext& context);

// The move under way, kept by the tool that runs the steps of the edit commands (the select tool
// inherits it); the commands and steps reach it through their context.
class PendingMoves {
public:
    s_PendingMove& PendingMove() { return move_; }
    const s_PendingMove& PendingMove() const { return move_; }

    // The mode with no reference line; modes 3 to 9 set the context's cursor mode and the prompt
    // of their step.
    bool StartPendingMove(const ToolContext& context, int mode);
    // The picked reference line and the first point of its segment; true for modes 7 to 9.
    bool SetPendingMoveReferenceLine(const Cpp_Line* line, const Cpp_PointXY* point);
    // Only mode 9 takes a target (nothing reads it).
    bool SetPendingMoveTarget(long first, long second);
    // Asks the distance; mode 9 takes the normal of the reference segment. False on Cancel.
    bool PerformPendingMove();

    // "Move to Line": the first step waits for the target line (cursor mode 128), the second for
    // the reference segment that gives the direction (129).
    bool StartPendingMoveToLine(const ToolContext& context, bool parallel, bool reinforcement);
    bool StartPickReferenceLine(const ToolContext& context, const Cpp_Line* target);
    // Moves the point onto the target line along the direction of the reference segment that
    // starts at referenceFirst (parallel or perpendicular to it): the crossing nearest the point.
    // When the direction misses the line, asks whether to designate another line: OK answers
    // false and the step waits; Cancel ends the step and answers true (the point unchanged). The
    // step ends on the context's view.
    bool MovePointToTargetLine(const ToolContext& context, s_tagTypePointXY& point,
                               const Cpp_PointXY* referenceFirst) const;

    // No move under way.
    void ResetPendingMove() { move_ = s_PendingMove(); }

private:
    s_PendingMove move_;
};
