#include "editing/tools/interpolation_tool.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_menus.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/prompts.h"
#include "platform/services.h"

#include "core/command_ids.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "core/tool_option_dialogs.h"
#include "core/world_rect.h"
#include "editing/bars/tool_dialog_bars.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "porepressure/contours.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_drawing.h"
#include "porepressure/triangulation_observer.h"
#include "porepressure/triangulation_repair.h"
#include "porepressure/vertex.h"
#include "registry/display_selections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The interpolation data of the tool's stage in the data set.
Cpp_InterpolationData* Data(Cpp_Kliven4DataSet& dataSet, const InterpolationTool::s_State& state) {
    return dataSet.InterpolationData(state.stage);
}

// The data set of (kind, material), or null when there is none.
Cpp_InterpolationDataSet* FindDataSet(Cpp_InterpolationData& data, int kind, int material) {
    for (const auto& set : data.DataSets())
        if (set && set->Kind() == kind && set->Material() == material) return set.get();
    return nullptr;
}

// Exactly the data set of (kind, material), made when missing: only for a change that goes into
// it, so that a tool that was only opened adds no empty data set to the document.
Cpp_InterpolationDataSet* DataSetOf(Cpp_InterpolationData& data, int kind, int material) {
    if (Cpp_InterpolationDataSet* set = FindDataSet(data, kind, material)) return set;
    return data.CreateDataSet(kind, material);
}

// The step of a kind among the steps (the head step for pressures in head mode), null for
// kinds without one.
template <class Steps>
auto StepOf(Steps& steps, int kind, bool head) -> decltype(&steps.pressure) {
    switch (kind) {
    case 1: return head ? &steps.head : &steps.pressure;
    case 2: return &steps.rSubU;
    case 3: return &steps.strength;
    case 5: return &steps.cOverP;
    default: return nullptr;
    }
}
double StepValue(const InterpolationTool::s_WheelSteps& steps, int kind, bool head) {
    const double* step = StepOf(steps, kind, head);
    return step ? *step : 0.0;
}

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The stage whose interpolation data in the data set hold the set.
int StageOfSet(Cpp_Kliven4DataSet& dataSet, const Cpp_InterpolationDataSet& set) {
    for (int stage : {1, 2})
        for (const auto& s : dataSet.InterpolationData(stage)->DataSets())
            if (s.get() == &set) return stage;
    return 1;
}

// The draw options of an edit of a data set drawn in place, or none when the view must be drawn
// again whole: with contours (traced lines with their labels) or value labels of the set's kind
// shown. A set that is not shown is edited with every switch off.
std::optional<TriangulationDrawOptions>
InPlaceOptions(const s_DisplayFlagsType& flags, const Cpp_InterpolationDataSet& set, int stage) {
    const int kind = set.Kind();
    TriangulationDrawOptions o = InterpolationDrawOptions(kind, stage);
    o.on = o.triangles = o.vertices = o.contours = 0;
    if (!InterpolationKindShown(flags, kind, stage) ||
        !InterpolationDataSetShown(flags, set, stage))
        return o;
    if (flags.contours[stage - 1]) return std::nullopt;
    if (kind == 1 && stage == 1 && flags.interpolationValues[0]) return std::nullopt;
    o.on = 1;
    o.triangles = flags.triangles[stage - 1] ? 1 : 0;
    o.vertices = 1;
    return o;
}

// Runs an edit of the set's triangulation, with the step-by-step redraw on the view's picture
// when that can follow it; otherwise the edit runs alone and the view is drawn again whole.
// `point` (when it answers a vertex) is drawn labelled at the end. True when it was drawn in
// place.
template <class Edit>
bool EditDrawnInPlace(const s_DisplayFlagsType& flags, const Cpp_InterpolationDataSet& set,
                      int stage, Edit edit, const std::function<const Cpp_VERTEX*()>& point = {}) {
    bool drawn = false;
    const std::optional<TriangulationDrawOptions> options = InPlaceOptions(flags, set, stage);
    bool ran = false, whole = false;
    if (options) {
        drawn = Cpp_Graphics::DrawOnPicture([&](const RenderContext& rc) {
            Cpp_TriangulationRedrawer redraw(rc, *options);
            ran = true;
            edit(options->on ? &redraw : nullptr);
            if (point && options->on && options->vertices)
                if (const Cpp_VERTEX* v = point()) redraw.DrawVertex(*v);
            whole = redraw.NeedsFullRedraw();
            return redraw.Touched();
        });
    }
    if (!ran) edit(nullptr);
    return drawn && !whole;
}

