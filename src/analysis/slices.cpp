/*
 * Holds the slices of a computed slip surface and turns them into information pages, hit tests and
 * diagram scales. A slice stores its left side and reads its right side from the following record,
 * so SetSlices links the records before anything else can use them; SetCrackWaterForce must come
 * after it, because SetSlices clears the crack side. Both pages make their number formats first
 * and then add rows through SlicePage, sharing the strength, geometry and solution rows. The
 * display defaults and diagram scales are shared by all Cpp_Slices objects: a largest value is set
 * first, then the scale is computed from it and read.
 */
#include "analysis/slices.h"

#include "core/format_text.h"
#include "core/geometry.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "graphics/drawing_attributes.h"
#include "loads/line_load.h"
#include "platform/state_reset.h"
#include "profile/material_properties.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Degrees per radian (180 / pi). Slice angles are kept in radians and multiplied by this just
// before display, so 0.5 becomes about 28.65.
constexpr double kSliceDegrees = 57.29577951308232;
const char kLongSeparator[] = "- - - - - - - - - - - - - - - - - - - - - - - - - - - -";
const char kShortSeparator[] = "- - - - - - - - - - - - - -";

// Bit masks of the rows of a slice's page: properties, loads, geometry, solution.
constexpr unsigned kProperties = 0xFF, kLoads = 0x1F, kGeometry = 0xFF, kSolution = 0x7F;

// Format strings made once per page from the user's decimal settings, so that all rows of one kind
// show the same number of decimals.
struct s_SliceFormats {
    std::string angle, coordinate, length, force, unitWeight, stress;
};

// Stops at the first format that cannot be made, leaving the later strings empty, so f may be used
// only after a true result. Both pages return before adding a row otherwise.
bool MakeSliceFormats(s_SliceFormats& f) {
    // The force format takes the angle decimals as well.
    return Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::AngleDecimals(), f.angle) &&
           Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::CoordinateDecimals(),
                                         f.coordinate) &&
           Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::LengthDecimals(), f.length) &&
           Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::AngleDecimals(), f.force) &&
           Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::UnitWeightDecimals(),
                                         f.unitWeight) &&
           Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::StressDecimals(), f.stress);
}

// Rows of one page.
class SlicePage {
public:
    // Keeps references to the table and the formats, so both must outlive the page. The callers
    // declare the formats just before it in the same function.
    SlicePage(Cpp_NameValueList& table, const s_SliceFormats& f) : table_(table), f_(f) {}
    void Add(const std::string& name, const std::string& format, double value) {
        table_.AddText(name, FormatDynamic(format, value).c_str());
    }
    void Text(const std::string& name, const char* value) { table_.AddText(name, value); }
    // A heading is an ordinary row of the table: the title stands in the name column and the
    // dashes in the value column.
    void Heading(const char* name) { table_.AddText(name, kLongSeparator); }
    void Separator() { table_.AddText(kShortSeparator, kLongSeparator); }
    const s_SliceFormats& f() const { return f_; }

private:
    Cpp_NameValueList& table_;
    const s_SliceFormats& f_;
};

// Step 3 of the page: cohesion, friction angle and pore pressure.
void StrengthRows(const Cpp_Slice& s, int stages, SlicePage& page) {
    // With one stage the labels carry no stage number. The stage count must not exceed 3, since k
    // indexes arrays of four elements whose element 0 is unused.
    const bool multi = stages != 1;
    for (int k = 1; k <= (multi ? stages : 1); ++k) {
        if (kProperties & 8)
            page.Add(multi ? FormatText("Cohesion (Stage %1d):", k) : "Cohesion:", page.f().stress,
                     s.cohesion[k]);
        if (kProperties & 16)
            page.Add(multi ? FormatText("Friction angle in degrees (Stage %1d):", k)
                           : "Friction angle (degrees):",
                     page.f().angle, s.GetAngleDegrees(k));
        if (kProperties & 32)
            page.Add(multi ? FormatText("Pore water pressure (Stage %1d):", k)
                           : "Pore water pressure:",
                     page.f().stress, s.porePressure[k]);
    }
}

