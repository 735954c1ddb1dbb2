#pragma once
// The functions of the selected-item kinds' operations, grouped by family and operation. A
// function does one thing for the kinds whose row (or family's defaults) in editing/kinds/ names
// it; kinds that differ in more than a detail have functions of their own (no switch over kinds).

#include "core/point_xy.h"
#include "editing/selection/selection_ref.h"

#include <optional>
#include <string>

class Cpp_AnalysisComputationData;
class Cpp_Line;
class RenderContext;
class Cpp_NameValueList;
class Cpp_PointXY;
struct s_AnalysisHit;
struct s_DrawAttributesType;
struct s_SelectionReferences;
class Cpp_Selection;
namespace selection_page {
class Page;
}
namespace platform {
class DeviceContext;
class InfoWindowService;
}  // namespace platform

namespace selection_family {

// Leaves the text as it is.
void NoText(const Cpp_Selection& item, std::string& text);

// The one-line names (selection.cpp).
void ClippedProfileName(const Cpp_Selection& item, std::string& text);
void ProfilePointName(const Cpp_Selection& item, std::string& text);
void ProfileSegmentName(const Cpp_Selection& item, std::string& text);
void ProfileLabelName(const Cpp_Selection& item, std::string& text);
void MaterialLabelName(const Cpp_Selection& item, std::string& text);
void MaterialRegionName(const Cpp_Selection& item, std::string& text);
void PiezometricPointName(const Cpp_Selection& item, std::string& text);
void PiezometricSegmentName(const Cpp_Selection& item, std::string& text);
void PiezometricLabelName(const Cpp_Selection& item, std::string& text);
void ConstructionLineName(const Cpp_Selection& item, std::string& text);
void ConstructionCircleName(const Cpp_Selection& item, std::string& text);
void SlopeLineName(const Cpp_Selection& item, std::string& text);
void CircleDefinitionName(const Cpp_Selection& item, std::string& text);
void SlipSurfaceName(const Cpp_Selection& item, std::string& text);
void RadiusDefinitionName(const Cpp_Selection& item, std::string& text);
void ComputedCrackName(const Cpp_Selection& item, std::string& text);
void InterpolationName(const Cpp_Selection& item, std::string& text);
void CriticalPointName(const Cpp_Selection& item, std::string& text);
void CriticalSegmentName(const Cpp_Selection& item, std::string& text);
void ThrustLineName(const Cpp_Selection& item, std::string& text);
void TotalStressName(const Cpp_Selection& item, std::string& text);
void PorePressureName(const Cpp_Selection& item, std::string& text);
void EffectiveStressName(const Cpp_Selection& item, std::string& text);
void SliceName(const Cpp_Selection& item, std::string& text);
void SliceBoundaryName(const Cpp_Selection& item, std::string& text);

// The status-line prompts (selection_prompt.cpp).
void ClippedProfilePrompt(const Cpp_Selection& item, std::string& text);
void ProfilePointPrompt(const Cpp_Selection& item, std::string& text);
void ProfileSegmentPrompt(const Cpp_Selection& item, std::string& text);
void ProfileLabelPrompt(const Cpp_Selection& item, std::string& text);
void MaterialLabelPrompt(const Cpp_Selection& item, std::string& text);
void MaterialRegionPrompt(const Cpp_Selection& item, std::string& text);
void PiezometricPointPrompt(const Cpp_Selection& item, std::string& text);
void PiezometricSegmentPrompt(const Cpp_Selection& item, std::string& text);
void PiezometricLabelPrompt(const Cpp_Selection& item, std::string& text);
void ConstructionLinePrompt(const Cpp_Selection& item, std::string& text);
void ConstructionCirclePrompt(const Cpp_Selection& item, std::string& text);
void SlopeLinePrompt(const Cpp_Selection& item, std::string& text);
void FixedPointPrompt(const Cpp_Selection& item, std::string& text);
void HorizontalTangentPrompt(const Cpp_Selection& item, std::string& text);
void PrescribedRadiusPrompt(const Cpp_Selection& item, std::string& text);
void GridCornerPrompt(const Cpp_Selection& item, std::string& text);
void SearchGridPrompt(const Cpp_Selection& item, std::string& text);
void CircleCentrePrompt(const Cpp_Selection& item, std::string& text);
void SlipSurfacePrompt(const Cpp_Selection& item, std::string& text);
void RadiusDefinitionPrompt(const Cpp_Selection& item, std::string& text);
void InterpolationPrompt(const Cpp_Selection& item, std::string& text);
void InterpolationTrianglePrompt(const Cpp_Selection& item, std::string& text);
void CriticalCentrePrompt(const Cpp_Selection& item, std::string& text);
void CriticalPointPrompt(const Cpp_Selection& item, std::string& text);
void CriticalSegmentPrompt(const Cpp_Selection& item, std::string& text);
void SlicePrompt(const Cpp_Selection& item, std::string& text);
void ThrustLinePrompt(const Cpp_Selection& item, std::string& text);
void ScaleBarPrompt(const Cpp_Selection& item, std::string& text);

// The tool tips (selection_tooltip.cpp).
bool ClippedProfileTip(const Cpp_Selection& item, std::string& text);
bool ProfilePointToolTip(const Cpp_Selection& item, std::string& text);
bool ProfileSegmentToolTip(const Cpp_Selection& item, std::string& text);
bool MaterialRegionToolTip(const Cpp_Selection& item, std::string& text);
bool ProfileLabelToolTip(const Cpp_Selection& item, std::string& text);
bool PiezometricLineTip(const Cpp_Selection& item, std::string& text);
bool ConstructionLineTip(const Cpp_Selection& item, std::string& text);
bool ConstructionCircleTip(const Cpp_Selection& item, std::string& text);
bool SlopeLineTip(const Cpp_Selection& item, std::string& text);
bool CircleDefinitionTip(const Cpp_Selection& item, std::string& text);
bool SlipSurfaceTip(const Cpp_Selection& item, std::string& text);
bool InterpolationTip(const Cpp_Selection& item, std::string& text);
bool ResultsTip(const Cpp_Selection& item, std::string& text);

// The highlights of the kinds marked ByFamily (selection_highlight.cpp).
void ProfileLineHighlight(const Cpp_Selection& item, const RenderContext& rc);
void PiezometricLineHighlight(const Cpp_Selection& item, const RenderContext& rc);
void ConstructionCircleHighlight(const Cpp_Selection& item, const RenderContext& rc);
void CircleDefinitionHighlight(const Cpp_Selection& item, const RenderContext& rc);
void SlipSurfaceHighlight(const Cpp_Selection& item, const RenderContext& rc);
void IrregularTangentHighlight(const Cpp_Selection& item, const RenderContext& rc);
void VariableCrackHighlight(const Cpp_Selection& item, const RenderContext& rc);
void ResultsHighlight(const Cpp_Selection& item, const RenderContext& rc);

// The information pages (selection_page.cpp): false where the kind has none.
bool ClippedProfilePage(const Cpp_Selection& item, selection_page::Page& page,
                        Cpp_NameValueList& list);
bool ConstructionLinePage(const Cpp_Selection& item, selection_page::Page& page,
                          Cpp_NameValueList& list);
bool ConstructionCirclePage(const Cpp_Selection& item, selection_page::Page& page,
                            Cpp_NameValueList& list);
bool ProfilePointPage(const Cpp_Selection& item, selection_page::Page& page,
                      Cpp_NameValueList& list);
bool ProfileSegmentPage(const Cpp_Selection& item, selection_page::Page& page,
                        Cpp_NameValueList& list);
bool ProfileLabelPage(const Cpp_Selection& item, selection_page::Page& page,
                      Cpp_NameValueList& list);
bool MaterialLabelPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);
bool MaterialRegionPage(const Cpp_Selection& item, selection_page::Page& page,
                        Cpp_NameValueList& list);