// Whether the set's edits are drawn on the view's picture by drawing again the rectangles they
// changed: the set shown with its contours (whose lines and labels reach beyond the triangles
// changed), value labels off.
bool RepaintedByRectangles(const s_DisplayFlagsType& flags, const Cpp_InterpolationDataSet& set,
                           int stage) {
    const int kind = set.Kind();
    return flags.contours[stage - 1] && InterpolationKindShown(flags, kind, stage) &&
           InterpolationDataSetShown(flags, set, stage) &&
           !(kind == 1 && stage == 1 && flags.interpolationValues[0]);
}

// The world rectangle of every triangle that went or came with an edit of a triangulation (as
// it was when it went, as it is when it came), and whether the whole was made anew.
class ChangedTriangles final : public TriangulationObserver {
public:
    void BeforeSplitOnEdge(const Cpp_Triangle& t, const Cpp_Triangle* neighbour, short,
                           short) override {
        Add(t);
        if (neighbour) Add(*neighbour);
    }
    void BeforeSplitInside(const Cpp_Triangle& t) override { Add(t); }
    void AfterSplit(const std::vector<const Cpp_Triangle*>& changed,
                    const Cpp_VERTEX& point) override {
        Add(changed);
        extents_.Add(point.X(), point.Y());
    }
    void BeforeSwap(const Cpp_Triangle& t1, const Cpp_Triangle& t2, const Cpp_VERTEX&,
                    const Cpp_VERTEX&) override {
        Add(t1);
        Add(t2);
    }
    void AfterSwap(const Cpp_Triangle& t1, const Cpp_Triangle& t2) override {
        Add(t1);
        Add(t2);
    }
    void TriangleAdded(const Cpp_Triangle& t) override { Add(t); }
    void PocketTriangleAdded(const Cpp_Triangle& t) override { Add(t); }
    void HoleFilled(const std::vector<const Cpp_Triangle*>& made) override { Add(made); }
    void BeforeDeleteVertex(const Cpp_VERTEX& p, const std::vector<const Cpp_Triangle*>& around,
                            bool) override {
        Add(around);
        extents_.Add(p.X(), p.Y());
    }
    void BeforeMoveVertex(const Cpp_VERTEX& p,
                          const std::vector<const Cpp_Triangle*>& around) override {
        Add(around);
        extents_.Add(p.X(), p.Y());
    }
    void AfterMoveVertex(const Cpp_VERTEX& p,
                         const std::vector<const Cpp_Triangle*>& around) override {
        Add(around);
        extents_.Add(p.X(), p.Y());
    }
    void Rebuilt() override { rebuilt_ = true; }

    const Cpp_Extents& Extents() const { return extents_; }
    bool WasRebuilt() const { return rebuilt_; }

private:
    void Add(const Cpp_Triangle& t) {
        for (short i = 1; i <= 3; ++i)
            if (const Cpp_VERTEX* v = t.Vertex(i)) extents_.Add(v->X(), v->Y());
    }
    void Add(const std::vector<const Cpp_Triangle*>& triangles) {
        for (const Cpp_Triangle* t : triangles)
            if (t) Add(*t);
    }
    Cpp_Extents extents_;
    bool rebuilt_ = false;
};