// Step 8 of the page from the bits given (the base page takes 16 to 128 only).
void GeometryRows(const Cpp_Slice& s, unsigned bits, SlicePage& page) {
    // A row appears only if its bit is set both here and in kGeometry. The base page passes 16 +
    // 32 + 64 + 128 = 240, which leaves out the corner and center coordinates; bit 8 has no row.
    const unsigned b = kGeometry & bits;
    const std::string& c = page.f().coordinate;
    if (b & 1) {
        page.Add("X-bottom left:", c, s.bottomLeftX);
        page.Add("Y-bottom left:", c, s.bottomLeftY);
    }
    if (b & 2) {
        page.Add("X-bottom center:", c, s.bottomCenterX);
        page.Add("Y-bottom center:", c, s.bottomCenterY);
    }
    if (b & 4) {
        // The right corner is the left corner of the following record. A record without a follower
        // would show 0 here, which is why pages are offered for slices 1 to n and not for the
        // right-end record.
        page.Add("X-bottom right:", c, s.GetBottomRightX());
        page.Add("Y-bottom right:", c, s.GetBottomRightY());
    }
    if (b & 16) page.Add("Width of slice:", page.f().length, s.width);
    if (b & 32) page.Add("Length of slice base:", page.f().length, s.baseLength);
    if (b & 64)
        page.Add("Inclination of slice base (degs.):", page.f().angle,
                 s.baseInclination * kSliceDegrees);
    if (b & 128)
        page.Add("Inclination of top of slice (degs.):", page.f().angle,
                 s.topInclination * kSliceDegrees);
}

// Steps 9 and 10: the solution at the base.
void SolutionRows(const Cpp_Slice& s, const Cpp_MaterialProperties* material, int stages,
                  bool basePage, SlicePage& page) {
    if (!kSolution) return;
    const std::string& stress = page.f().stress;
    const char note[] = "(Effective stress = total stress - pore water presure.)";
    page.Heading("COMPUTED FROM SOLUTION");
    if (stages == 1) {
        if (kSolution & 1)
            page.Add("Normal force on base of slice:", page.f().force, s.normalForceBase[1]);
        if (kSolution & 2) {
            page.Add("Normal stress on base of slice:", stress, s.normalStressBase[1]);
            // Subtracts the pore pressure from the stored normal stress. EffectiveNormalStress
            // instead starts from the normal force divided by the base length, so the two agree
            // only if the record's force, length and stress are consistent.
            page.Add("Effective normal stress on base of slice:", stress,
                     s.normalStressBase[1] - s.porePressure[1]);
            page.Text(note, "");
        }
        if (kSolution & 4) page.Add("Shear stress on base of slice:", stress, s.shearStressBase[1]);
    } else {
        for (int k = 1; k <= stages; ++k) {
            if (kSolution & 1)
                page.Add(FormatText("Normal force on base of slice (Stage %1d):", k),
                         page.f().force, s.normalForceBase[k]);
            if (kSolution & 2) {
                page.Add(FormatText("Total normal stress on base of slice (Stage %1d):", k), stress,
                         s.normalStressBase[k]);
                page.Add(FormatText("Effective normal stress on base of slice (Stage %1d):", k),
                         stress, s.normalStressBase[k] - s.porePressure[k]);
                page.Text(note, "");
            }
            if (kSolution & 4)
                page.Add(basePage ? FormatText("Shear stress on base of slice (Stage %1d):", k)
                                  : std::string("Shear stress on base of slice:"),
                         stress, s.shearStressBase[k]);
        }
    }
    // These rows depend on the strength option of the material passed in, not on the slice's own
    // material pointer. A null material or a single stage leaves them out.
    if ((kSolution & 64) && stages > 1 && material) {
        const int option = material->GetStrengthOption(2);
        if (option == 11 || option == 12) {
            page.Add("Second stage - Sigma-FC:", stress, s.sigmaFC);
            page.Add("Second stage - Tau-FC:", stress, s.tauFC);
            page.Add("Computed Kc:", "%1.3f", s.computedKc);
            page.Add("Envelope Kf:", "%1.3f", s.envelopeKf);
            page.Add("Strength Kc = 1:", stress, s.strengthKc1);
            page.Add("Strength Kc = Kf:", stress, s.strengthKcKf);
            // The third-stage estimates are shown only for exactly three stages, and still only
            // under strength option 11 or 12.
            if (stages == 3) {
                page.Add("Estimated effective stress - Stage 3:", stress, s.effectiveStressStage3);
                page.Add("Est. drained strength for third stage:", stress, s.drainedStrengthStage3);
                page.Add("Est. undrained strength for third stage:", stress,
                         s.undrainedStrengthStage3);
            }
        }
    }
}

// Program-wide switches and scales.
unsigned char g_sliceDefaults[Cpp_Slices::kSwitches] = {1, 0, 1, 0, 0, 0, 1, 1, 1, 1};
// Indexed by quantity 0 to 5 as listed at s_Scale. There is one set for the program, so setting a
// largest value for one result replaces that of another.
Cpp_Slices::s_Scale g_sliceQuantityScales[6];