bool PiezometricLinePage(const Cpp_Selection& item, selection_page::Page& page,
                         Cpp_NameValueList& list);
bool SlopeLinePage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool PrescribedRadiusPage(const Cpp_Selection& item, selection_page::Page& page,
                          Cpp_NameValueList& list);
bool FixedPointPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool HorizontalTangentPage(const Cpp_Selection& item, selection_page::Page& page,
                           Cpp_NameValueList& list);
bool CircleCentrePage(const Cpp_Selection& item, selection_page::Page& page,
                      Cpp_NameValueList& list);
bool GridCornerPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool SearchGridPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool IrregularTangentPage(const Cpp_Selection& item, selection_page::Page& page,
                          Cpp_NameValueList& list);
bool SlipSurfacePage(const Cpp_Selection& item, selection_page::Page& page,
                     Cpp_NameValueList& list);
bool CrackPointPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool CrackBottomPage(const Cpp_Selection& item, selection_page::Page& page,
                     Cpp_NameValueList& list);
bool CrackWaterSurfacePage(const Cpp_Selection& item, selection_page::Page& page,
                           Cpp_NameValueList& list);
bool ContoursPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool ResultsFactorTextPage(const Cpp_Selection& item, selection_page::Page& page,
                           Cpp_NameValueList& list);