// The client pixels of a world rectangle on the view's mapping, widened by pad pixels.
platform::DeviceRect PixelsOf(const RenderContext& view, const s_WorldRect& r, int pad) {
    const platform::DevicePoint a = view.WorldToPixel(r.xmin, r.ymax);
    const platform::DevicePoint b = view.WorldToPixel(r.xmax, r.ymin);
    return {std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad + 1,
            std::max(a.y, b.y) + pad + 1};
}

// The pixels a contour label covers with the gap of its line (a circle as wide as the label
// around its centre), and its text: a square around the circle through the label's corners,
// which holds both whatever the label's angle, and the pieces of the line that end at the gap
// (from the line's points on either side of it).
struct s_LabelPlace {
    platform::DeviceRect area;
    std::string text;
    friend bool operator==(const s_LabelPlace&, const s_LabelPlace&) = default;
};

std::vector<s_LabelPlace> LabelPlaces(const RenderContext& view, const Cpp_Contours& contours) {
    std::vector<s_LabelPlace> places;
    for (const auto& label : contours.Labels()) {
        const auto& corners = label->Corners();
        std::array<platform::DevicePoint, 4> p;
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = view.WorldToPixel(corners[i].x, corners[i].y);
        const auto [left, right] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
        const auto [top, bottom] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
        const double diagonal = std::max(std::hypot(p[0].x - p[2].x, p[0].y - p[2].y),
                                         std::hypot(p[1].x - p[3].x, p[1].y - p[3].y));
        const int half = static_cast<int>(std::ceil(diagonal / 2)) + 4;
        const int cx = (left + right) / 2, cy = (top + bottom) / 2;
        platform::DeviceRect area{cx - half, cy - half, cx + half + 1, cy + half + 1};
        for (const s_tagTypePointXY& e : label->GapEnds()) {
            const platform::DevicePoint q = view.WorldToPixel(e.x, e.y);
            area.left = std::min(area.left, q.x - 4), area.right = std::max(area.right, q.x + 5);
            area.top = std::min(area.top, q.y - 4), area.bottom = std::max(area.bottom, q.y + 5);
        }
        places.push_back({area, label->Text()});
    }
    return places;
}

// How far beyond the changed points their picture reaches: two point symbols (a symbol of a
// neighbour that now shows where a deleted one covered it) and the lines' width.
int SymbolPad(int kind, int stage, const Cpp_Graphics::ViewWindow& window) {
    const s_MarkerSizeType size = InterpolationDrawOptions(kind, stage).vertexMarkerSize;
    const double ppi = window.PixelsPerInchX();
    const double inches = size.kind == 2   ? size.size
                          : size.kind == 3 ? size.size / 25.40005
                                           : size.size / 72.0;
    return 2 * static_cast<int>(std::ceil(inches * ppi)) + 4;
}

// An edit of a set shown with its contours: the edit runs with the changed triangles collected,
// the contours follow it there, and the view draws again only what changed (the triangles that
// went or came, the contour lines that changed, the labels that moved, came or went), each
// rectangle as a whole drawing draws it. `gone` and `come` are the values of the points that
// left and joined the set; `view` converts on the view's mapping. False when the view must draw
// its picture again whole.
template <class Edit>
bool EditRepaintedInPlace(const RenderContext& view, Cpp_InterpolationDataSet& set, int stage,
                          Edit edit, const std::vector<double>& gone,
                          const std::vector<double>& come) {
    Cpp_Contours& contours = set.GetContours();
    Cpp_Graphics::ViewWindow* window = Cpp_Graphics::WindowPointer();
    const std::vector<s_LabelPlace> before =
        window ? LabelPlaces(view, contours) : std::vector<s_LabelPlace>{};
    ChangedTriangles changed;
    edit(&changed);
    if (changed.WasRebuilt()) {
        contours.DeleteAll();
        return false;
    }
    std::vector<s_WorldRect> damage;
    if (!changed.Extents().IsEmpty()) {
        Cpp_VertexList& vertices = set.GetVertexList();
        contours.RetraceAfterLocalEdit(vertices, set.GetTriangleList(), vertices.UsesSecondValue(),
                                       changed.Extents().Rect(), gone, come, damage);
        damage.push_back(changed.Extents().Rect());
    }
    if (!window) return false;
    const int pad = SymbolPad(set.Kind(), stage, *window);
    std::vector<platform::DeviceRect> rects;
    for (const s_WorldRect& r : damage) rects.push_back(PixelsOf(view, r, pad));
    if (!window->RepaintOnPicture(rects)) return false;
    // The labels are laid out again in the drawing: those that moved, came or went are drawn
    // again where they were and where they are (the layout is the same for any rectangles).
    const std::vector<s_LabelPlace> after = LabelPlaces(view, contours);
    rects.clear();
    for (const s_LabelPlace& p : before)
        if (std::find(after.begin(), after.end(), p) == after.end()) rects.push_back(p.area);
    for (const s_LabelPlace& p : after)
        if (std::find(before.begin(), before.end(), p) == before.end()) rects.push_back(p.area);
    return rects.empty() || window->RepaintOnPicture(rects);
}