// Option records per unit system: the cohesion, stress, crack-force and friction scales.
const s_KindValueType kCohesionOptions[3] = {{1, 125.0}, {1, 20000.0}, {1, 125.0}};
// The three rows are in the order given by OptionIndex, so a row must not be moved without
// changing that function.
const s_KindValueType kStressOptions[3] = {{1, 125.0}, {1, 20000.0}, {1, 125.0}};
const s_KindValueType kCrackForceOptions[3] = {{4, 0.75}, {4, 0.75}, {4, 0.75}};
const s_KindValueType kFrictionOption = {2, 60.0};

// Maps unit system 2 to row 1 and 3 to row 2. Any other number, known or not, falls back to row 0,
// so the result is a valid index into the option tables.
int OptionIndex(int unitSystem) { return unitSystem == 2 ? 1 : unitSystem == 3 ? 2 : 0; }

// Reads the largest value stored by SetLargest, so that call has to come first; otherwise the
// factor is worked out from the starting value 0 or from an earlier result.
void ComputeScale(const Cpp_Graphics::ViewMapping& mapping, int quantity,
                  const s_KindValueType& option) {
    Cpp_Slices::s_Scale& s = g_sliceQuantityScales[quantity];
    s.scale = option.Factor(mapping.xScale, 72, s.largest);
    s.computed = true;
}

// Changes only the largest value. The scale and its computed flag keep their earlier state until
// ComputeScale runs again for this quantity.
void SetLargest(int quantity, double value) {
    g_sliceQuantityScales[quantity].largest = value;
    g_sliceQuantityScales[quantity].largestSet = true;
}

}  // namespace

double Cpp_Slice::GetAngleDegrees(int k) const { return frictionAngle[k] * kSliceDegrees; }

double Cpp_Slice::EffectiveNormalStress(int k) const {
    const double u = porePressure[k];
    // The range check catches values too large to be real pressures before they reach a diagram or
    // a maximum. A NaN fails both comparisons and passes through.
    if (u < -1e100 || u > 1e100) throw Exc_BadPorePressure();
    // With a force of 5000 on a base length of 4 and a pore pressure of 250, the result is 1250 -
    // 250 = 1000. The base length must not be zero.
    return normalForceBase[k] / baseLength - u;
}

// The pointer leads into the slice itself, so it lasts only as long as the record does.
// HitTestSliceItemA relies on null to reject an unknown segment number.
const s_SliceSegment* Cpp_Slice::GetSegment(int segment) const {
    switch (segment) {
    case 0: return &totalStressSegment;
    case 1: return &poreStressSegment;
    case 2: return &effectiveStressSegment;
    default: return nullptr;
    }
}

