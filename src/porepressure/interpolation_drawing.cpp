/*
 * Draws one stage's interpolation data kind by kind, and finds and describes what lies under the
 * cursor. Each drawing step takes the stage from the data, returns when the display flags hide the
 * kind, sets pens or text attributes once, walks the shown sets of that kind and then releases
 * what it set. The two Prepare functions apply the same display tests ahead of painting, so that
 * the paint finds its contours and grids made. A picked vertex or triangle goes to
 * AddInterpolationInformation, whose list of points is written row by row by
 * InterpolationPointLines from raw pointers that it checks before each row.
 */
#include "porepressure/interpolation_drawing.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "graphics/graphics.h"
#include "graphics/pick.h"
#include "graphics/render_context.h"
#include "porepressure/contours.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/point_file_memory.h"
#include "registry/display_selections.h"

#include <cmath>

namespace {

// Each pair is indexed by stage - 1, and the stage digit is appended to the layer prefix. Kinds 3
// and 4 have the same prefix, so their items land on the same layers although their symbols and
// colours differ.
struct KindTable {
    int symbol[2];
    int pointColour[2];
    int triangleColour[2];
    const char* layer;
};
// Kinds 1 to 6.
const KindTable kKinds[6] = {
    {{12, 10}, {12, 12}, {6, 27}, "Press_Interp_"},  {{15, 13}, {13, 13}, {6, 27}, "Ru_Interp_"},
    {{12, 10}, {27, 27}, {6, 27}, "Su_Interp_"},     {{9, 7}, {17, 17}, {17, 17}, "Su_Interp_"},
    {{15, 13}, {27, 27}, {6, 27}, "COverP_Interp_"}, {{16, 18}, {3, 1}, {6, 27}, "Gamma_Interp_"},
};

// Everything but 2 counts as stage 1, so stage - 1 is a valid index into the two-element flag
// arrays used below.
int StageOf(const Cpp_InterpolationData& data) { return data.GetStage() == 2 ? 2 : 1; }

// 3 decimals give "%1.3f"; a count outside 0 to 18 falls back to two decimals.
std::string FixedFormatOf(int decimals) {
    if (decimals < 0 || decimals > 18) return "%1.2f";
    return "%1." + std::to_string(decimals) + "f";
}

// The word of a kind in the information texts: 1 pressure, 2 r-sub-u, others strength.
int TextGroup(int kind) { return kind == 1 ? 1 : kind == 2 ? 2 : 3; }

}  // namespace

// A kind outside 1 to 6 takes the look of kind 1, and a stage other than 2 that of stage 1, so the
// table is not read out of range. Kind 6 in stage 2 gives symbol 18, point colour 1, triangle
// colour 27 and layer "Gamma_Interp_2".
s_InterpolationLook InterpolationLook(int kind, int stage) {
    const int k = (kind >= 1 && kind <= 6) ? kind - 1 : 0;
    const int s = stage == 2 ? 1 : 0;
    s_InterpolationLook look;
    look.symbol = kKinds[k].symbol[s];
    look.pointColour = s_ColorType(kKinds[k].pointColour[s], 7);
    look.triangleColour = s_ColorType(kKinds[k].triangleColour[s], 7);
    look.layerName = std::string(kKinds[k].layer) + (s == 0 ? "1" : "2");
    look.valueLayerName = s == 0 ? "Interp_Value_1" : "Interp_Value_2";
    return look;
}

// The switches can all be on because the drawing functions test the display flags themselves
// before they use these options. The contour widths are not copied here; SetContourAttributes
// takes them straight from the look.
TriangulationDrawOptions InterpolationDrawOptions(int kind, int stage) {
    const s_InterpolationLook look = InterpolationLook(kind, stage);
    TriangulationDrawOptions o;
    o.on = o.triangles = o.vertices = o.contours = 1;
    o.triangleWidth = look.triangleWidth;
    o.triangleColour = look.triangleColour;
    o.triangleLayer = look.layerName;
    o.vertexWidth = look.pointWidth;
    o.vertexColour = look.pointColour;
    o.vertexMarkerSize = look.symbolSize;
    o.vertexSymbol = look.symbol;
    o.labelFont = look.labelFont;
    o.labelColour = look.labelColour;
    return o;
}

// An unknown kind is hidden here, while InterpolationLook would give it the look of kind 1; this
// test is what keeps the drawing functions from drawing it.
bool InterpolationKindShown(const s_DisplayFlagsType& flags, int kind, int stage) {
    const int s = stage == 2 ? 1 : 0;
    switch (kind) {
    case 1: return flags.pressurePoints[s];
    case 2: return flags.ruPoints[s];
    case 3:
    case 4: return flags.strengthPoints[s];
    case 5:
    case 6: return flags.otherPoints[s];
    default: return false;
    }
}

