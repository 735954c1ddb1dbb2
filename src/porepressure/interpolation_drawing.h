#pragma once
// Drawing the interpolation data of a stage: triangles, point symbols, contours with their
// labels, and value labels, each kind in its own look and under its display flags; picking of
// points and triangles; the tool tip at the cursor and the information page of a selected point
// or triangle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/drawing_attributes.h"
#include "platform/info_window.h"
#include "porepressure/triangulation_drawing.h"

class Cpp_InterpolationData;
class Cpp_InterpolationDataSet;
class Cpp_Triangle;
class Cpp_VERTEX;
class Cpp_VertexList;
struct s_DisplayFlagsType;
struct s_PickType;

// The look of a kind (1 to 6) in a stage (1 or 2).
struct s_InterpolationLook {
    int symbol = 12;
    s_ColorType pointColour;  // also the contour colour
    s_ColorType triangleColour;
    s_MarkerSizeType symbolSize = s_MarkerSizeType(static_cast<short>(6));
    s_LineWidthType pointWidth = s_LineWidthType(static_cast<short>(1));
    s_LineWidthType triangleWidth = s_LineWidthType(static_cast<short>(1));
    s_LineWidthType contourWidth = s_LineWidthType(static_cast<short>(1));
    s_LineWidthType majorContourWidth = s_LineWidthType(static_cast<short>(3));
    s_FontType labelFont = s_FontType("Arial", 8);
    s_ColorType labelColour = s_ColorType(1, 7);
    std::string layerName;
    std::string valueLayerName;
};
s_InterpolationLook InterpolationLook(int kind, int stage);
// The options of the step-by-step redraw with a kind's look, all switches on.
TriangulationDrawOptions InterpolationDrawOptions(int kind, int stage);

// Whether a kind's items are shown in a stage (kinds 3 and 4 share the strength flag, 5 and 6
// the flag of the remaining kinds), and whether a data set of it is drawn (all of them, or only
// those marked for display).
bool InterpolationKindShown(const s_DisplayFlagsType& flags, int kind, int stage);
bool InterpolationDataSetShown(const s_DisplayFlagsType& flags, const Cpp_InterpolationDataSet& set,
                               int stage);

// The drawing steps of one kind of a stage's data, each only under its display flag.
void DrawInterpolationTriangles(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                const s_DisplayFlagsType& flags);
void DrawInterpolationPointSymbols(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                   const s_DisplayFlagsType& flags);
void DrawInterpolationContourLines(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                   const s_DisplayFlagsType& flags);
// Traces the contours that the next picture draws (those of every shown set of every kind
// with contours on), so that its paint only draws them. The phase "Contours" of an open's
// progress (core/setup_progress.h).
void PrepareInterpolationContours(Cpp_InterpolationData& data, const s_DisplayFlagsType& flags);
void DrawInterpolationContourLabels(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                    const s_DisplayFlagsType& flags);
// Makes what the first picture and the first edit of a point read, as a problem is opened: the
// grids of the points and of the triangles of the shown set with the most of them (the triangles'
// whether they are shown or not, so that switching them on later finds it made; the places of its
// vertices are made with its triangulation).
void PrepareInterpolationGrids(const std::vector<Cpp_InterpolationData*>& data,
                               const s_DisplayFlagsType& flags);

// Freeing the triangulations of a problem no longer shown edits none of the shown sets': the
// tables made for their drawing and edits (the places of their vertices, the grids of their points
// and triangles, the pictures of their triangles kept for the next drawing, their traced
// contours) that are current when this is made are marked current again when it goes.
class Cpp_ShownSetTablesKeeper {
public:
    explicit Cpp_ShownSetTablesKeeper(const std::vector<Cpp_InterpolationData*>& data);
    ~Cpp_ShownSetTablesKeeper();
    Cpp_ShownSetTablesKeeper(const Cpp_ShownSetTablesKeeper&) = delete;
    Cpp_ShownSetTablesKeeper& operator=(const Cpp_ShownSetTablesKeeper&) = delete;

private:
    struct Kept {
        Cpp_InterpolationDataSet* set;
        bool places;
        Cpp_CurrentDrawingGrids grids;
        bool contours;
    };
    std::vector<Kept> kept_;
};
void DrawInterpolationValueLabels(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                  const s_DisplayFlagsType& flags);

// The vertex nearest the pick position when it lies in the pick box and nearer than the hit
// the record already holds (the record then keeps its distance); null otherwise.
Cpp_VERTEX* HitTestInterpolationPoint(Cpp_InterpolationDataSet& set, s_PickType& pick);
// The triangle holding the position; none for a data set whose hull holds one or two vertices.
Cpp_Triangle* HitTestInterpolationTriangle(Cpp_InterpolationDataSet& set, double x, double y);

// The value at the cursor as a tool tip ("U: 12.50", "H: ...", "ru: ...", "Su: ...",
// "c/p: ...", "Unit Wt.: ...") with its tool-tip code (3 to 7); false outside the
// triangulation.
bool GetInterpolationToolTipText(Cpp_InterpolationDataSet& set, double x, double y,
                                 std::string& text, int& code, double& value);

// The information page of a selected point (vertex) or triangle of the data set; its list of
// the set's points is made line by line only as the window shows it (InterpolationPointLines).
bool AddInterpolationInformation(platform::InfoWindowService& info, Cpp_InterpolationDataSet& set,
                                 const Cpp_VERTEX* vertex, const Cpp_Triangle* triangle);

// The line of each point of a set in list order ("Pt: n, X: ..., Y: ..., Pressure: ...", the
// selected one ending in " - Selected point"), made when asked. It reads the set only while the
// set lives and its vertex list is the one it was made for: no vertex taken out or moved away
// (the list's removal count), none put in front; after any such edit its lines are empty (the
// window is filled again after every edit). The vertex of the last line made is kept, so lines
// asked in order cost a step each; any line is made right.
class InterpolationPointLines {
public:
    InterpolationPointLines(Cpp_InterpolationDataSet& set, const Cpp_VERTEX* selected,
                            std::string coordinateFormat, std::string valueFormat,
                            std::string valueWords);
    platform::InfoRow operator()(int row);

private:
    bool Current() const;
    const Cpp_VERTEX* VertexAt(int row);

    std::weak_ptr<const void> life_;
    const Cpp_VertexList* list_;
    std::uint64_t removals_;
    const Cpp_VERTEX* first_;
    const Cpp_VERTEX* last_;
    int count_;
    const Cpp_VERTEX* selected_;  // compared, never read
    std::string coordinateFormat_;
    std::string valueFormat_;
    std::string valueWords_;
    const Cpp_VERTEX* cursor_;
    int cursorRow_ = 0;
};