bool Cpp_Slice::ShowInformation(const Cpp_MaterialProperties* mat, int stages,
                                Cpp_NameValueList& table) const {
    s_SliceFormats f;
    if (!MakeSliceFormats(f)) return false;
    SlicePage page(table, f);
    const bool multi = stages != 1;
    if (kProperties & 1) table.AddInt("Material number (at base of slice):", materialNumber);
    for (int s = 1; s <= stages; ++s) {
        if (kProperties & 2)
            page.Add(multi ? FormatText("Weight (Stage %1d):", s) : "Weight:", f.force, weight[s]);
        // The list of soil layers is repeated for each stage, between two separator rows, because
        // the unit weights may differ by stage.
        if ((kProperties & 4) && !unitWeights.empty()) {
            page.Separator();
            page.Text(multi ? FormatText("Unit weight - Stage %1d (C = const,V = varies):", s)
                            : "Unit weights (C = const,V = varies):",
                      "Unit weights vary as listed below");
            // An entry has only two unit weights, so stage 3 shows the second one again: stages 1,
            // 2, 3 read values 1, 2, 2.
            const int stage = s == 1 ? 1 : 2;
            for (const s_SliceUnitWeight& e : unitWeights) {
                std::string value =
                    FormatDynamic(f.unitWeight, stage == 1 ? e.unitWeight1 : e.unitWeight2);
                value +=
                    e.material && e.material->GetUnitWeightOption(stage) == 1 ? " (C)" : " (V)";
                table.AddText(FormatText("Mat'l %1d, Height: %1.2f:", e.materialNumber, e.height),
                              value.c_str());
            }
            page.Separator();
        }
    }
    StrengthRows(*this, stages, page);
    if (kProperties & 64) page.Add("Seismic force:", f.force, seismicForce);
    // A location has no meaning without a force, so this row is left out when the seismic force is
    // exactly zero.
    if ((kProperties & 128) && seismicForce != 0.0)
        page.Add("Seismic force location (y):", f.coordinate, seismicY);

    if (kLoads & 3) {
        page.Heading("DISTRIBUTED LOADS");
        if (kLoads & 1) {
            page.Add("Normal force on top of slice:", f.force, normalForceTop);
            page.Add("Shear force on top of slice:", f.force, shearForceTop);
        }
        if (kLoads & 2) {
            page.Add("Normal force location on top - X:", f.coordinate, normalForceTopX);
            page.Add("Normal force location on top - Y:", f.coordinate, normalForceTopY);
        }
        if (kLoads & 1) {
            // The components of a side force go together: both rows appear as soon as one of them
            // is not zero, and neither when both are.
            if (horizontalForceLeft != 0.0 || verticalForceLeft != 0.0) {
                page.Add("Horizontal force on left:", f.force, horizontalForceLeft);
                page.Add("Vertical force on left:", f.force, verticalForceLeft);
            }
            if (horizontalForceRight != 0.0 || verticalForceRight != 0.0) {
                page.Add("Horizontal force on right:", f.force, horizontalForceRight);
                page.Add("Vertical force on right:", f.force, verticalForceRight);
            }
        }
    }
    if ((kLoads & 4) && (!lineLoads1.empty() || !lineLoads2.empty())) {
        page.Heading("LINE LOADS");
        // Line loads come in two lists only, so a page of three stages also stops at stage 2. Null
        // entries in a list are skipped.
        for (int stage = 1; stage <= (multi ? 2 : 1); ++stage)
            for (const Cpp_LineLoad* load : stage == 1 ? lineLoads1 : lineLoads2) {
                if (!load) continue;
                table.AddText(
                    stage < 2 ? FormatText("Line load no. %1d:", load->number)
                              : FormatText("Line load no. %1d (Stage %1d):", load->number, stage),
                    "");
                page.Add("X-line load:", f.coordinate, load->X());
                page.Add("Y-line load:", f.coordinate, load->Y());
                // Option 1 gives the load by components and option 2 by magnitude and inclination.
                // With another option only its position is shown.
                if (load->option == 1) {
                    page.Add("Horizontal component:", f.force, load->horizontal);
                    page.Add("Vertical component:", f.force, load->vertical);
                } else if (load->option == 2) {
                    page.Add("Magnitude:", f.force, load->resultant);
                    // Shown as stored, without the radian conversion that the slice's own angles
                    // get.
                    page.Add("Inclination:", f.angle, load->inclination);
                }
            }
    }
    // The totals appear if either bit 8 or bit 16 is set; bit 16 adds the forces at the sides and
    // at the base.
    if (kLoads & 24) {
        page.Heading("REINFORCEMENT FORCES");
        page.Add("Total horizontal force:", f.force, reinforcementHorizontal);
        page.Add("Total vertical force:", f.force, reinforcementVertical);
        if (kLoads & 16) {
            page.Add("Horizontal force on left side of slice:", f.force,
                     reinforcementHorizontalLeft);
            page.Add("Vertical force on left side of slice:", f.force, reinforcementVerticalLeft);
            page.Add("Location (y) of force on left side:", f.coordinate, reinforcementYLeft);
            page.Add("Horizontal force on right side of slice:", f.force,
                     reinforcementHorizontalRight);
            page.Add("Vertical force on right side of slice:", f.force, reinforcementVerticalRight);
            page.Add("Location (y) of force on right side:", f.coordinate, reinforcementYRight);
            page.Add("Horizontal force at left side of base:", f.force,
                     reinforcementHorizontalBaseLeft);
            page.Add("Vertical force on left side of base:", f.force,
                     reinforcementVerticalBaseLeft);
            page.Add("Horizontal force at right side of base:", f.force,
                     reinforcementHorizontalBaseRight);
            page.Add("Vertical force on right side of base:", f.force,
                     reinforcementVerticalBaseRight);
        }
    }
    if (kGeometry) {
        page.Heading("COORDINATES AND GEOMETRY");
        GeometryRows(*this, 0xFF, page);
    }
    SolutionRows(*this, mat, stages, false, page);
    if (kSolution & 56) {
        page.Heading("INTERSLICE (SIDE) FORCE INFORMATION");
        // Both sides use the same rows. The left values are stored in this record and the right
        // ones come from the next, so the right side of slice 2 shows what slice 3 shows on its
        // left.
        for (bool left : {true, false}) {
            const char* side = left ? "left" : "right";
            if (kSolution & 8) {
                page.Add(FormatText("Interslice force on %s:", side), f.force,
                         left ? GetInterSliceForceLeft() : GetInterSliceForceRight());
                // The conversion to degrees lies outside the choice of side, so it applies to both
                // inclinations.
                page.Add(FormatText("Interslice force inclination on %s:", side), f.angle,
                         (left ? interSliceInclination : GetInterSliceInclinationRight()) *
                             kSliceDegrees);
            }
            if (kSolution & 16)
                page.Add(FormatText("Line of thrust y on %s:", side), f.coordinate,
                         left ? GetLineOfThrustLeft() : GetLineOfThrustRight());
            if (kSolution & 32)
                page.Add(FormatText("Line of thrust fraction on %s:", side), "%1.3f",
                         left ? GetLineOfThrustFractionLeft() : GetLineOfThrustFractionRight());
        }
    }
    return true;
}

