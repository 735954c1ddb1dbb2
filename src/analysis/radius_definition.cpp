/*
 * Gives the circles of a search their radius by one of three criteria and writes the criteria to
 * the KLIVEN4 input file. A definition has room for the data of all three, and its option selects
 * which part is read. The list owns its definitions through unique_ptr and passes bounds,
 * transforms and writing on to them in order. Pointers it hands out survive later additions, but
 * end when their definition is removed or the list is cleared or copied into.
 */
#include "analysis/radius_definition.h"

#include <cmath>
#include <ostream>

#include "analysis/analysis_messages.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/world_rect.h"

Cpp_RadiusDefinition Cpp_RadiusDefinition::WithOption(int option) {
    Cpp_RadiusDefinition d;
    // SetOption ignores a value outside 0..3, so such an option yields the default, a given radius
    // of 0.
    d.SetOption(option);
    return d;
}

double Cpp_RadiusDefinition::GetGivenRadius() const {
    // Under another option radius_ may be left over from earlier use, so the call throws instead
    // of returning it.
    if (option_ != kGivenRadius) throw Exc_RadiusDefinitionOptionNotGivenRadius();
    return radius_;
}

s_tagTypePointXY Cpp_RadiusDefinition::GetFixedPoint() const {
    if (option_ != kFixedPoint) throw Exc_RadiusDefinitionOptionNotFixedPoint();
    return point_;
}

double Cpp_RadiusDefinition::RadiusForCenter(double x, double y) const {
    switch (option_) {
    case kGivenRadius: return radius_;
    case kFixedPoint:
        // The circle passes through the fixed point, so the radius is the distance to it: centre
        // (3, 4) and point (0, 0) give 5.
        return std::sqrt((y - point_.y) * (y - point_.y) + (x - point_.x) * (x - point_.x));
    case kTangentLine: return tangent_.GetRadius(x, y);
    default: throw Exc_BadRadiusDefinitionOption();
    }
}

double Cpp_RadiusDefinition::RadiusAt(double x, double y) const {
    // Screens out the cases without a radius before RadiusForCenter, which would throw for
    // kUnused.
    if (option_ < kGivenRadius || option_ > kTangentLine) return 0.0;
    if (option_ == kTangentLine && tangent_.GetOption() == Cpp_TangentLine::kUndefined) return 0.0;
    return RadiusForCenter(x, y);
}

bool Cpp_RadiusDefinition::AssignFromToolBar(double first, double second, int pointIndex) {
    // The option itself is not changed here; it decides how the two values are read.
    switch (option_) {
    case kGivenRadius: radius_ = first; return true;
    case kFixedPoint: point_ = {first, second}; return true;
    case kTangentLine:
        if (tangent_.GetOption() == Cpp_TangentLine::kHorizontal)
            return tangent_.SetElevation(first);
        // pointIndex counts from 0 and is tested before it is used to index the points.
        if (tangent_.GetOption() != Cpp_TangentLine::kIrregular || pointIndex < 0 ||
            pointIndex >= tangent_.NumberOfPoints())
            return false;
        tangent_.Points()[static_cast<std::size_t>(pointIndex)] = {first, second};
        return true;
    default: return false;
    }
}

bool Cpp_RadiusDefinition::GetBounds(double x, double y, double& xMin, double& xMax, double& yMin,
                                     double& yMax) const {
    switch (option_) {
    case kGivenRadius:
        xMin = xMax = x;
        // The bounds are the single lowest point of the circle: centre y 10 and radius 4 give 6
        // for both yMin and yMax.
        yMin = yMax = y - radius_;
        return true;
    case kFixedPoint:
        xMin = xMax = point_.x;
        yMin = yMax = point_.y;
        return true;
    case kTangentLine:
        if (tangent_.GetOption() == Cpp_TangentLine::kHorizontal) {
            // A circle touches a horizontal line straight below or above its centre, hence the
            // centre's x.
            xMin = xMax = x;
            yMin = yMax = tangent_.GetElevation();
            return true;
        }
        if (tangent_.GetOption() == Cpp_TangentLine::kIrregular)
            return tangent_.GetExtents(xMin, xMax, yMin, yMax);
        // An undefined line sets none of the four outputs, so the caller must test the result
        // first.
        return false;
    default: return false;
    }
}