// The flag restricts rather than enables: while it is off for the stage, the set's own mark is not
// consulted.
bool InterpolationDataSetShown(const s_DisplayFlagsType& flags, const Cpp_InterpolationDataSet& set,
                               int stage) {
    return !flags.designatedMaterials[stage == 2 ? 1 : 0] || set.IsDisplayed();
}

namespace {

// Null entries are skipped. The flag of the kind itself is not tested here, so a caller has to ask
// InterpolationKindShown first. The callback must not add or remove data sets, since it runs
// inside the loop over them.
template <class F>
void ForEachShownSet(Cpp_InterpolationData& data, int kind, const s_DisplayFlagsType& flags, F f) {
    const int stage = StageOf(data);
    for (const auto& set : data.DataSets())
        if (set && set->Kind() == kind && InterpolationDataSetShown(flags, *set, stage)) f(*set);
}

// Contour lines and their labels both come through here, which keeps their font, decimals, colour
// and layer the same. After true the caller owes a ReleaseDrawingAttributes; after false the
// callers leave without one.
bool SetContourAttributes(const RenderContext& rc, int kind, int stage) {
    const s_InterpolationLook look = InterpolationLook(kind, stage);
    return Cpp_Contours::SetDrawingAttributes(rc, look.labelFont, InterpolationKindDecimals(kind),
                                              look.pointColour, look.contourWidth,
                                              look.majorContourWidth, look.layerName);
}

}  // namespace

void DrawInterpolationTriangles(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                const s_DisplayFlagsType& flags) {
    const int stage = StageOf(data);
    if (!flags.triangles[stage - 1] || !InterpolationKindShown(flags, kind, stage)) return;
    // One setup serves all the sets, since the look depends on kind and stage but not on the set.
    // When it fails nothing is drawn and EndDrawing is not called.
    if (!Cpp_TriangleDrawing::BeginDrawing(rc, InterpolationDrawOptions(kind, stage))) return;
    ForEachShownSet(data, kind, flags, [&rc](Cpp_InterpolationDataSet& set) {
        Cpp_TriangleDrawing::DrawAll(rc, set.GetTriangleList(), &set.GetVertexList());
    });
    Cpp_TriangleDrawing::EndDrawing();
}

// Points have no switch of their own beside the kind's flag, unlike triangles, contours and
// values, which need both.
void DrawInterpolationPointSymbols(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                   const s_DisplayFlagsType& flags) {
    const int stage = StageOf(data);
    if (!InterpolationKindShown(flags, kind, stage)) return;
    if (!SetupVertexPens(rc, InterpolationDrawOptions(kind, stage), false)) return;
    ForEachShownSet(data, kind, flags, [&rc](Cpp_InterpolationDataSet& set) {
        DrawAllVertices(rc, set.GetVertexList());
    });
    EndVertexDrawing();
}

void DrawInterpolationContourLines(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                   const s_DisplayFlagsType& flags) {
    const int stage = StageOf(data);
    if (!flags.contours[stage - 1] || !InterpolationKindShown(flags, kind, stage)) return;
    if (!SetContourAttributes(rc, kind, stage)) return;
    // The attributes are held by static functions of Cpp_Contours, not by an object whose
    // destructor would clear them. Without this catch, an exception from a set's Draw would leave
    // them in place for whatever draws next. It is passed on after the release.
    try {
        ForEachShownSet(data, kind, flags, [&rc](Cpp_InterpolationDataSet& set) {
            Cpp_VertexList& vertices = set.GetVertexList();
            set.GetContours().Draw(rc, vertices, set.GetTriangleList(), vertices.UsesSecondValue());
        });
    } catch (...) {
        Cpp_Contours::ReleaseDrawingAttributes();
        throw;
    }
    Cpp_Contours::ReleaseDrawingAttributes();
}

// The contour flag, the kind's flag and the set's display test are those of
// DrawInterpolationContourLines, and the same choice of first or second value is passed on. These
// must stay in step, or a paint would meet contours that were not traced for it.
void PrepareInterpolationContours(Cpp_InterpolationData& data, const s_DisplayFlagsType& flags) {
    const int stage = StageOf(data);
    if (!flags.contours[stage - 1]) return;
    for (int kind = 1; kind <= 6; ++kind) {
        if (!InterpolationKindShown(flags, kind, stage)) continue;
        ForEachShownSet(data, kind, flags, [](Cpp_InterpolationDataSet& set) {
            NamingPointFile(set.PointFile(), [&] {
                Cpp_VertexList& vertices = set.GetVertexList();
                set.GetContours().Prepare(vertices, set.GetTriangleList(),
                                          vertices.UsesSecondValue());
            });
        });
    }
}