// A shorter page from the same helpers. It has no weight, load or interslice rows, and passing
// true to SolutionRows gives the shear stress rows their stage numbers.
bool Cpp_Slice::ShowBaseInformation(const Cpp_MaterialProperties* mat, int stages,
                                    Cpp_NameValueList& table) const {
    s_SliceFormats f;
    if (!MakeSliceFormats(f)) return false;
    SlicePage page(table, f);
    if (kProperties & 1) table.AddInt("Material number for slip surface:", materialNumber);
    StrengthRows(*this, stages, page);
    GeometryRows(*this, 16 | 32 | 64 | 128, page);
    SolutionRows(*this, mat, stages, true, page);
    return true;
}

// Takes a copy of all ten defaults as they are now. Later changes to the defaults do not reach
// this object until LoadDefaultDisplayFlags is called.
Cpp_Slices::Cpp_Slices() { std::copy(g_sliceDefaults, g_sliceDefaults + kSwitches, switches_); }

void Cpp_Slices::SetSlices(std::vector<Cpp_Slice> records) {
    // Clearing comes first so that too few records leave an empty set and not the previous result.
    // It also sets the crack side to 0, so the crack water force has to be set again afterwards.
    Clear();
    if (records.size() < 2) return;
    records_ = std::move(records);
    // The links point into records_ itself, so they are made after the move, and the vector must
    // not grow or be reordered later. Links already present in the incoming records are
    // overwritten.
    for (size_t i = 0; i + 1 < records_.size(); ++i) records_[i].next_ = &records_[i + 1];
    records_.back().next_ = nullptr;
    // The last record only supplies right-end values and is not counted: 4 records make 3 slices.
    count_ = static_cast<int>(records_.size()) - 1;
}

void Cpp_Slices::SetCrackWaterForce(int side, double depth, double force, double forceY) {
    crackSide_ = side;
    crackWaterDepth_ = depth;
    crackWaterForce_ = force;
    crackForceY_ = forceY;
}

// Accepts the right-end record too, so the limit is the number of records and not count_. The
// pointer becomes invalid with the next SetSlices or Clear.
const Cpp_Slice* Cpp_Slices::GetSlice(int i) const {
    if (i < 1 || i > static_cast<int>(records_.size())) return nullptr;
    return &records_[i - 1];
}

bool Cpp_Slices::ShowSliceInformation(int i, const Cpp_MaterialProperties* material, int stages,
                                      Cpp_NameValueList& table) const {
    if (i < 1 || i > count_) return false;
    return records_[i - 1].ShowInformation(material, stages, table);
}

bool Cpp_Slices::ShowSliceBaseInformation(int i, const Cpp_MaterialProperties* material, int stages,
                                          Cpp_NameValueList& table) const {
    if (i < 1 || i > count_) return false;
    return records_[i - 1].ShowBaseInformation(material, stages, table);
}

// The outputs are filled even when the result is false. After Clear the depth, force and y still
// hold their old values, so check the result before using them.
bool Cpp_Slices::GetCrackWaterForce(int& side, double& depth, double& force, double& x,
                                    double& y) const {
    side = crackSide_;
    depth = crackWaterDepth_;
    force = crackWaterForce_;
    y = crackForceY_;
    x = 0.0;
    if (count_ > 0) {
        if (side == 1) x = records_[0].bottomLeftX;
        // The right end of the last slice is read through its link to the right-end record.
        if (side == 2) x = records_[count_ - 1].GetBottomRightX();
    }
    return side > 0;
}