// The conversions of the program's view, on which the selection's deletes and moves draw (they
// are given no context).
RenderContext ProgramViewConversions() {
    return RenderContext::Conversions(Cpp_Graphics::ViewMappingInUse());
}

// Runs one point's edit of the set with the view's grid of the set's points following it:
// `point` is the point before the edit (null for an add), and `edit` gives it after (null after
// a delete). An edit that took out other points too (duplicates merged by a new triangulation)
// leaves the grid to be made again.
template <class Edit>
void FollowedByThePointGrid(Cpp_VertexList& list, const Cpp_VERTEX* point, Edit edit) {
    const std::uint64_t before = triangulation_edits::Count();
    const std::uint64_t removals = list.RemovalCount();
    const double from[] = {point ? point->X() : 0.0, point ? point->Y() : 0.0};
    const Cpp_VERTEX* after = edit();
    if ((!point && !after) || list.RemovalCount() - removals > (point && !after ? 1u : 0u)) return;
    const double to[] = {after ? after->X() : 0.0, after ? after->Y() : 0.0};
    Cpp_TriangleDrawing::FollowPointEdit(list, before, point ? from : nullptr,
                                         after ? to : nullptr);
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramInterpolationTool() {
    InterpolationTool& tool = FindTool<InterpolationTool>(AllTools());
    tool.drawnInPlace = false;
    tool.state = InterpolationTool::s_State{};
    tool.steps = InterpolationTool::s_WheelSteps{};
}
const bool g_interpolationToolResetAdded =
    (AddProgramStateReset(&ResetProgramInterpolationTool), true);

}  // namespace

void InterpolationTool::StartEntryTool(const ToolContext& context, int kind, int stage) {
    state.active = true;
    state.kind = kind;
    state.stage = stage == 2 ? 2 : 1;
    state.material = 0;
    const Cpp_InterpolationDataSet* set = FindDataSet(*Data(context.DataSetMade(), state), kind, 0);
    context.Bars().interpolation.SetPointData((set ? set->CountPoints() : 0) + 1, 0.0, 0.0, 0, 0.0);
}

void InterpolationTool::ResetToolState() { state = s_State{}; }

Cpp_InterpolationDataSet* InterpolationTool::ReceivingDataSet(Cpp_Kliven4DataSet& dataSet) const {
    if (!state.active) return nullptr;
    return FindDataSet(*Data(dataSet, state), state.kind, state.material);
}

