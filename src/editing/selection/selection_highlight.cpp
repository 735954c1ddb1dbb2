// The highlights of selected items: marks on points and segment ends, and the owners'
// highlighted drawings of loads, forces and circles. All invert, so a second drawing removes
// the first.

#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/circle.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/tangent_line.h"
#include "core/point_xy.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_family_ops.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "platform/device_context.h"
#include "porepressure/piezometric_drawing.h"
#include "profile/crack.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

namespace {

void Mark(const RenderContext& rc, const SelectionRef& node) {
    if (const auto* p = node.Get<const Cpp_PointXY>()) DrawPointMark(rc, p->X(), p->Y());
}

void MarkSegment(const RenderContext& rc, const SelectionRef& node) {
    if (const auto* p = node.Get<const Cpp_PointXY>()) {
        DrawPointMark(rc, p->X(), p->Y());
        if (const Cpp_PointXY* next = p->Next()) DrawPointMark(rc, next->X(), next->Y());
    }
}

}  // namespace

void Cpp_Selection::DrawHighlighted(const RenderContext& rc) const {
    platform::DeviceContext& dc = rc.Dc();
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    const s_SelectionFamilyOps& ops =
        SelectionFamilyOps(row ? row->family : e_SelectionFamily::Unrecognized);
    platform::ScopedDcState state(dc);
    const platform::DeviceRect clip = ops.clipToView ? rc.ClipRect() : rc.PageRect();
    if (clip.Width() > 0 && clip.Height() > 0) dc.SetClipRect(clip);
    if (!row) return;
    const s_SelectionReferences& r = refs_;
    using M = e_SelectionMark;
    switch (row->mark) {
    case M::Ref1: Mark(rc, r.ref1); break;
    case M::Ref2: Mark(rc, r.ref2); break;
    case M::Ref3: Mark(rc, r.ref3); break;
    case M::Ref1AndRef2:
        Mark(rc, r.ref1);
        Mark(rc, r.ref2);
        break;
    case M::SegmentRef1: MarkSegment(rc, r.ref1); break;
    case M::SegmentRef2: MarkSegment(rc, r.ref2); break;
    case M::SegmentRef3: MarkSegment(rc, r.ref3); break;
    case M::PointXY: DrawPointMark(rc, r.x, r.y); break;
    case M::ByFamily:
        if (ops.highlight) ops.highlight(*this, rc);
        break;
    }
}

namespace selection_family {

namespace {

// Label frames: small inverted squares at the stored frame's corners (screen only).
void LabelFrameHighlight(platform::DeviceContext& dc, const Cpp_Line* line,
                         const s_LabelFrameType& f, int style) {
    if (!line) return;
    DrawLabelFrame(dc, f.top, f.left, f.bottom, f.right, style);
}

}  // namespace

void ProfileLineHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    if (kind == SEL_MATERIAL_REGION) {
        if (item.GetDataSet() && r.ref1)
            FillMaterialRegion(rc, dc, item.GetDataSet()->ProfileLines(), rc.VisibleYMin(),
                               *r.ref1.Get<const Cpp_ProfileLine>());
        return;
    }
    if (kind != SEL_PROFILE_LABEL && kind != SEL_MATERIAL_LABEL) return;
    if (!rc.OnScreen()) return;
    const SelectionRef& labelled = kind == SEL_PROFILE_LABEL && r.ref2 ? r.ref2 : r.ref1;
    const auto* line = labelled.Get<const Cpp_Line>();
    if (!line) return;
    if (kind == SEL_MATERIAL_LABEL) {
        if (const auto* profileLine = labelled.Get<const Cpp_ProfileLine>())
            LabelFrameHighlight(dc, line, profileLine->MaterialLabelFrame(), 1);
        return;
    }
    LabelFrameHighlight(dc, line, line->LabelFrame(), 1);
}

void PiezometricLineHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    if (item.GetType() != SEL_PIEZOMETRIC_LABEL) return;
    if (!rc.OnScreen()) return;
    const auto* line = item.Ref1<const Cpp_Line>();
    if (!line) return;
    LabelFrameHighlight(dc, line, line->LabelFrame(), kPiezometricLabelFrame);
}

void ConstructionCircleHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    if (const auto* circle = item.Ref2<const Cpp_ConstructionCircle>())
        DrawPointMark(rc, circle->CentreX(), circle->CentreY());
}

// The initial circle (53) and the search grid (48).
void CircleDefinitionHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return;
    if (item.GetType() == SEL_CIRCLE_CENTRE)
        ds->Analysis().InitialCircle().DrawHighlighted(rc);
    else if (item.GetType() == SEL_SEARCH_GRID)
        DrawSelectedItemA(rc, ds->Analysis(), dc);
}

void SlipSurfaceHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_NONCIRCULAR_POINT) {
        if (const auto* p = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>())
            DrawPointMark(rc, p->X(), p->Y());
        return;
    }
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (ds && ds->Analysis().IsCircular())
        DrawSelectedItemB(rc, ds->Analysis(), dc);
    else if (const auto* list = r.ref1.Get<const Cpp_NoncircularShearSurface>()) {
        const auto& points = list->Points();
        for (int i : {r.index, r.index + 1})
            if (i >= 0 && i < static_cast<int>(points.size()))
                DrawPointMark(rc, points[static_cast<size_t>(i)].X(),
                              points[static_cast<size_t>(i)].Y());
    }
}

// The segment (144); the point (142) is a plain mark.
void IrregularTangentHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() != SEL_TANGENT_SEGMENT) return;
    if (const auto* line = r.ref1.Get<const Cpp_TangentLine>()) {
        const auto& points = line->Points();
        for (int i : {r.index, r.index + 1})
            if (i >= 0 && i < static_cast<int>(points.size()))
                DrawPointMark(rc, points[static_cast<size_t>(i)].x,
                              points[static_cast<size_t>(i)].y);
    }
}

// Points (56, 58) and segments (57, 59) of the crack's bottom and water lines.
void VariableCrackHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    const auto* p = item.Ref1<const Cpp_CrackPoint>();
    if (!p) return;
    DrawPointMark(rc, p->X(), p->Value());
    const bool segment = item.GetType() == SEL_VARIABLE_CRACK_SEGMENT ||
                         item.GetType() == SEL_VARIABLE_WATER_SEGMENT;
    if (const Cpp_CrackPoint* q = segment ? p->Next() : nullptr)
        DrawPointMark(rc, q->X(), q->Value());
}

// The critical circle (28).
void ResultsHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_CRITICAL_CENTRE) Cpp_Circle(r.x, r.y, r.radius).DrawHighlighted(rc);
}

}  // namespace selection_family

bool Cpp_Selection::RedrawHighlighted() const {
    const Cpp_Graphics::ViewWindow* window = Cpp_Graphics::WindowPointer();
    if (!window) return false;
    return Cpp_Graphics::DrawOnView(window->ClientRect(),
                                    [&](const RenderContext& rc) { DrawHighlighted(rc); });
}
