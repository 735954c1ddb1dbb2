#pragma once
// What the information pages of the selected items share (selection_page.cpp and the families'
// files): the number formats of the preferences and the page the rows are written to.

#include "core/format_text.h"
#include "core/point_xy.h"
#include "graphics/drawing_attributes.h"

#include <string>

class Cpp_Kliven4DataSet;

namespace selection_page {

struct s_Formats {
    std::string angle, coordinate, unitWeight, safety, force, length, stress;
};

class Page {
public:
    Page(Cpp_NameValueList& list, const s_Formats& f) : list_(list), f_(f) {}
    void Title(const std::string& title) { list_.AddText("ITEM SELECTED:", title.c_str()); }
    void Text(const std::string& name, const std::string& value) {
        list_.AddText(name, value.c_str());
    }
    void Int(const std::string& name, long value) {
        list_.AddText(name, FormatText("%1d", static_cast<int>(value)).c_str());
    }
    void Value(const std::string& name, const std::string& format, double value) {
        list_.AddFormatted(name, format.c_str(), value);
    }
    void XY(const std::string& prefix, double x, double y, const std::string& format) {
        Value(prefix + "X:", format, x);
        Value(prefix + "Y:", format, y);
    }
    void Ends(const Cpp_PointXY& a, const Cpp_PointXY& b) {
        XY("First point - ", a.X(), a.Y(), f_.coordinate);
        XY("Second point - ", b.X(), b.Y(), f_.coordinate);
    }
    const s_Formats& F() const { return f_; }

private:
    Cpp_NameValueList& list_;
    const s_Formats& f_;
};

// Stage row of the loads and piezometric lines.
bool StageRowS1(const Cpp_Kliven4DataSet* ds);

}  // namespace selection_page