bool InterpolationTool::AddPointFromTool(const ToolContext& context, double x, double y,
                                         bool typed) {
    drawnInPlace = false;
    if (!state.active) return false;
    CmDialogBarInterpolationTool& bar = context.Bars().interpolation;
    int number = 0, material = 0;
    double value = 0.0, barX = 0.0, barY = 0.0;
    if (!bar.GetPointData(number, barX, barY, material, value)) return false;
    if (typed) {
        x = barX;
        y = barY;
        bar.FocusXEdit();
    } else {
        bar.SetPoint(x, y);
    }
    Cpp_Kliven4DataSet& dataSet = context.DataSetMade();
    const s_DisplayFlagsType& flags = dataSet.DisplayFlags();
    Cpp_InterpolationData& data = *Data(dataSet, state);
    state.material = material;
    if (const Cpp_InterpolationDataSet* held = FindDataSet(data, state.kind, material);
        held && !held->HasNoPointAt(x, y)) {
        ShowQuestionMessage(nullptr, "Notice", "This point has already been entered");
        return false;
    }
    // A point added to points a file holds would be lost at Save.
    if (!data.MayEditPoints(state.kind)) return false;
    Cpp_InterpolationData::s_SourceRecord& source =
        data.Source(Cpp_InterpolationData::RecordOfKind(state.kind));
    if (source.source == -1) source.source = 0;
    Cpp_InterpolationDataSet* set = DataSetOf(data, state.kind, material);
    std::vector<double> come;  // filled by the edit
    const auto edit = [&](TriangulationObserver* observer) {
        FollowedByThePointGrid(set->GetVertexList(), nullptr, [&]() -> const Cpp_VERTEX* {
            set->AddPoint(x, y, value, observer);
            const Cpp_VERTEX* v = set->GetVertexList().Last();
            if (v) come.push_back(v->Value());
            return v;
        });
    };
    if (RepaintedByRectangles(flags, *set, state.stage)) {
        drawnInPlace = EditRepaintedInPlace(context.Mapping().Conversions(), *set, state.stage,
                                            edit, {}, come);
    } else {
        // The new point's symbol is drawn over its triangles at the end, as in the whole picture.
        drawnInPlace =
            EditDrawnInPlace(flags, *set, state.stage, edit,
                             [set]() -> const Cpp_VERTEX* { return set->GetVertexList().Last(); });
    }
    bar.SetPointData(set->CountPoints() + 1, x, y, material, value);
    return true;
}

bool InterpolationTool::ShowPointValues(Cpp_Kliven4DataSet& dataSet) const {
    return dataSet.DisplayFlags().interpolationValues[state.stage - 1];
}

bool InterpolationTool::ToggleShowPointValues(Cpp_Kliven4DataSet& dataSet) const {
    bool& shown = dataSet.DisplayFlags().interpolationValues[state.stage - 1];
    shown = !shown;
    return shown;
}

MenuList InterpolationTool::PopupMenu(Cpp_Kliven4DataSet& dataSet) const {
    return {{ID_INTERPOLATION_REDRAW, "ReDraw"},
            {ID_SHOW_COORDINATES, "Show Coordinates", false},
            {ID_SHOW_POINT_VALUES, "Show Point Values", true, ShowPointValues(dataSet)},
            HeadsMenuEntry(ID_INTERPOLATION_EDIT_HEADS, ReceivingDataSet(dataSet))};
}