bool SearchTrianglesPage(const Cpp_Selection& item, selection_page::Page& page,
                         Cpp_NameValueList& list);
bool ScaleBarPage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
// The results items that read the analysis answers and the slices.
bool CrackWaterForcePage(const Cpp_Selection& item, selection_page::Page& page,
                         Cpp_NameValueList& list);
bool EarthPressureForcePage(const Cpp_Selection& item, selection_page::Page& page,
                            Cpp_NameValueList& list);
bool CriticalCentrePage(const Cpp_Selection& item, selection_page::Page& page,
                        Cpp_NameValueList& list);
bool CriticalPointPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);
bool CriticalSegmentPage(const Cpp_Selection& item, selection_page::Page& page,
                         Cpp_NameValueList& list);
bool ThrustLinePage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool TotalStressPage(const Cpp_Selection& item, selection_page::Page& page,
                     Cpp_NameValueList& list);
bool PorePressurePage(const Cpp_Selection& item, selection_page::Page& page,
                      Cpp_NameValueList& list);
bool EffectiveStressPage(const Cpp_Selection& item, selection_page::Page& page,
                         Cpp_NameValueList& list);
bool SlicePage(const Cpp_Selection& item, selection_page::Page& page, Cpp_NameValueList& list);
bool SliceBoundaryPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);
bool RadiusDefinitionPage(const Cpp_Selection& item, selection_page::Page& page,
                          Cpp_NameValueList& list);
bool VariableCrackPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);
bool InterpolationPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& list);

// The information window (selection_information.cpp).
void AnalysisInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void ConstructionInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void SlopeLineInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void ComputedCrackInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void ProfileLineInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void PiezometricLineInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
void InterpolationInformation(const Cpp_Selection& item, platform::InfoWindowService& info);

// The tool dialog bars (selection_tool_bars.cpp).
bool ConstructionPointBar(const Cpp_Selection& item);
bool ConstructionSegmentBar(const Cpp_Selection& item);
bool ConstructionCircleBar(const Cpp_Selection& item);
bool ProfileLineBar(const Cpp_Selection& item);
bool PiezometricLineBar(const Cpp_Selection& item);
bool SlopePointBar(const Cpp_Selection& item);
bool SlopeSegmentBar(const Cpp_Selection& item);
bool InterpolationPointBar(const Cpp_Selection& item);
bool InterpolationNodeBar(const Cpp_Selection& item);
bool NoncircularPointBar(const Cpp_Selection& item);
bool SlipSurfaceSegmentBar(const Cpp_Selection& item);
bool VariableCrackBar(const Cpp_Selection& item);
bool RadiusDefinitionBar(const Cpp_Selection& item);
bool RadiusToolBar(const Cpp_Selection& item);
bool GridCornerBar(const Cpp_Selection& item);
bool CircleCentreBar(const Cpp_Selection& item);