double Cpp_Slices::MaxAbsValue(int entity, int k) const {
    // Checked before the loop, so a wrong entity number throws even when there are no slices.
    if (entity < 0 || entity > 4) throw Exc_InvalidEntityNumber();
    double largest = 0.0;
    for (int i = 0; i < count_; ++i) {
        const Cpp_Slice& s = records_[i];
        double v = 0.0;
        switch (entity) {
        case 0: v = s.GetStageEntityValue(k); break;
        case 1: v = s.GetEntityValue(k); break;
        // May throw Exc_BadPorePressure, in which case no maximum is returned for any slice.
        case 2: v = s.EffectiveNormalStress(k); break;
        case 3: v = s.GetTableValue(k); break;
        case 4: v = s.frictionAngle[k]; break;
        }
        // Signs are dropped, so values of -300 and 200 give 300. A NaN does not replace the
        // largest value, because std::max keeps its first argument when the comparison fails.
        largest = std::max(largest, std::fabs(v));
    }
    return largest;
}

double Cpp_Slices::GetLowestBottomY() const {
    if (records_.empty()) return 0.0;
    double lowest = records_[0].bottomLeftY;
    if (count_ <= 1) return lowest;
    // The right ends are the left corners of records 2 to n + 1, so together with the starting
    // value each corner of the slip surface is compared. Corner heights 10, 4 and 7 give 4.
    for (int i = 0; i < count_; ++i) lowest = std::min(lowest, records_[i].GetBottomRightY());
    return lowest;
}

bool Cpp_Slices::HitTestCrackWaterForce(s_PickType& pick) const {
    // Drops any hit already in the pick record, unlike the other hit tests here, so it must run
    // before tests whose hits are to be kept.
    pick.found = 0;
    if (crackSide_ == 0 || crackWaterForce_ == 0.0 || count_ == 0) return false;
    // Needs ComputeScaleB to have run. With the starting scale of 0 the arrow has no length and
    // only a pick at exactly x0 passes the range check.
    const double scale = g_sliceQuantityScales[0].scale;
    double x0, x1;
    if (crackSide_ == 1) {
        x0 = records_[0].bottomLeftX;
        // The arrow points away from the slices. With x0 = 50, a scale of 0.01 and a force of 2000
        // it reaches to x1 = 30. A negative force would turn it round, hence the min and max
        // below.
        x1 = x0 - scale * crackWaterForce_;
    } else {
        x0 = records_[count_ - 1].GetBottomRightX();
        x1 = x0 + scale * crackWaterForce_;
    }
    if (pick.x < std::min(x0, x1) || pick.x > std::max(x0, x1)) return false;
    const double dy = pick.y - crackForceY_;
    // The tolerance applies only to the height; beyond the ends of the arrow there is none.
    if (std::fabs(dy) > pick.tolerance) return false;
    pick.found = 1;
    pick.bestDistanceSquared = pick.secondaryDistanceSquared = dy * dy;
    return true;
}

// Finds the nearest piece of the line among the slices and then writes it to the pick record
// without comparing it with an earlier hit there. Without a hit the record and index stay
// unchanged.
bool Cpp_Slices::HitTestLineOfThrust(s_PickType& pick, int& index) const {
    bool found = false;
    double best = 0.0;
    for (int i = 0; i < count_; ++i) {
        const Cpp_Slice& s = records_[i];
        const double d = PointSegmentDistanceCoords(pick.x, pick.y, s.bottomLeftX, s.thrustY,
                                                    s.GetBottomRightX(), s.GetLineOfThrustRight());
        // Equal distances go to the later slice, so a pick nearest to a point shared by two pieces
        // gives the one on the right.
        if (d < pick.tolerance && (!found || d <= best)) {
            found = true;
            best = d;
            index = i + 1;
        }
    }
    if (!found) return false;
    pick.found = 1;
    pick.bestDistanceSquared = pick.secondaryDistanceSquared = best * best;
    return true;
}