// A single set is chosen over all the stages and kinds given. The entries of the vector must not
// be null, as each is dereferenced.
void PrepareInterpolationGrids(const std::vector<Cpp_InterpolationData*>& data,
                               const s_DisplayFlagsType& flags) {
    Cpp_InterpolationDataSet* most = nullptr;
    bool triangles = false;
    for (Cpp_InterpolationData* d : data) {
        const int stage = StageOf(*d);
        for (int kind = 1; kind <= 6; ++kind) {
            if (!InterpolationKindShown(flags, kind, stage)) continue;
            ForEachShownSet(*d, kind, flags, [&](Cpp_InterpolationDataSet& set) {
                // On equal counts the earlier set stays: with 40, 900 and 900 points the first set
                // of 900 is taken. The triangle flag is stored together with the set because each
                // stage has its own, and the winner may not be in the last stage visited.
                if (!most || set.CountPoints() > most->CountPoints()) {
                    most = &set;
                    triangles = flags.triangles[stage - 1];
                }
            });
        }
    }
    if (most)
        NamingPointFile(most->PointFile(), [&] {
            MakeDrawingGrids(most->GetTriangleList(), most->GetVertexList(), triangles);
        });
}

// Every set is recorded, shown or not. The entries are raw pointers, so the sets must outlive the
// keeper, and the keeper has to be made before the other triangulations are freed, while the marks
// still tell what is current.
Cpp_ShownSetTablesKeeper::Cpp_ShownSetTablesKeeper(
    const std::vector<Cpp_InterpolationData*>& data) {
    for (Cpp_InterpolationData* d : data)
        for (const auto& set : d->DataSets())
            if (set)
                kept_.push_back(
                    {set.get(), set->PlacesUpToDate(),
                     DrawingGridsCurrentFor(set->GetVertexList(), &set->GetTriangleList()),
                     set->GetContours().TracedForDataNow()});
}

// Places and contours are marked only where they were current at construction; what was stale then
// stays stale. This is right only as long as the recorded sets themselves were not edited while
// the keeper lived.
Cpp_ShownSetTablesKeeper::~Cpp_ShownSetTablesKeeper() {
    for (const Kept& k : kept_) {
        if (k.places) k.set->PlacesKeptAcrossOtherEdits();
        MarkDrawingGridsCurrent(k.grids);
        if (k.contours) k.set->GetContours().TracedAcrossOtherEdits();
    }
}

// DrawLabels gets no vertices or triangles, so it works from what the contours object already
// holds.
void DrawInterpolationContourLabels(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                    const s_DisplayFlagsType& flags) {
    const int stage = StageOf(data);
    if (!flags.contours[stage - 1] || !InterpolationKindShown(flags, kind, stage)) return;
    if (!SetContourAttributes(rc, kind, stage)) return;
    ForEachShownSet(data, kind, flags,
                    [&rc](Cpp_InterpolationDataSet& set) { set.GetContours().DrawLabels(rc); });
    Cpp_Contours::ReleaseDrawingAttributes();
}

void DrawInterpolationValueLabels(const RenderContext& rc, Cpp_InterpolationData& data, int kind,
                                  const s_DisplayFlagsType& flags) {
    const int stage = StageOf(data);
    if (!flags.interpolationValues[stage - 1] || !InterpolationKindShown(flags, kind, stage))
        return;
    const TriangulationDrawOptions options = InterpolationDrawOptions(kind, stage);
    // The marker size is converted through the device context on each call, as its size in device
    // units depends on that context.
    const int marker = options.vertexMarkerSize.DeviceSize(rc.Dc());
    if (!SetupVertexLabelText(rc, options, marker, false)) return;
    ForEachShownSet(data, kind, flags, [&rc](Cpp_InterpolationDataSet& set) {
        Cpp_VertexList& vertices = set.GetVertexList();
        DrawAllVertexValues(rc, vertices, vertices.UsesSecondValue());
    });
    ReleaseVertexLabelText();
}