// targetExists (selection_deletes.cpp).
bool InterpolationPointTargetExists(const Cpp_Selection& item);
bool InterpolationNodeTargetExists(const Cpp_Selection& item);
bool VariableCrackTargetExists(const Cpp_Selection& item);
bool ConstructionCircleTargetExists(const Cpp_Selection& item);
bool DefinitionRadiusTargetExists(const Cpp_Selection& item);
bool DefinitionTangentPointTargetExists(const Cpp_Selection& item);
bool IrregularTangentTargetExists(const Cpp_Selection& item);
bool SlipSurfaceTargetExists(const Cpp_Selection& item);

// targetLine (selection_deletes.cpp).
SelectionRef RadiusDefinitionTargetLine(const Cpp_Selection& item);
SelectionRef ConstructionCircleTargetLine(const Cpp_Selection& item);
SelectionRef IrregularTangentTargetLine(const Cpp_Selection& item);
SelectionRef SlipSurfaceTargetLine(const Cpp_Selection& item);

// deleteAll (selection_deletes.cpp).
bool ConstructionLineDeleteAll(const Cpp_Selection& item);
bool InterpolationDeleteAll(const Cpp_Selection& item);
bool PiezometricLineDeleteAll(const Cpp_Selection& item);
bool RadiusDefinitionDeleteAll(const Cpp_Selection& item);

// deleteEntireLine (selection_deletes.cpp).
bool ConstructionLineDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool ProfileLineDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool PiezometricLineDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool RadiusDefinitionDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool SlipSurfaceDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool SlopeLineDeleteEntireLine(const Cpp_Selection& item, bool& repaint);
bool IrregularTangentDeleteEntireLine(const Cpp_Selection& item, bool& repaint);

// deleteSegment (selection_deletes.cpp).
bool ConstructionLineDeleteSegment(const Cpp_Selection& item);
bool ProfileLineDeleteSegment(const Cpp_Selection& item);
bool PiezometricLineDeleteSegment(const Cpp_Selection& item);
bool SlopeLineDeleteSegment(const Cpp_Selection& item);
bool SlipSurfaceDeleteSegment(const Cpp_Selection& item);
bool RadiusDefinitionDeleteSegment(const Cpp_Selection& item);
bool IrregularTangentDeleteSegment(const Cpp_Selection& item);

// deletePoint (selection_deletes.cpp).
bool PolylineDeletePoint(const Cpp_Selection& item);
bool InterpolationDeletePoint(const Cpp_Selection& item);
bool SlipSurfaceDeletePoint(const Cpp_Selection& item);
bool SlopeLineDeletePoint(const Cpp_Selection& item);
bool TangentLineDeletePoint(const Cpp_Selection& item);
bool VariableCrackPointDeletePoint(const Cpp_Selection& item);
bool VariableWaterPointDeletePoint(const Cpp_Selection& item);

// moveToXY (selection_item_edits.cpp).
bool ConstructionLineMoveToXY(const Cpp_Selection& item, double x, double y);
bool SlipSurfaceMoveToXY(const Cpp_Selection& item, double x, double y);
bool PiezometricLineMoveToXY(const Cpp_Selection& item, double x, double y);
bool ProfileLineMoveToXY(const Cpp_Selection& item, double x, double y);
bool RadiusDefinitionMoveToXY(const Cpp_Selection& item, double x, double y);
bool SlopeLineMoveToXY(const Cpp_Selection& item, double x, double y);
bool IrregularTangentMoveToXY(const Cpp_Selection& item, double x, double y);
bool InterpolationMoveToXY(const Cpp_Selection& item, double x, double y);
bool VariableCrackMoveToXY(const Cpp_Selection& item, double x, double y);