void Cpp_RadiusDefinition::Transform(double a, double b, double c, double d) {
    // A given radius is not changed here: a and c may differ, and then no single factor fits a
    // length. ScaleLength does it for equal factors.
    if (option_ == kFixedPoint) point_ = {a * point_.x + b, c * point_.y + d};
    if (option_ == kTangentLine) tangent_.Transform(a, b, c, d);
}

bool Cpp_RadiusDefinition::WriteKLIVEN4InputDataFile(std::ostream& out) const {
    using analysis_text::ExactField;
    switch (option_) {
    case kGivenRadius:
        out << "          Radius\n"
            << "               " << ExactField(radius_, 10, 2) << "\n";
        return true;
    case kFixedPoint:
        out << "          Point\n"
            << "               " << ExactField(point_.x, 20, 10) << " "
            << ExactField(point_.y, 20, 10) << "\n";
        return true;
    case kTangentLine: return tangent_.WriteKLIVEN4InputDataFile(out);
    // An unused definition writes nothing and still counts as success.
    default: return true;
    }
}

bool Cpp_RadiusDefinition::operator==(const Cpp_RadiusDefinition& other) const {
    // Only the data of the shared option are compared below, so leftovers of another option do not
    // make two definitions differ.
    if (option_ != other.option_) return false;
    switch (option_) {
    case kGivenRadius: return radius_ == other.radius_;
    case kFixedPoint: return point_.x == other.point_.x && point_.y == other.point_.y;
    case kTangentLine: return tangent_ == other.tangent_;
    default: return true;
    }
}

Cpp_RadiusDefinitionList::Cpp_RadiusDefinitionList(const Cpp_RadiusDefinitionList& other) {
    *this = other;
}

Cpp_RadiusDefinitionList&
Cpp_RadiusDefinitionList::operator=(const Cpp_RadiusDefinitionList& other) {
    // Without this test, assigning a list to itself would clear the definitions it is about to
    // copy.
    if (this == &other) return *this;
    items_.clear();
    // Each definition is cloned, so the two lists never share one and can be edited apart.
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<Cpp_RadiusDefinition>(*item));
    CopyControl(other);
    return *this;
}

Cpp_RadiusDefinition* Cpp_RadiusDefinitionList::AddGivenRadius(double r) {
    items_.push_back(std::make_unique<Cpp_RadiusDefinition>(r));
    return items_.back().get();
}

Cpp_RadiusDefinition* Cpp_RadiusDefinitionList::AddFixedPoint(double x, double y) {
    items_.push_back(std::make_unique<Cpp_RadiusDefinition>(x, y));
    return items_.back().get();
}

Cpp_RadiusDefinition* Cpp_RadiusDefinitionList::AddTangentLine() {
    items_.push_back(std::make_unique<Cpp_RadiusDefinition>(
        Cpp_RadiusDefinition::WithOption(Cpp_RadiusDefinition::kTangentLine)));
    return items_.back().get();
}

Cpp_RadiusDefinition* Cpp_RadiusDefinitionList::GetNth(int n) {
    // n counts from 1 while the vector counts from 0, hence n - 1 below.
    if (n < 1 || n > GetCount()) return nullptr;
    return items_[n - 1].get();
}

const Cpp_RadiusDefinition* Cpp_RadiusDefinitionList::GetNth(int n) const {
    if (n < 1 || n > GetCount()) return nullptr;
    return items_[n - 1].get();
}

bool Cpp_RadiusDefinitionList::RemoveNth(int n) {
    if (n < 1 || n > GetCount()) return false;
    items_.erase(items_.begin() + (n - 1));
    return true;
}