// The pick record gets the vertex number only after all the tests have passed.
Cpp_VERTEX* HitTestInterpolationPoint(Cpp_InterpolationDataSet& set, s_PickType& pick) {
    Cpp_Triangle* start = nullptr;
    Cpp_VERTEX* v =
        FindNearestVertex(pick.x, pick.y, set.GetTriangleList(), set.GetVertexList(), start);
    if (!v) return nullptr;
    if (!IsInPickBox(pick, v->X(), v->Y())) return nullptr;
    // This is the squared distance, with no root taken: a pick at (2, 3) and a vertex at (5, 7)
    // give 9 + 16 = 25, not 5.
    const double d = (v->X() - pick.x) * (v->X() - pick.x) + (v->Y() - pick.y) * (v->Y() - pick.y);
    // The box test has to come before this call, which stores the distance in the record: a vertex
    // outside the box would otherwise shut out farther hits that are valid.
    if (!AcceptNearerCandidate(pick, d)) return nullptr;
    pick.segmentNumber = set.NumberOf(*v);
    return v;
}

Cpp_Triangle* HitTestInterpolationTriangle(Cpp_InterpolationDataSet& set, double x, double y) {
    const int hull = set.GetHullList().CountRing();
    // One or two hull vertices enclose no area, so there is no triangle to search for.
    if (hull == 1 || hull == 2) return nullptr;
    return set.GetTriangleList().FindTriangleContaining(nullptr, x, y);
}

// Text and code are cleared before the lookup, so a false return leaves an empty text and code 0.
// A pressure set whose option flag is on is asked for its head instead of its pressure.
bool GetInterpolationToolTipText(Cpp_InterpolationDataSet& set, double x, double y,
                                 std::string& text, int& code, double& value) {
    const bool head = set.Kind() == 1 && set.GetOptionFlag();
    Cpp_Triangle* start = nullptr;
    text.clear();
    code = 0;
    if (!set.ValueAt(x, y, value, start, head)) return false;
    const int kind = set.Kind();
    // Pressures and strengths are rounded to the stress decimals, and the caller gets the rounded
    // value too. With 1 decimal, 12.345 becomes 123.45, then 123, then 12.3, and the text reads
    // "U: 12.30". Heads, ratios and unit weights are not stresses and stay unrounded.
    if ((kind == 1 && !head) || kind == 3 || kind == 4) {
        const double scale = std::pow(10.0, Cpp_KlivenSettings::StressDecimals());
        value = std::round(value * scale) / scale;
    }
    switch (kind) {
    case 1:
        text = FormatText(head ? "H: %1.2f" : "U: %1.2f", value);
        code = 3;
        break;
    case 2:
        text = FormatText("ru: %1.2f", value);
        code = 4;
        break;
    case 5:
        text = FormatText("c/p: %1.2f", value);
        code = 6;
        break;
    case 6:
        text = FormatText("Unit Wt.: %1.2f", value);
        code = 7;
        break;
    default:
        text = FormatText("Su: %1.2f", value);
        code = 5;
        break;
    }
    return true;
}

// False means that there is no window. A triangle takes precedence when both a triangle and a
// vertex are given; with neither, the page holds just the list of points.
bool AddInterpolationInformation(platform::InfoWindowService& info, Cpp_InterpolationDataSet& set,
                                 const Cpp_VERTEX* vertex, const Cpp_Triangle* triangle) {
    if (!info.Exists()) return false;
    info.Clear();
    const std::string xy = FixedFormatOf(Cpp_KlivenSettings::CoordinateDecimals());
    const std::string val = FixedFormatOf(Cpp_KlivenSettings::StressDecimals());
    auto num = [](const std::string& f, double v) { return ShownNumber(f, v); };
    // The group is 1 to 3, so the empty first entry of each word array serves to keep the index
    // direct. Kinds 5 and 6 fall into the strength group.
    const int group = TextGroup(set.Kind());
    const char* const valueWords[4] = {"", ", Pressure: ", ", R-sub-u: ", ", Strength: "};
    const char* const pointWords[4] = {"", ", Pressure: ", ", Ru: ", ", Strength: "};
    auto material = [&]() {
        if (set.Material() >= 1)
            info.AddInteger(platform::kInfoRoot, "Used for material number: ", set.Material(),
                            "%1d");
        else
            info.AddText(platform::kInfoRoot, "Used for any/all materials");
    };
    if (triangle) {
        const char* const titles[4] = {
            "", "Selected pressure interpolation triangle",
            "Selected triangle for pore pressure coefficient (r-sub-u) interpolation",
            "Selected triangle for strength interpolation"};
        info.AddText(platform::kInfoRoot, titles[group]);
        material();
        // Corners are numbered from 1. A missing one is left out and the others keep their
        // numbers.
        for (short k = 1; k <= 3; ++k) {
            const Cpp_VERTEX* v = triangle->Vertex(k);
            if (!v) continue;
            info.AddText(platform::kInfoRoot, FormatText("Vertex %1d - X: ", k) + num(xy, v->X()) +
                                                  ", Y: " + num(xy, v->Y()) + valueWords[group] +
                                                  num(val, v->FirstValue()));
        }
    } else if (vertex) {
        const char* const titles[4] = {
            "", "Selected pressure interpolation point",
            "Selected interpolation point for pore pressure coefficients (r-sub-u)",
            "Selected strength interpolation point"};
        info.AddText(platform::kInfoRoot, titles[group]);
        material();
        info.AddText(platform::kInfoRoot, "X: " + num(xy, vertex->X()) +
                                              ", Y: " + num(xy, vertex->Y()) + pointWords[group] +
                                              num(val, vertex->FirstValue()));
    }
    // A line for each point, made when the window shows it.
    info.AddLines(platform::kInfoRoot, std::string(), "Interpolation points", set.CountPoints(),
                  InterpolationPointLines(set, vertex, xy, val, pointWords[group]));
    return true;
}