// setPointXY (selection_item_edits.cpp).
void ConstructionLineSetPointXY(const Cpp_Selection& item, double x, double y);
void PiezometricLineSetPointXY(const Cpp_Selection& item, double x, double y);
void ProfileLineSetPointXY(const Cpp_Selection& item, double x, double y);

// wheelEdit (selection_item_edits.cpp).
bool VariableCrackWheelEdit(const Cpp_Selection& item, int delta, bool control, bool& repaint);
bool InterpolationWheelEdit(const Cpp_Selection& item, int delta, bool control, bool& repaint);

// changeValue (selection_item_edits.cpp).
bool GridCornerChangeValue(const Cpp_Selection& item, int x, int y);
bool CircleCentreChangeValue(const Cpp_Selection& item, int x, int y);
bool PrescribedRadiusChangeValue(const Cpp_Selection& item, int x, int y);
bool RadiusDefinitionChangeValue(const Cpp_Selection& item, int x, int y);

// nudge (selection_item_edits.cpp).
std::optional<bool> LinePointNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                   s_tagTypePointXY& to);
std::optional<bool> DefinitionRadiusNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                          s_tagTypePointXY& to);
std::optional<bool> DefinitionFixedPointNudge(Cpp_Selection& item, double dx, double dy,
                                              bool& repaint, s_tagTypePointXY& to);
std::optional<bool> DefinitionHorizontalTangentNudge(Cpp_Selection& item, double dx, double dy,
                                                     bool& repaint, s_tagTypePointXY& to);
std::optional<bool> SlopeLineNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                   s_tagTypePointXY& to);
std::optional<bool> InterpolationNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                       s_tagTypePointXY& to);
std::optional<bool> VariableCrackNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                       s_tagTypePointXY& to);
std::optional<bool> FixedPointNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                    s_tagTypePointXY& to);
std::optional<bool> CircleCentreNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                      s_tagTypePointXY& to);
std::optional<bool> GridCornerNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                    s_tagTypePointXY& to);
std::optional<bool> SearchGridNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                    s_tagTypePointXY& to);

// applyToolBarValues (selection_item_edits.cpp).
bool ProfileLineApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                   bool& modified);
bool PiezometricLineApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                       bool& modified);
bool ConstructionLineApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                        bool& modified);
bool SlopeLineApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                 bool& modified);
bool SlipSurfaceApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                   bool& modified);
bool InterpolationApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                     bool& modified);
bool VariableCrackApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                     bool& modified);
bool ConstructionCircleApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                          bool& modified);
bool GridCornerApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                  bool& modified);
bool RadiusBarApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                 bool& modified);
bool RadiusDefinitionApplyToolBarValues(Cpp_Selection& item, bool& clearSelection, bool& repaint,
                                        bool& modified);

// startAddPointAtEnd (selection_line_commands.cpp).
bool ConstructionLineStartAddPointAtEnd(const Cpp_Selection& item);
bool ProfileLineStartAddPointAtEnd(const Cpp_Selection& item);
bool PiezometricLineStartAddPointAtEnd(const Cpp_Selection& item);
bool SlopeLineStartAddPointAtEnd(const Cpp_Selection& item);
bool TangentLineStartAddPointAtEnd(const Cpp_Selection& item);
bool SlipSurfaceStartAddPointAtEnd(const Cpp_Selection& item);