// Competes with hits already in the pick record, so several calls on one record leave the nearest
// item. The result tells whether this call improved it, not whether the record holds a hit.
bool Cpp_Slices::HitTestSliceItemA(s_PickType& pick, int segment, int& index) const {
    bool found = false;
    for (int i = 0; i < count_; ++i) {
        const s_SliceSegment* g = records_[i].GetSegment(segment);
        // Depends on the segment number alone, so it returns at the first slice, before the pick
        // record is touched.
        if (!g) return false;
        const double d = PointSegmentDistanceCoords(pick.x, pick.y, g->x1, g->y1, g->x2, g->y2);
        // Distances are kept squared, so an earlier hit of 4.0 is beaten by d = 1.5 (2.25). An
        // equal distance keeps the earlier hit.
        if (d < pick.tolerance && (!pick.found || d * d < pick.bestDistanceSquared)) {
            pick.found = 1;
            pick.bestDistanceSquared = pick.secondaryDistanceSquared = d * d;
            index = i + 1;
            found = true;
        }
    }
    return found;
}

// Tests the corner points of the slip surface, left to right. The distance to the point decides;
// the distance to the nearest adjoining base is kept as the second criterion.
bool Cpp_Slices::HitTestSliceItemB(s_PickType& pick, double& x, double& y, int& index) const {
    bool found = false;
    const int n = count_;
    auto baseDistance = [&](int from) {  // base segment from record `from` to from + 1 (0-based)
        const Cpp_Slice& a = records_[from];
        return PointSegmentDistanceCoords(pick.x, pick.y, a.bottomLeftX, a.bottomLeftY,
                                          a.GetBottomRightX(), a.GetBottomRightY());
    };
    // Goes one past the slices because n slices have n + 1 corners. The n > 0 test matters, since
    // an empty set has no record 0 to read.
    for (int i = 0; i < n + 1 && n > 0; ++i) {
        const Cpp_Slice& r = records_[i];
        // The tolerance is a square around the point, not a circle: with a tolerance of 3 an
        // offset of 3 in both directions is still accepted, at a squared distance of 18.
        if (std::fabs(pick.x - r.bottomLeftX) > pick.tolerance ||
            std::fabs(pick.y - r.bottomLeftY) > pick.tolerance)
            continue;
        const double d = (pick.x - r.bottomLeftX) * (pick.x - r.bottomLeftX) +
                         (pick.y - r.bottomLeftY) * (pick.y - r.bottomLeftY);
        double o;
        if (i == 0)
            o = baseDistance(0);
        else if (i == n)
            o = baseDistance(n - 1);
        else
            o = std::min(baseDistance(i - 1), baseDistance(i));
        // A point at exactly the same distance as the earlier hit wins only if its base lies
        // closer to the pick.
        if (!pick.found || d < pick.bestDistanceSquared ||
            (d == pick.bestDistanceSquared && o * o < pick.secondaryDistanceSquared)) {
            pick.found = 1;
            pick.bestDistanceSquared = d;
            pick.secondaryDistanceSquared = o * o;
            x = r.bottomLeftX;
            y = r.bottomLeftY;
            index = i + 1;
            found = true;
        }
    }
    return found;
}

// Tests the bases of the slices under the same rule as HitTestSliceItemA. At a corner shared by
// two bases the distances are equal, so the lower slice number stays.
bool Cpp_Slices::HitTestSliceItemC(s_PickType& pick, int& index) const {
    bool found = false;
    for (int i = 0; i < count_; ++i) {
        const Cpp_Slice& s = records_[i];
        const double d = PointSegmentDistanceCoords(pick.x, pick.y, s.bottomLeftX, s.bottomLeftY,
                                                    s.GetBottomRightX(), s.GetBottomRightY());
        if (d < pick.tolerance && (!pick.found || d * d < pick.bestDistanceSquared)) {
            pick.found = 1;
            pick.bestDistanceSquared = pick.secondaryDistanceSquared = d * d;
            index = i + 1;
            found = true;
        }
    }
    return found;
}

bool Cpp_Slices::FindSliceAtX(double x, double y, int& index) const {
    for (int i = 0; i < count_; ++i) {
        const Cpp_Slice& s = records_[i];
        // Both limits are exclusive: a point exactly on the line between two slices belongs to
        // neither.
        if (!(s.bottomLeftX < x && x < s.GetBottomRightX())) continue;
        const double dx = x - s.bottomCenterX;
        // Base and top are straight lines through their center points. The base stores an angle
        // and needs the tangent, while the top stores its slope: with a top center at y = 30, a
        // slope of 0.5 and dx = 2, the top is at 31.
        const double base = s.bottomCenterY + std::tan(s.baseInclination) * dx;
        const double top = s.topCenterY + s.topSlope * dx;
        if (y > std::min(base, top) && y < std::max(base, top)) {
            index = i + 1;
            return true;
        }
    }
    return false;
}