bool InterpolationTool::ShowToolOptionsDialog(Cpp_Kliven4DataSet& dataSet) {
    if (!state.active) return false;
    Cpp_InterpolationDataSet* set = ReceivingDataSet(dataSet);
    Cpp_InterpolationData& data = *Data(dataSet, state);
    s_DisplayFlagsType& flags = dataSet.DisplayFlags();
    const int kind = state.kind;
    Cpp_InterpolationData::s_SourceRecord& source =
        data.Source(Cpp_InterpolationData::RecordOfKind(kind));
    const bool head = kind == 1 && set && set->GetOptionFlag();
    s_InterpolationToolOptions o;
    o.kind = kind;
    o.importFromFile = kind == 1 ? source.source >= 1 && source.source <= 3 : source.source == 1;
    o.fileType = kind == 1 && o.importFromFile ? source.source - 1 : 0;
    o.fileName = source.fileName;
    o.viewOnly = source.importToPreprocessor;  // "Import to preprocessor"
    o.heads = head ? 1 : 0;
    o.contours = flags.contours[state.stage - 1];
    o.values = flags.interpolationValues[state.stage - 1];
    o.step = StepValue(steps, kind, head);
    if (!ToolOptionDialogsSlot().Get().Interpolation(o)) return false;
    const Cpp_InterpolationData::s_SourceRecord before = source;
    if (o.importFromFile) {
        source.source = kind == 1 ? o.fileType + 1 : 1;
        source.fileName = o.fileName;
    } else {
        source.source = 0;
        source.fileName.clear();
    }
    source.importToPreprocessor = o.viewOnly;
    // No file any more: the points shown are the problem's own, kept by the next Save.
    if (!o.importFromFile && before.source >= 1) data.KeepPointsAsOwn(kind);
    // A file newly chosen to be read into the program is read now, as the next opening would.
    // Its new data sets take the head display chosen.
    const bool read = o.importFromFile && o.viewOnly &&
                      (before.source != source.source || before.fileName != source.fileName ||
                       !before.importToPreprocessor) &&
                      data.ReadKindFromChosenFile(kind, before);
    if (kind == 1 && ((o.heads != 0) != head || (read && head))) {
        set = DataSetOf(data, kind, state.material);
        set->SetOptionFlag(o.heads != 0);
    }
    flags.contours[state.stage - 1] = o.contours;
    flags.interpolationValues[state.stage - 1] = o.values;
    if (double* step = StepOf(steps, kind, kind == 1 && o.heads != 0)) *step = o.step;
    return true;
}

double InterpolationTool::WheelStep(int kind, bool head) const {
    return StepValue(steps, kind, head);
}

bool InterpolationTool::WheelChangeToolValue(const ToolContext& context, int delta) const {
    CmDialogBarInterpolationTool& bar = context.Bars().interpolation;
    double value = 0.0;
    if (!bar.GetValue(value)) return false;
    const Cpp_InterpolationDataSet* set = ReceivingDataSet(context.DataSetMade());
    const double step =
        StepValue(steps, state.kind, set && state.kind == 1 && set->GetOptionFlag());
    bar.SetValue(delta < 0 ? value - step : value + step);
    return true;
}

bool InterpolationTool::WheelChangeValue(Cpp_Kliven4DataSet& dataSet, ToolDialogBars& bars,
                                         Cpp_InterpolationDataSet& set, Cpp_VERTEX* vertex,
                                         int delta) const {
    const bool head = set.Kind() == 1 && set.GetOptionFlag();
    const double step = StepValue(steps, set.Kind(), head);
    if (!vertex || step == 0.0) return false;
    const double value = ShownValue(set, *vertex) + (delta < 1 ? -step : step);
    if (!StoreShownValue(dataSet, set, *vertex, value)) return false;
    bars.interpolation.SetValue(value);
    return true;
}

double InterpolationTool::ShownValue(const Cpp_InterpolationDataSet& set,
                                     const Cpp_VERTEX& vertex) {
    const bool head = set.Kind() == 1 && set.GetOptionFlag();
    return head ? vertex.SecondValue() : vertex.FirstValue();
}

bool InterpolationTool::MayChangePoints(Cpp_Kliven4DataSet& dataSet,
                                        const Cpp_InterpolationDataSet& set) {
    return dataSet.InterpolationData(StageOfSet(dataSet, set))->MayEditPoints(set.Kind());
}

bool InterpolationTool::StoreShownValue(Cpp_Kliven4DataSet& dataSet, Cpp_InterpolationDataSet& set,
                                        Cpp_VERTEX& vertex, double value) {
    if (!MayChangePoints(dataSet, set)) return false;
    if (set.Kind() == 1 && set.GetOptionFlag()) {
        vertex.SetSecondValue(value);
        vertex.SetFirstValue(Cpp_InterpolationData::PressureFromHead(value, vertex.Y()));
    } else {
        vertex.SetFirstValue(value);
        if (set.Kind() == 1)
            vertex.SetSecondValue(Cpp_InterpolationData::HeadFromPressure(value, vertex.Y()));
    }
    set.PointsFollowVertices();
    set.GetContours().DeleteAll();
    return true;
}

