#pragma once
// Construction lines and circles: drawing aids the user lays over the problem. They belong to
// the program, not to a data set: File New and File Open empty both lists, and the document's
// CON block refills them. Neither list takes part in the computation input or the data check.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/drawing_attributes.h"
#include "graphics/line_list.h"
#include "graphics/list_item.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"

// The construction lines: numbered polylines (a line of one point is a construction point).
class Cpp_ConstructionLineList : public Cpp_LineList {
public:
    bool GetShowLines() const { return showLines_; }
    void SetShowLines(bool on) { showLines_ = on; }
    bool GetShowPoints() const { return showPoints_; }
    void SetShowPoints(bool on) { showPoints_ = on; }
    bool GetSelectLines() const { return selectLines_; }
    bool GetSelectPoints() const { return selectPoints_; }
    void SetSelectable(bool lines, bool points) {
        selectLines_ = lines;
        selectPoints_ = points;
    }
    // Every flag back to on (program start).
    void ResetFlags();

    // The line part of the CON block: each line's number, its points and an empty line, and
    // one more empty line after the last. Nothing for an empty list.
    bool WriteInput(std::FILE* file) const;

    // The look of construction lines and points (the point tools and the selection use it).
    static s_DrawAttributesType GetDrawAttributes();
    // The lines, their points, and the numbers of one-point lines, as shown.
    void Draw(const RenderContext& rc);

private:
    bool showLines_ = true, showPoints_ = true;
    bool selectLines_ = true, selectPoints_ = true;
};

// Definition types of a construction circle.
enum e_CircleDefinition {
    CircleUndefined = -1,
    CircleGivenRadius = 0,
    CircleThroughPoint = 1,
    CircleTangentHorizontal = 2,
    CircleTangentVertical = 3,
};

struct s_PickType;

class Cpp_ConstructionCircle : public Cpp_ListItem {
public:
    // Sets the centre and the rule; the radius follows from the rule (0 for an unknown type).
    void Define(double x, double y, int type, double value1, double value2);

    double CentreX() const { return x_; }
    double CentreY() const { return y_; }
    double GetRadius() const { return radius_; }
    int GetDefinitionType() const { return type_; }
    void GetDefinitionPoint(double& value1, double& value2) const {
        value1 = value1_;
        value2 = value2_;
    }
    bool IsEntered() const { return (flags_ & 1) != 0; }
    void SetEnteredFlag(bool on) { flags_ = on ? (flags_ | 1) : (flags_ & ~1); }
    // Types 0 to 3 can be written to the CON block.
    bool HasWritableDefinition() const { return type_ >= 0 && type_ <= 3; }

    // The two lines of the circle in the CON block; false (nothing written) for a circle
    // without a writable definition.
    bool WriteInput(std::FILE* file) const;

    // The circle and its centre symbol with the construction look.
    void Draw(const RenderContext& rc) const;

    // A pick in the box around the centre (ranked by the squared distance), or within the
    // tolerance of the circumference (ranked by the squared gap; onCircumference set).
    bool HitTest(s_PickType& pick, bool& onCircumference) const;

private:
    int flags_ = 0;
    double x_ = 0.0, y_ = 0.0;
    int type_ = CircleUndefined;
    double radius_ = 0.0;
    double value1_ = 0.0, value2_ = 0.0;
};

class Cpp_ConstructionCircleList {
public:
    const std::vector<std::unique_ptr<Cpp_ConstructionCircle>>& Circles() const { return circles_; }
    int GetCount() const { return static_cast<int>(circles_.size()); }
    bool IsEmpty() const { return circles_.empty(); }
    // A new circle at the end of the list, defined by the rule.
    Cpp_ConstructionCircle* NewCircle(double x, double y, int type, double value1, double value2);
    // A new undefined circle at the end of the list (the reader fills it).
    Cpp_ConstructionCircle* AddReadCircle();
    void DeleteAll() { circles_.clear(); }
    // Every circle out of the list, and a list of them in place of the list's own.
    std::vector<std::unique_ptr<Cpp_ConstructionCircle>> TakeAll() { return std::move(circles_); }
    void PutBack(std::vector<std::unique_ptr<Cpp_ConstructionCircle>>&& circles) {
        circles_ = std::move(circles);
    }
    // Unlinks and frees the circle; false when it is not in the list.
    bool DeleteCircle(const Cpp_ConstructionCircle* circle);

    bool GetShowCircles() const { return showCircles_; }
    void SetShowCircles(bool on) { showCircles_ = on; }
    bool GetSelectable() const { return selectable_; }
    void SetSelectable(bool on) { selectable_ = on; }
    void ResetFlags() { showCircles_ = selectable_ = true; }

    // The last circle that improved the pick (a later one only when strictly nearer), with its
    // circumference flag; null when none.
    Cpp_ConstructionCircle* HitTest(s_PickType& pick, int& onCircumference) const;

    // Every circle, when circles are shown.
    void Draw(const RenderContext& rc) const;

    // The circles that can be written (types 0 to 3).
    int WritableCount() const;
    // The circle part of the CON block: every writable circle, then an empty line when there
    // was one. A circle of any other type is left out, with a notice on the status line.
    bool WriteInput(std::FILE* file) const;

private:
    std::vector<std::unique_ptr<Cpp_ConstructionCircle>> circles_;
    bool showCircles_ = true, selectable_ = true;
};

// The program-wide lists.
Cpp_ConstructionLineList& GetConstructionLineList();
Cpp_ConstructionCircleList& GetConstructionCircleList();
void DeleteAllConstructionLines();
void DeleteAllConstructionCircles();
// Both lists emptied (File New, File Open).
void DeleteAllConstructionItems();
// The items of both lists, taken out (the lists are left empty, their flags as they were) and
// put back in place of what the lists hold then: the problem open before a failed open gets
// its own back.
struct s_KeptConstructionItems {
    std::vector<std::unique_ptr<Cpp_Line>> lines;
    std::vector<std::unique_ptr<Cpp_ConstructionCircle>> circles;
};
s_KeptConstructionItems TakeConstructionItems();
void PutBackConstructionItems(s_KeptConstructionItems&& kept);

// The snap tolerance of construction points: 5 pixels as a world length along x.
double GetConstructionSnapTolerance();
// A construction point within the snap tolerance of (x, y) (the nearest): x and y become its
// coordinates (true); otherwise they stay (false).
bool SnapToConstructionPoint(double& x, double& y);
// The same within `tolerance` world units.
bool SnapToConstructionPoint(double& x, double& y, double tolerance);

// The CON block of the document. Writing: nothing when both lists are empty. Reading (after
// the command line): the count line, the line part, the circle part; a block with errors is
// still read to the end of each part it holds, so the lines after it read on.
bool WriteConstructionData(std::FILE* file);
bool ReadConstructionData(std::FILE* input, std::FILE* listing, bool echo);

// Registers the CON reader and writer into the block registries (start-up, tests).
void RegisterConstructionBlocks();