// Boundaries count from 0 at the left end to n at the right end, unlike the slice numbers of the
// other tests. The first match wins, and only the found flag is set, not the distances.
bool Cpp_Slices::HitTestSliceBoundary(s_PickType& pick, int& index) const {
    auto between = [](double v, double a, double b) {
        return v > std::min(a, b) && v < std::max(a, b);
    };
    for (int i = 0; i < count_; ++i) {
        const Cpp_Slice& s = records_[i];
        if (std::fabs(pick.x - s.bottomLeftX) <= pick.tolerance) {
            // The height of the top at the left edge is half a width back along the slope: center
            // 30, width 4 and slope 0.5 give 29, and 31 at the right edge.
            if (between(pick.y, s.bottomLeftY, s.topCenterY - 0.5 * s.width * s.topSlope)) {
                index = i;
                pick.found = 1;
                return true;
            }
            // Within tolerance of the left edge but above or below it, the right edge of this
            // slice is not tried. The next slice tests its own left edge at that same x.
            continue;
        }
        if (std::fabs(pick.x - s.GetBottomRightX()) <= pick.tolerance &&
            between(pick.y, s.GetBottomRightY(), s.topCenterY + 0.5 * s.width * s.topSlope)) {
            index = i + 1;
            pick.found = 1;
            return true;
        }
    }
    return false;
}

// Replaces defaults 0 to 7 and leaves 8 and 9 alone. Existing objects keep their switches.
void Cpp_Slices::SetDefaultDisplayFlags(const unsigned char (&values)[8]) {
    std::copy(values, values + 8, g_sliceDefaults);
}

void Cpp_Slices::LoadDefaultDisplayFlags() {
    std::copy(g_sliceDefaults, g_sliceDefaults + 8, switches_);
}

void Cpp_Slices::Clear() {
    // Pointers obtained from GetSlice are invalid after this. The display switches and the
    // program-wide scales are kept.
    records_.clear();
    crackSide_ = 0;
    count_ = 0;
}

void Cpp_Slices::SetLargestValueA(double value) { SetLargest(0, value); }
void Cpp_Slices::SetLargestValueF(double value) { SetLargest(1, value); }
void Cpp_Slices::SetLargestValueC(double value) { SetLargest(2, value); }
void Cpp_Slices::SetLargestValueE(double value) { SetLargest(3, value); }
void Cpp_Slices::SetLargestValueB(double value) { SetLargest(4, value); }
void Cpp_Slices::SetLargestValueD(double value) { SetLargest(5, value); }

// The letters of the scale functions do not match those of the largest values: A here uses the
// value from SetLargestValueB, B that from A, C that from D, and D those from F, C and E.
bool Cpp_Slices::ComputeScaleA(const Cpp_Graphics::ViewMapping& mapping, int unitSystem) {
    ComputeScale(mapping, 4, kCohesionOptions[OptionIndex(unitSystem)]);
    return true;
}

bool Cpp_Slices::ComputeScaleB(const Cpp_Graphics::ViewMapping& mapping, int unitSystem) {
    ComputeScale(mapping, 0, kCrackForceOptions[OptionIndex(unitSystem)]);
    return true;
}

bool Cpp_Slices::ComputeScaleC(const Cpp_Graphics::ViewMapping& mapping) {
    ComputeScale(mapping, 5, kFrictionOption);
    return true;
}

bool Cpp_Slices::ComputeScaleD(const Cpp_Graphics::ViewMapping& mapping, int unitSystem) {
    // The three stress diagrams share an option record, but each scale is computed from its own
    // largest value.
    for (int quantity : {1, 2, 3})
        ComputeScale(mapping, quantity, kStressOptions[OptionIndex(unitSystem)]);
    return true;
}

const Cpp_Slices::s_Scale& Cpp_Slices::Scale(int quantity) {
    // An index outside the range gives the nearest end, so -1 reads quantity 0 and 9 reads
    // quantity 5.
    return g_sliceQuantityScales[std::clamp(quantity, 0, 5)];
}

void Cpp_Slices::ResetProgramWide() {
    // Has to stay equal to the initial values of g_sliceDefaults, or a reset would differ from a
    // fresh start. Objects that already exist keep their own switches.
    const unsigned char start[kSwitches] = {1, 0, 1, 0, 0, 0, 1, 1, 1, 1};
    std::copy(start, start + kSwitches, g_sliceDefaults);
    for (s_Scale& s : g_sliceQuantityScales) s = s_Scale();
}
const platform::StateReset g_slicesReset(platform::ResetPhase::Analysis,
                                         &Cpp_Slices::ResetProgramWide);