bool Cpp_RadiusDefinitionList::RemoveOrEditTangentPoint(const Cpp_RadiusDefinition* definition,
                                                        int segmentStart) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The match is by address, so another definition with equal values is not taken for it.
        if (items_[i].get() != definition) continue;
        auto& points = items_[i]->GetTangentLine()->Points();
        // Taking two points from three or fewer would leave at most one, which is no line, so the
        // whole definition goes. segmentStart is not looked at in this case.
        if (points.size() <= 3) return RemoveNth(static_cast<int>(i) + 1);
        // Both ends of the segment must exist: with 5 points the last valid start is 3.
        if (segmentStart < 0 || static_cast<std::size_t>(segmentStart) + 1 >= points.size())
            return false;
        // The end of the range is exclusive: a start of 1 erases points 1 and 2.
        points.erase(points.begin() + segmentStart, points.begin() + segmentStart + 2);
        return true;
    }
    return false;
}

bool Cpp_RadiusDefinitionList::SetFromTable(const Cpp_RadiusDefinition* array, int count) {
    // Definitions already in the list are kept; a caller that wants to replace them calls
    // DeleteAll first.
    for (int i = 0; i < count; ++i) {
        const int option = array[i].GetOption();
        if (option == Cpp_RadiusDefinition::kUnused) continue;
        items_.push_back(std::make_unique<Cpp_RadiusDefinition>(array[i]));
    }
    return true;
}

bool Cpp_RadiusDefinitionList::FindSingleTangentLineDefinitions(
    std::vector<Cpp_RadiusDefinition>& array, int& count) const {
    array.clear();
    // Definitions of every option are copied, not only tangent lines, and what the array held
    // before is dropped.
    for (const auto& item : items_) array.push_back(*item);
    count = static_cast<int>(array.size());
    return true;
}

bool Cpp_RadiusDefinitionList::GetBounds(double x, double y, double& xMin, double& xMax,
                                         double& yMin, double& yMax) const {
    Cpp_Extents extents;
    for (const auto& item : items_) {
        double a, b, c, d;
        // The four values are read only after GetBounds returns true, since it may leave them
        // unset.
        if (item->GetBounds(x, y, a, b, c, d)) extents.Add(a, b, c, d);
    }
    return extents.Get(xMin, xMax, yMin, yMax);
}

void Cpp_RadiusDefinitionList::Transform(double a, double b, double c, double d) {
    // Given radii and the minimum increment stay as they are; ScaleLengths handles those.
    for (auto& item : items_) item->Transform(a, b, c, d);
}

bool Cpp_RadiusDefinitionList::WriteKLIVEN4InputDataFile(std::ostream& out) const {
    using analysis_text::ExactField;
    using analysis_text::Integer;
    // The control line comes before the definitions and an empty line closes the block. The
    // sorting switch is not written here.
    out << "          " << Integer(subdivisions_, 10) << " " << ExactField(minimumIncrement_, 10, 2)
        << "\n";
    for (const auto& item : items_) item->WriteKLIVEN4InputDataFile(out);
    out << "\n";
    return true;
}

bool Cpp_RadiusDefinitionList::operator==(const Cpp_RadiusDefinitionList& other) const {
    // Comparing the sizes here lets the loop below index both lists with the same i.
    if (subdivisions_ != other.subdivisions_ || minimumIncrement_ != other.minimumIncrement_ ||
        sort_ != other.sort_ || items_.size() != other.items_.size())
        return false;
    // The objects are compared, not the pointers, and order matters: the same definitions in
    // another order are unequal.
    for (size_t i = 0; i < items_.size(); ++i)
        if (!(*items_[i] == *other.items_[i])) return false;
    return true;
}

bool Cpp_RadiusDefinitionList::Check() const {
    // The flag lets both tests run, so one call can report both messages. A newly built list has 0
    // for both values and fails until SetIncrementControl gives it others.
    bool ok = true;
    if (subdivisions_ < 1 || subdivisions_ > kMaximumSubdivisions) {
        Cpp_AnalysisDataErrors::Error7140(subdivisions_, kMaximumSubdivisions);
        ok = false;
    }
    if (minimumIncrement_ <= 0.0) {
        Cpp_AnalysisDataErrors::Error7130(minimumIncrement_);
        ok = false;
    }
    return ok;
}