bool InterpolationTool::DeletePoint(Cpp_Kliven4DataSet& dataSet, Cpp_InterpolationDataSet& set,
                                    Cpp_VERTEX* vertex, bool* drawnInPlace) {
    if (!vertex || !MayChangePoints(dataSet, set)) return false;
    bool drawn = false;
    const s_DisplayFlagsType& flags = dataSet.DisplayFlags();
    const int stage = StageOfSet(dataSet, set);
    // The points follow the vertices, numbered 1, 2, ... again.
    const auto edit = [&](TriangulationObserver* observer) {
        FollowedByThePointGrid(set.GetVertexList(), vertex, [&]() -> const Cpp_VERTEX* {
            set.DeleteVertex(vertex, observer);
            return nullptr;
        });
    };
    if (RepaintedByRectangles(flags, set, stage)) {
        const std::vector<double> gone{vertex->Value()};
        drawn = EditRepaintedInPlace(ProgramViewConversions(), set, stage, edit, gone, {});
    } else {
        drawn = EditDrawnInPlace(flags, set, stage, edit);
        set.GetContours().DeleteAll();
    }
    if (drawnInPlace) *drawnInPlace = drawn;
    NoteEditDrawnInPlace(drawn);
    return true;
}

bool InterpolationTool::MovePoint(Cpp_Kliven4DataSet& dataSet, Cpp_InterpolationDataSet& set,
                                  Cpp_VERTEX* vertex, double x, double y, bool* drawnInPlace) {
    if (drawnInPlace) *drawnInPlace = false;
    if (!vertex) return false;
    if (!MayChangePoints(dataSet, set)) {
        if (drawnInPlace) *drawnInPlace = true;
        NoteEditDrawnInPlace(true);
        return true;
    }
    // A move that would turn a triangle over is asked about first, never while the view's
    // picture is being drawn on; on No nothing moves, and the picture stands as it is. On Yes
    // the triangulation is repaired (or made anew, when the picture is drawn again whole).
    if (WouldInvert(CollectTrianglesAroundVertex(set.GetTriangleList(), vertex), x, y) &&
        !AskYesNo(nullptr, "Notice", kInvertedTrianglesQuestion)) {
        if (drawnInPlace) *drawnInPlace = true;
        NoteEditDrawnInPlace(true);
        return true;
    }
    const auto yes = [] { return true; };
    const s_DisplayFlagsType& flags = dataSet.DisplayFlags();
    const int stage = StageOfSet(dataSet, set);
    bool ok = true, drawn = false;
    const auto edit = [&](TriangulationObserver* observer) {
        FollowedByThePointGrid(set.GetVertexList(), vertex, [&]() -> const Cpp_VERTEX* {
            ok = set.MoveVertex(vertex, x, y, yes, observer);
            return vertex;
        });
    };
    if (RepaintedByRectangles(flags, set, stage)) {
        const std::vector<double> value{vertex->Value()};
        drawn = EditRepaintedInPlace(ProgramViewConversions(), set, stage, edit, value, value);
    } else {
        drawn = EditDrawnInPlace(flags, set, stage, edit);
        set.GetContours().DeleteAll();
    }
    if (drawnInPlace) *drawnInPlace = drawn;
    NoteEditDrawnInPlace(drawn);
    return ok;
}