// startInsertPoint, startLineDrag (selection_line_commands.cpp).
void ConstructionLineStartInsertPoint(const Cpp_Selection& item);
void ProfileLineStartInsertPoint(const Cpp_Selection& item);
void PiezometricLineStartInsertPoint(const Cpp_Selection& item);
void SlopeLineStartInsertPoint(const Cpp_Selection& item);
void VariableCrackStartInsertPoint(const Cpp_Selection& item);
void TangentLineStartInsertPoint(const Cpp_Selection& item);
void SlipSurfaceStartInsertPoint(const Cpp_Selection& item);
bool LineItemStartLineDrag(const Cpp_Selection& item, int x, int y);
bool TangentLineStartLineDrag(const Cpp_Selection& item, int x, int y);
bool SlipSurfaceStartLineDrag(const Cpp_Selection& item, int x, int y);
bool VariableCrackStartLineDrag(const Cpp_Selection& item, int x, int y);

// lineLook, workingLine (selection_line_commands.cpp).
bool ConstructionLineLook(const Cpp_Selection& item, int& kind, s_DrawAttributesType& attributes);
bool ProfileLineLook(const Cpp_Selection& item, int& kind, s_DrawAttributesType& attributes);
bool PiezometricLineLook(const Cpp_Selection& item, int& kind, s_DrawAttributesType& attributes);
bool SlopeLineLook(const Cpp_Selection& item, int& kind, s_DrawAttributesType& attributes);
bool SlipSurfaceWorkingLine(const Cpp_Selection& item, Cpp_Line*& line, Cpp_PointXY*& point,
                            s_DrawAttributesType& attributes);
bool TangentLineWorkingLine(const Cpp_Selection& item, Cpp_Line*& line, Cpp_PointXY*& point,
                            s_DrawAttributesType& attributes);

// moveByDistance (two_step_edits.cpp).
bool ConstructionLineMoveByDistance(Cpp_Selection& item, bool& repaint);
bool SlipSurfaceMoveByDistance(Cpp_Selection& item, bool& repaint);
bool PiezometricLineMoveByDistance(Cpp_Selection& item, bool& repaint);
bool ProfileLineMoveByDistance(Cpp_Selection& item, bool& repaint);
bool SlopeLineMoveByDistance(Cpp_Selection& item, bool& repaint);
bool IrregularTangentMoveByDistance(Cpp_Selection& item, bool& repaint);
bool DefinitionTangentPointMoveByDistance(Cpp_Selection& item, bool& repaint);
bool DefinitionFixedPointMoveByDistance(Cpp_Selection& item, bool& repaint);
bool CircleDefinitionMoveByDistance(Cpp_Selection& item, bool& repaint);

// snapToPickedItem (two_step_edits.cpp).
bool ConstructionLineSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool SlipSurfaceSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool PiezometricLineSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool ProfileLineSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool SlopeLineSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool DefinitionTangentPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool DefinitionFixedPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool IrregularTangentSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool InterpolationSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool FixedPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool CircleCentreSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool GridCornerSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
bool VariableCrackSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);

// moveToLine (two_step_edits.cpp): an answer, or none for the refresh of the moved item.
std::optional<bool> ConstructionLineMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> SlipSurfaceMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> PiezometricLineMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> ProfileLineMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> SlopeLineMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> IrregularTangentMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> DefinitionTangentPointMoveToLine(Cpp_Selection& item,
                                                     const s_tagTypePointXY& p);
std::optional<bool> DefinitionFixedPointMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
std::optional<bool> CircleDefinitionMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);

// startSplitLine (two_step_edits.cpp).
void ConstructionSegmentStartSplitLine(const Cpp_Selection& item, bool splitter);
void PiezometricSegmentStartSplitLine(const Cpp_Selection& item, bool splitter);
void ProfileSegmentStartSplitLine(const Cpp_Selection& item, bool splitter);

// analysisRecord (hit_test.cpp).
void CircleDefinitionAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit& hit,
                                    s_SelectionReferences& r);
void SlipSurfaceAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit& hit,
                               s_SelectionReferences& r);
void RadiusDefinitionAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit& hit,
                                    s_SelectionReferences& r);
void IrregularTangentAnalysisRecord(Cpp_AnalysisComputationData& a, const s_AnalysisHit& hit,
                                    s_SelectionReferences& r);

}  // namespace selection_family