// The life token is held weakly, so this object does not keep the set alive. The cursor starts on
// the first vertex, matching its row of 0. The count is fixed here: vertices appended later get no
// rows, but they do not shift the existing ones.
InterpolationPointLines::InterpolationPointLines(Cpp_InterpolationDataSet& set,
                                                 const Cpp_VERTEX* selected,
                                                 std::string coordinateFormat,
                                                 std::string valueFormat, std::string valueWords)
    : life_(set.LifeToken()), list_(&set.GetVertexList()),
      removals_(set.GetVertexList().RemovalCount()), first_(set.GetVertexList().First()),
      last_(set.GetVertexList().Last()), count_(set.CountPoints()), selected_(selected),
      coordinateFormat_(std::move(coordinateFormat)), valueFormat_(std::move(valueFormat)),
      valueWords_(std::move(valueWords)), cursor_(first_) {}

// The life test must come first: the list belongs to the set, and reading it after the set is gone
// would touch freed memory.
bool InterpolationPointLines::Current() const {
    return !life_.expired() && list_->RemovalCount() == removals_ && list_->First() == first_;
}

// With 1000 points and the cursor at row 500, row 498 is reached by two steps back from the cursor
// instead of 498 from the first vertex. Row 990 is reached by nine steps back from the last
// vertex, at row 999, instead of 490 forward from the cursor.
const Cpp_VERTEX* InterpolationPointLines::VertexAt(int row) {
    // Backward from the cursor or the last vertex when one of them is nearer than the cursor
    // or the first vertex behind the row, while the back links check out; else forward.
    const Cpp_VERTEX* from = first_;
    int at = 0;
    if (cursor_ && cursorRow_ <= row) from = cursor_, at = cursorRow_;
    const Cpp_VERTEX* back = nullptr;
    int backAt = 0;
    if (cursor_ && cursorRow_ > row) back = cursor_, backAt = cursorRow_;
    if (last_ && count_ - 1 > row && (!back || count_ - 1 < backAt))
        back = last_, backAt = count_ - 1;
    if (back && backAt - row < row - at) {
        const Cpp_VERTEX* v = back;
        for (; v && backAt > row; --backAt) {
            const Cpp_VERTEX* previous = v->Back();
            // A back link counts only if the vertex it names leads forward to this one again.
            // Otherwise the loop stops short of the row, and the forward walk below, which needs
            // no back links, finds the vertex.
            if (!previous || previous->Next() != v) break;
            v = previous;
        }
        if (v && backAt == row) return v;
    }
    // If the list ends before the row is reached this gives null, and the caller returns an empty
    // row.
    const Cpp_VERTEX* v = from;
    for (; v && at < row; ++at) v = v->Next();
    return v;
}

platform::InfoRow InterpolationPointLines::operator()(int row) {
    // Current has to hold before VertexAt runs, because VertexAt follows the stored pointers
    // without any check of its own.
    if (row < 0 || row >= count_ || !Current()) return {};
    const Cpp_VERTEX* v = VertexAt(row);
    if (!v) return {};
    // Vertex and row change together, and only once a vertex is found, so a failed request leaves
    // a cursor that still fits its row.
    cursor_ = v;
    cursorRow_ = row;
    auto num = [](const std::string& f, double value) { return ShownNumber(f, value); };
    // Rows count from 0 and points from 1, so row 0 reads "Pt: 1".
    std::string line = FormatText("Pt: %1d, X: ", row + 1) + num(coordinateFormat_, v->X()) +
                       ", Y: " + num(coordinateFormat_, v->Y()) + valueWords_ +
                       num(valueFormat_, v->FirstValue());
    if (v == selected_) line += " - Selected point";
    return {std::string(), std::move(line)};
}