bool InterpolationTool::GetToolToolTipText(const ToolContext& context, double x, double y,
                                           bool shift, bool control, std::string& text) const {
    Cpp_InterpolationDataSet* set = ReceivingDataSet(context.DataSetMade());
    if (!set) return false;
    CmDialogBarInterpolationTool& bar = context.Bars().interpolation;
    if (shift) bar.SetPoint(x, y);
    const bool head = set->Kind() == 1 && set->GetOptionFlag();
    double value = 0.0;
    Cpp_Triangle* start = nullptr;
    if (!set->ValueAt(x, y, value, start, head)) return false;
    if ((set->Kind() == 1 && !head) || set->Kind() == 3)
        value = Cpp_KlivenSettings::RoundStress(value);
    if (control) bar.SetValue(value);
    switch (set->Kind()) {
    case 1: text = Formatted(head ? "H: %1.2f" : "U: %1.2f", value); break;
    case 2: text = Formatted("ru: %1.2f", value); break;
    case 3: text = Formatted("Su: %1.2f", value); break;
    case 5: text = Formatted("c/p: %1.2f", value); break;
    default: text = Formatted("Unit Wt.: %1.2f", value); break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;
using namespace view_tool_steps;
using namespace view_slip_surface_steps;
using namespace view_load_ops;
using namespace view_edit_steps;

// The interpolation kind of the bar for edit modes 8 to 11.
constexpr int kBarKinds[] = {1, 2, 3, 5};

}  // namespace

// The buttons on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kInterpolationToolButtons[] = {
    {ID_ENTER_PRESSURE_INTERPOLATION_POINTS, EditModePressurePoints, 70, "u",
     "Pressure interpolation pts.",
     "Enter pressure interpolation points\nPressure interpolation pts.", ID_PRESSURE_VALUES_STAGE1,
     ID_PRESSURE_VALUES_STAGE2},
    {ID_ENTER_RSUBU_INTERPOLATION_POINTS, EditModeRSubUPoints, 80, "ru",
     "R-sub-u interpolation pts.", "Enter r-sub-u interpolation points\nR-sub-u interpolation pts.",
     ID_RSUBU_VALUES_STAGE1, ID_RSUBU_VALUES_STAGE2},
    {ID_ENTER_STRENGTH_INTERPOLATION_POINTS, EditModeStrengthPoints, 90, "Str",
     "Strength interpolation pts.",
     "Enter strength interpolation points\nStrength interpolation pts.", ID_STRENGTH_VALUES_STAGE1,
     ID_STRENGTH_VALUES_STAGE2},
};

InterpolationTool::InterpolationTool()
    : Tool(EditModePressurePoints, EditModeInterpolationSpare, "Interpolation Points",
           kInterpolationToolButtons) {}

s_ToolInputs InterpolationTool::Inputs(int editMode) const {
    if (editMode == EditModeInterpolationSpare)
        return {N, R(InterpolationEnter), R(InterpolationMove), R(ShowViewMenu)};
    return {R(InterpolationClick), R(InterpolationEnter), R(InterpolationMove),
            R(InterpolationMenu)};
}

bool InterpolationTool::Enter(ToolContext& context, int editMode) {
    // The bar learns its kind before it is shown.
    context.Bars().interpolation.SetInterpolationKind(kBarKinds[editMode - EditModePressurePoints],
                                                      false);
    return true;
}

bool InterpolationTool::Exit(ToolContext&, int) {
    // The tool starts afresh next time.
    ResetToolState();
    return true;
}

std::optional<bool> InterpolationTool::Wheel(ToolContext& context, int cursorMode, int delta, bool,
                                             bool) {
    if (cursorMode != CursorModeNone || !context.View()) return std::nullopt;
    return WheelChangeToolValue(context, delta);
}

void InterpolationTool::Prompt(const s_ToolPrompt& prompt) const {
    switch (prompt.editMode) {
    case EditModePressurePoints: SetStatusTextFromId(prompt.view, 1316); break;
    case EditModeRSubUPoints: SetStatusTextFromId(prompt.view, 1332); break;
    case EditModeStrengthPoints: SetStatusTextFromId(prompt.view, 1344); break;
    default: SetStatusText(prompt.view, ""); break;
    }
}

int InterpolationTool::Bar(int) const { return BarInterpolation; }

void InterpolationTool::Chosen(ToolContext& context, int editMode) {
    // The kind of the mode on the current stage.
    StartEntryTool(context, kBarKinds[editMode - EditModePressurePoints], context.Stage());
    ShowToolPrompt(context, editMode);
}
