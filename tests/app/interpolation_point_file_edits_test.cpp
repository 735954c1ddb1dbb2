// Interpolation points that a point file holds: every kind a file brings, from every kind of
// point file, through every way a point is changed (the selected point's operations of the
// kinds table, the point tools, the tables, "Edit Values", rescaling). The first change asks
// whether the problem is to keep the points as its own: Yes and the change is saved, reopens
// and reaches the computation input; No and nothing changes, and the status line says why.

#include "core/command_ids.h"
#include "core/format_text.h"
#include "dialogs/dialog_registration.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/tool_table.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/interpolation_tool.h"
#include "frame_on_example.h"
#include "model/data_set.h"
#include "model/derived_data.h"
#include "model/writer.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/vertex.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The 3 x 3 points of every file: x and y 0, 10, 20; the values differ, the middle one's is
// held by the edits.
struct s_FilePoint {
    double x, y, value;
};
std::vector<s_FilePoint> FilePoints(int kind) {
    std::vector<s_FilePoint> points;
    const double unit = kind == 2 || kind == 5 ? 0.25 : 10.0;
    for (int i = 0; i < 9; ++i) points.push_back({10.0 * (i % 3), 10.0 * (i / 3), unit * (i + 3)});
    return points;
}

// The point files a computation input names on its interpolation block's first line: the word
// of the line, the name of the file, the text of the file for a kind (its points in the file's
// layout), and what the questions call such a file.
struct s_Source {
    const char* word;
    const char* name;
    const char* described;
    std::string (*text)(int kind);
};
const s_Source kSources[] = {
    {"FILE", "points.dat", "the generic point file",
     [](int kind) {
         std::string text = std::string(InterpolationKindText(kind).header) + "\n";
         for (const s_FilePoint& p : FilePoints(kind))
             text += FormatText("%g %g %g\n", p.x, p.y, p.value);
         return text + "\n";
     }},
    {"SEEP2D", "mesh.upp", "the GMS/SEEP2D file",
     [](int kind) {
         std::string text =
             "Pore pressures exported from the seepage mesh\n x y pressure material\n";
         for (const s_FilePoint& p : FilePoints(kind))
             text += FormatText("%g %g %g 0\n", p.x, p.y, p.value);
         return text + "\n";
     }},
    {"SEEPW", "seepw.txt", "the SEEP/W file",
     [](int kind) {
         std::string text = "SEEP/W node pressures\nNode,X,Y,Pressure\n";
         int node = 100;
         for (const s_FilePoint& p : FilePoints(kind))
             text += FormatText("%d,%g,%g,%g\n", ++node, p.x, p.y, p.value);
         return text + "\n";
     }},
};

const char* const kKindWords[] = {
    "", "pressure", "r-sub-u", "strength", "anisotropic strength", "c/p", "unit weight"};

using Image = std::vector<std::tuple<int, double, double, double>>;

class PointFileEdits : public testsupport::FrameOnExample {
protected:
    void SetUp() override { dialogs::RegisterDialogWindows(&frame); }

public:
    // For the steps of the edit paths.
    using testsupport::FrameOnExample::DataSet;
    using testsupport::FrameOnExample::frame;
    using testsupport::FrameOnExample::Ok;
    using testsupport::FrameOnExample::RunCommand;
    using testsupport::FrameOnExample::Type;

    Cpp_InterpolationData& Data() { return *DataSet().InterpolationData(1); }
    // The kind's points of stage 1 (material, x, y, value), in order.
    Image Points(int kind) {
        Image image;
        for (const auto& set : Data().DataSets())
            if (set->Kind() == kind)
                for (const Cpp_InterpolationPoint& p : set->Points())
                    image.emplace_back(set->Material(), p.X(), p.Y(), p.Value());
        std::sort(image.begin(), image.end());
        return image;
    }
    // The problem as the user has it: a computation input that names the file, saved as a
    // document, opened with Yes to reading the file. False when the file brings none of the
    // kind's points.
    bool OpenProblem(const s_Source& source, int kind) {
        testsupport::WriteFile(dir.Path() / source.name, source.text(kind));
        const fs::path input = dir.Path() / "named.input-kliven";
        testsupport::WriteFile(input, std::string("ENGlish units\nINTerpolation data follow -\n") +
                                          source.word + " " + source.name + "\nNO compute\n");
        if (!frame.FileOpen(input) || Data().CountPoints(kind) == 0) return false;
        EXPECT_TRUE(frame.FileSaveAs(dir.Path() / "problem.preinput-kliven"));
        EXPECT_TRUE(frame.FileOpen(dir.Path() / "problem.preinput-kliven"));
        frame.Doc().SetModifiedFlag(false);
        EXPECT_EQ(Data().CountPoints(kind), 9);
        return true;
    }
    // The point at (10, 10) picked as the select mode picks it, alone in the selection.
    Cpp_Selection* PickMiddlePoint() {
        frame.OnCommand(ID_SELECT_ITEMS);
        Cpp_SelectionList& picks = GetPickList();
        picks.Clear();
        picks.SelectItemAtPoint(frame.Tools().Mapping().Conversions(), &DataSet(), 10.0, 10.0, true,
                                true, false);
        Cpp_SelectionList& selection = GetCurrentSelection();
        selection.Clear();
        for (int n = 1; const Cpp_Selection* item = picks.GetNth(n); ++n)
            if (item->IsInterpolationItem() &&
                SelectionKindHas(item->GetType(), selection_flags::kPoint)) {
                selection.AddCopy(*item);
                return selection.GetNth(1);
            }
        return nullptr;
    }
    // Saved as a document and reopened, then written as the computation input and opened: the
    // kind's points each time.
    std::pair<Image, Image> SavedAndReopened(int kind) {
        EXPECT_TRUE(frame.FileSaveAs(dir.Path() / "edited.preinput-kliven"));
        fakes.messageBoxes.answers.clear();
        EXPECT_TRUE(frame.FileOpen(dir.Path() / "edited.preinput-kliven"));
        const Image reopened = Points(kind);
        EXPECT_TRUE(WriteInputFileTo(DataSet(), false, dir.Path() / "edited.input-kliven"));
        frame.Doc().SetModifiedFlag(false);
        EXPECT_TRUE(frame.FileOpen(dir.Path() / "edited.input-kliven"));
        const Image computed = Points(kind);
        frame.Doc().SetModifiedFlag(false);
        return {reopened, computed};
    }
};

// What the interpolation table shows: the ticked import group (by the widgets' names), its file
// and its read switch, and the points.
struct s_TableView {
    std::string group, name;
    bool read = false;
    Image points;
    bool operator==(const s_TableView&) const = default;
};
void PrintTo(const s_TableView& v, std::ostream* os) {
    *os << "{" << v.group << " " << v.name << (v.read ? " read" : "") << ", "
        << testing::PrintToString(v.points) << "}";
}

// One way of changing the middle point (or all points) of a kind: false when the kind has none.
struct s_EditPath {
    std::string name;
    std::function<bool(PointFileEdits&, int kind)> run;
};

TEST_F(PointFileEdits, EveryChangeOfPointsAFileHoldsIsSavedOrRefusedWithWords) {
    std::vector<s_EditPath> paths;
    // The select mode's operations of the picked point's kind: every operation of the kinds
    // table that changes data has its step here, so that a new one cannot go unwalked.
    using O = s_SelectionKindOps;
    const auto selected = [](auto has, std::function<void(PointFileEdits&, Cpp_Selection&)> step) {
        return [has, step](PointFileEdits& t, int) {
            Cpp_Selection* item = t.PickMiddlePoint();
            if (!item || !has(SelectionKindOps(item->GetType()))) return false;
            step(t, *item);
            return true;
        };
    };
    const s_tagTypePointXY away{12.5, 11.25};
    paths.push_back({"Delete All", selected([](const O& o) { return o.deleteAll != nullptr; },
                                            [](PointFileEdits&, Cpp_Selection& item) {
                                                SelectionKindOps(item.GetType()).deleteAll(item);
                                            })});
    paths.push_back({"Delete", selected([](const O& o) { return o.deletePoint != nullptr; },
                                        [](PointFileEdits&, Cpp_Selection& item) {
                                            SelectionKindOps(item.GetType()).deletePoint(item);
                                        })});
    paths.push_back(
        {"Delete at a place",
         selected([](const O& o) { return o.deletePointAt != nullptr; },
                  [](PointFileEdits&, Cpp_Selection& item) {
                      SelectionKindOps(item.GetType()).deletePointAt(item, {10.0, 10.0});
                  })});
    paths.push_back(
        {"drag", selected([](const O& o) { return o.moveToXY != nullptr; },
                          [away](PointFileEdits&, Cpp_Selection& item) {
                              SelectionKindOps(item.GetType()).moveToXY(item, away.x, away.y);
                          })});
    paths.push_back(
        {"snap", selected([](const O& o) { return o.snapToPickedItem != nullptr; },
                          [away](PointFileEdits&, Cpp_Selection& item) {
                              SelectionKindOps(item.GetType()).snapToPickedItem(item, away);
                          })});
    paths.push_back({"arrow key", selected([](const O& o) { return o.nudge != nullptr; },
                                           [away](PointFileEdits&, Cpp_Selection& item) {
                                               bool repaint = false;
                                               s_tagTypePointXY to = away;
                                               SelectionKindOps(item.GetType())
                                                   .nudge(item, TheToolBars(), 2.5, 1.25, repaint,
                                                          to);
                                           })});
    paths.push_back({"wheel", selected([](const O& o) { return o.wheelEdit != nullptr; },
                                       [](PointFileEdits& t, Cpp_Selection& item) {
                                           bool repaint = false;
                                           SelectionKindOps(item.GetType())
                                               .wheelEdit(item, t.frame.Tools(), 120, false,
                                                          repaint);
                                       })});
    for (const bool move : {false, true})
        paths.push_back(
            {move ? "bar's X + Enter" : "bar's value + Enter",
             selected([](const O& o) { return o.applyToolBarValues != nullptr; },
                      [move](PointFileEdits& t, Cpp_Selection& item) {
                          item.UpdateToolBars(TheToolBars());
                          int number = 0, material = 0;
                          double x = 0, y = 0, value = 0;
                          ASSERT_TRUE(TheToolBars().interpolation.GetPointData(number, x, y,
                                                                               material, value));
                          TheToolBars().interpolation.SetPointData(
                              number, move ? x + 2.5 : x, y, material, move ? value : value + 0.5);
                          bool clear = false, repaint = false, modified = false;
                          SelectionKindOps(item.GetType())
                              .applyToolBarValues(item, t.frame.Tools(), clear, repaint, modified);
                      })});
    paths.push_back({"Edit Values", selected([](const O& o) { return o.valueLabel != nullptr; },
                                             [](PointFileEdits& t, Cpp_Selection&) {
                                                 t.RunCommand(ID_EDIT_VALUES, [&t](QDialog* d) {
                                                     d->findChild<QLineEdit*>("value")->setText(
                                                         "0.5");
                                                     t.Ok(d);
                                                 });
                                             })});
    // The operations of the kinds table that change data and have no step above.
    const std::vector<std::pair<const char*, bool (*)(const O&)>> unwalked = {
        {"deleteEntireLine", [](const O& o) { return o.deleteEntireLine != nullptr; }},
        {"deleteSegment", [](const O& o) { return o.deleteSegment != nullptr; }},
        {"setPointXY", [](const O& o) { return o.setPointXY != nullptr; }},
        {"changeValue", [](const O& o) { return o.changeValue != nullptr; }},
        {"startAddPointAtEnd", [](const O& o) { return o.startAddPointAtEnd != nullptr; }},
        {"startInsertPoint", [](const O& o) { return o.startInsertPoint != nullptr; }},
        {"startLineDrag", [](const O& o) { return o.startLineDrag != nullptr; }},
        {"moveByDistance", [](const O& o) { return o.moveByDistance != nullptr; }},
        {"moveToLine", [](const O& o) { return o.moveToLine != nullptr; }},
        {"startSplitLine", [](const O& o) { return o.startSplitLine != nullptr; }},
    };
    for (const s_SelectionKindRow& row : SelectionKindRows()) {
        if (row.family != e_SelectionFamily::Interpolation) continue;
        for (const auto& [name, has] : unwalked) {
            EXPECT_FALSE(has(SelectionKindOps(row.kind)))
                << "kind " << row.kind << " has " << name << ", which this test does not walk";
        }
    }
    // The point tools, by their buttons: a click adds a point; Shift's command opens the table
    // of the tool's kind, where a value is typed.
    const auto buttons = FindTool<InterpolationTool>(AllTools()).Buttons();
    const auto toolOfKind = [buttons](PointFileEdits& t, int kind) -> const s_ToolButton* {
        for (const s_ToolButton& b : buttons) {
            t.frame.OnCommand(b.command);
            if (t.frame.Tools().Tool<InterpolationTool>().Kind() == kind) return &b;
        }
        return nullptr;
    };
    paths.push_back({"tool click", [toolOfKind](PointFileEdits& t, int kind) {
                         if (!toolOfKind(t, kind)) return false;
                         InterpolationTool& tool = t.frame.Tools().Tool<InterpolationTool>();
                         TheToolBars().interpolation.SetValue(1800.5);
                         tool.AddPointFromTool(t.frame.Tools(), 5.0, 5.0, false);
                         return true;
                     }});
    paths.push_back({"table", [toolOfKind](PointFileEdits& t, int kind) {
                         const s_ToolButton* button = toolOfKind(t, kind);
                         if (!button) return false;
                         t.RunCommand(button->shift, [&t](QDialog* d) {
                             t.Type(d, 5, 3, "0.5");
                             t.Ok(d);
                         });
                         return true;
                     }});
    paths.push_back({"Rescale coordinates", [](PointFileEdits& t, int) {
                         RescaleCoordinates(t.DataSet(), 2.0, 0.0, 2.0, 0.0);
                         return true;
                     }});

    // The computation input writes the values with their decimals.
    const auto near = [](const Image& a, const Image& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
            return std::get<0>(p) == std::get<0>(q) &&
                   std::abs(std::get<1>(p) - std::get<1>(q)) < 1e-9 &&
                   std::abs(std::get<2>(p) - std::get<2>(q)) < 1e-9 &&
                   std::abs(std::get<3>(p) - std::get<3>(q)) < 1e-9;
        });
    };
    std::vector<std::string> walked;
    for (int kind = 1; kind <= 6; ++kind)
        for (const s_Source& source : kSources) {
            if (!OpenProblem(source, kind)) continue;
            const bool held = !Data().FilesHoldingPoints(kind).empty();
            for (const s_EditPath& path : paths)
                for (const bool yes : {true, false}) {
                    SCOPED_TRACE(
                        FormatText("kind %d, %s, %s, ", kind, source.word, path.name.c_str()) +
                        (yes ? "Yes" : "No"));
                    ASSERT_TRUE(OpenProblem(source, kind));
                    const Image before = Points(kind);
                    fakes.messageBoxes.requests.clear();
                    fakes.messageBoxes.answers = {yes ? platform::BoxResult::Yes
                                                      : platform::BoxResult::No};
                    fakes.statusLine.text.clear();
                    if (!path.run(*this, kind)) break;
                    if (yes) walked.push_back(FormatText("%d %s ", kind, source.word) + path.name);
                    const Image shown = Points(kind);
                    EXPECT_EQ(fakes.messageBoxes.requests.empty(), !held);
                    if (held && !fakes.messageBoxes.requests.empty()) {
                        EXPECT_EQ(fakes.messageBoxes.requests[0].caption,
                                  "Keep interpolation points?");
                        EXPECT_EQ(fakes.messageBoxes.requests[0].text,
                                  FormatText("The %s interpolation points of stage 1 are taken "
                                             "from %s %s: the problem saves the file's name, not "
                                             "the points, so a change to them would be lost.  Do "
                                             "you want the problem to keep the points it holds "
                                             "as its own from now on, and no longer take any from "
                                             "%s?  No leaves the points as they are.",
                                             kKindWords[kind], source.described, source.name,
                                             source.name));
                    }
                    if (held && !yes) {
                        EXPECT_EQ(shown, before);
                        EXPECT_EQ(fakes.statusLine.text,
                                  FormatText("The %s interpolation points of stage 1 were not "
                                             "changed: they stay with %s.",
                                             kKindWords[kind], source.name));
                    } else {
                        // The change made, and no more: the points it leaves.
                        const std::map<std::string, std::size_t> left = {{"Delete All", 0},
                                                                         {"Delete", 8},
                                                                         {"Delete at a place", 8},
                                                                         {"tool click", 10}};
                        EXPECT_NE(shown, before);
                        EXPECT_EQ(shown.size(),
                                  left.contains(path.name) ? left.at(path.name) : before.size());
                    }
                    const auto [reopened, computed] = SavedAndReopened(kind);
                    EXPECT_EQ(reopened, shown);
                    EXPECT_TRUE(near(computed, shown)) << testing::PrintToString(computed);
                }
        }
    // Pressures from each of the three files, and r-sub-u values, strengths, c/p ratios and unit
    // weights from a generic file (no file brings anisotropic strengths), each through every
    // path its points have: c/p ratios have no wheel step, tool or table, unit weights only the
    // rescaling.
    std::map<std::string, int> counts;
    for (const std::string& w : walked) ++counts[w.substr(0, w.find(' ', 2))];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"1 FILE", 13},
                                                  {"1 SEEP2D", 13},
                                                  {"1 SEEPW", 13},
                                                  {"2 FILE", 13},
                                                  {"3 FILE", 13},
                                                  {"5 FILE", 10},
                                                  {"6 FILE", 1}}));
}

// Regression: "Import from designated file" unchecked in the point tool's Options left the points
// read from the file marked as the file's, so the save wrote none of them and the reopened
// problem had no points of the kind. They are the problem's own from then on.
TEST_F(PointFileEdits, UncheckingTheImportInTheToolOptionsKeepsThePointsShown) {
    int cases = 0;
    for (const s_ToolButton& button : FindTool<InterpolationTool>(AllTools()).Buttons())
        for (const s_Source& source : kSources) {
            frame.OnCommand(button.command);
            const int kind = frame.Tools().Tool<InterpolationTool>().Kind();
            SCOPED_TRACE(FormatText("kind %d, %s", kind, source.word));
            if (!OpenProblem(source, kind)) continue;
            ++cases;
            frame.OnCommand(button.command);
            const Image shown = Points(kind);
            testsupport::WhenModal([](QWidget* modal) {
                auto* import = modal->findChild<QCheckBox*>("c2018");
                ASSERT_NE(import, nullptr);
                ASSERT_TRUE(import->isChecked());
                import->click();
                testsupport::PressButton(modal, QDialogButtonBox::Ok);
            });
            ASSERT_TRUE(frame.Tools().Tool<InterpolationTool>().ShowToolOptionsDialog(DataSet()));
            EXPECT_TRUE(Data().FilesHoldingPoints(kind).empty());
            EXPECT_EQ(Points(kind), shown);
            const auto [reopened, computed] = SavedAndReopened(kind);
            EXPECT_EQ(reopened, shown);
            EXPECT_EQ(computed, shown);
        }
    // Pressures from the three files, r-sub-u values and strengths from a generic file.
    EXPECT_EQ(cases, 5);
}

// The table's import choices with and without a typed value. The problem takes every kind of
// both stages from a point file read into the program, but for the strengths of stage 2, which
// are its own; in the table of each kind (the point
// tools' tables, on stage 1 and 2) every import control the window shows is walked: the ticked
// file unticked, its "Read" switch turned, its name typed or browsed to another file, another
// group ticked with a file (read or not). A typed value asks whether to keep the points: Yes
// keeps the table's points as the problem's own, No leaves the kind as it was before the table
// opened. Saved and opened again, the table shows what it showed at OK (a file read in gives
// its own points, one not read none) or what it showed before; the title's mark is set exactly
// when what Save writes changed, and the other kinds stay as they were.
TEST_F(PointFileEdits, TheTablesImportChoicesAreSavedAsShownAtOkOrLeftAsTheyWere) {
    // A file of one kind: five points told apart from the other files' by their values.
    enum Format { kGeneric, kSeep2d, kSeepW };
    struct s_WalkFile {
        Format format;
        int kind;
        int n;
    };
    const auto pointsOf = [](const s_WalkFile& f) {
        const double unit = f.kind == 2 ? 0.25 : 10.0;
        const double xy[5][2] = {{0, 0}, {20, 0}, {0, 20}, {20, 20}, {10, 5}};
        Image image;
        for (int i = 0; i < 5; ++i)
            image.emplace_back(0, xy[i][0], xy[i][1], unit * (i + 3 + 10 * f.n));
        std::sort(image.begin(), image.end());
        return image;
    };
    const auto textOf = [&pointsOf](const s_WalkFile& f) {
        std::string text = f.format == kGeneric  ? std::string(InterpolationKindText(f.kind).header)
                           : f.format == kSeep2d ? "Exported pressures\n x y p m"
                                                 : "Exported pressures\nNode,X,Y,P";
        text += "\n";
        int node = 0;
        for (const auto& [m, x, y, v] : pointsOf(f))
            text += f.format == kSeepW
                        ? FormatText("%d,%g,%g,%g\n", ++node, x, y, v)
                        : FormatText("%g %g %g%s\n", x, y, v, f.format == kSeep2d ? " 0" : "");
        return text + "\n";
    };
    std::map<std::string, s_WalkFile> files;
    // The files the problem names, by stage and kind.
    const std::map<std::pair<int, int>, std::string> named = {
        {{1, 1}, "sand_u.txt"}, {{1, 2}, "ru1.dat"}, {{1, 3}, "su1.dat"},
        {{2, 1}, "mesh2.upp"},  {{2, 2}, "ru2.dat"}, {{2, 3}, "su2.dat"}};
    int n = 0;
    for (const auto& [at, name] : named)
        files[name] = {name.ends_with(".upp") ? kSeep2d : kGeneric, at.second, ++n};
    // The file the walk names in a group of the window (by the widgets' names), for a kind and
    // stage.
    const auto otherFile = [&](const std::string& group, int kind, int stage) {
        const Format format = group == "Seep2d" ? kSeep2d : group == "SeepW" ? kSeepW : kGeneric;
        const char* const ends[] = {".dat", ".upp", ".txt"};
        const std::string name = FormatText("other%d%d", kind, stage) + ends[format];
        if (!files.contains(name))
            files[name] = {format, kind, 20 + 10 * format + 2 * kind + stage};
        return name;
    };
    for (const auto& [group, format] :
         {std::pair{"Generic", kGeneric}, {"Seep2d", kSeep2d}, {"SeepW", kSeepW}})
        for (int kind = 1; kind <= 3; ++kind)
            for (int stage = 1; stage <= 2; ++stage)
                if (format == kGeneric || kind == 1) otherFile(group, kind, stage);
    for (const auto& [name, f] : files) testsupport::WriteFile(dir.Path() / name, textOf(f));
    std::string records = "EXTernal file data follow -\n";
    for (int stage = 1; stage <= 2; ++stage) {
        const std::string& p = named.at({stage, 1});
        records += FormatText("%d = import pressures from %s file\n", p.ends_with(".upp") ? 2 : 1,
                              p.ends_with(".upp") ? "SEEP2D" : "generic") +
                   p + "\n1 = import pressures to preprocessor\n";
        for (const auto& [kind, what] :
             {std::pair{2, "r-sub-u values"}, std::pair{3, "strength values"}})
            records += std::string("1 = import ") + what + " from file\n" +
                       named.at({stage, kind}) + "\n1 = import " + what + " to preprocessor\n";
    }
    const fs::path problem = dir.Path() / "walk.preinput-kliven";
    testsupport::WriteFile(problem, records + "ENGlish units\nNO compute\n");
    // The strengths of stage 2 are the problem's own.
    ASSERT_TRUE(frame.FileOpen(problem));
    DataSet().InterpolationData(2)->KeepPointsAsOwn(3);
    ASSERT_TRUE(frame.FileSaveAs(problem));

    const auto viewOf = [](QDialog* d) {
        s_TableView view;
        for (QCheckBox* box : d->findChildren<QCheckBox*>()) {
            const QString id = box->objectName();
            if (!id.startsWith("import") || box->isHidden() || !box->isChecked()) continue;
            view.group = id.mid(6).toStdString();
            view.name = d->findChild<QLineEdit*>("name" + id.mid(6))->text().toStdString();
            view.read = d->findChild<QCheckBox*>("read" + id.mid(6))->isChecked();
        }
        const gridctrl::CGridCtrlKDX& grid = Grid(d);
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            if (grid.GetCellText(row, 1).empty()) continue;
            const auto number = [&](int col) { return std::stod(grid.GetCellText(row, col)); };
            view.points.emplace_back(static_cast<int>(number(4)), number(1), number(2), number(3));
        }
        std::sort(view.points.begin(), view.points.end());
        return view;
    };
    const auto open = [&](const fs::path& path) {
        frame.Doc().SetModifiedFlag(false);
        fakes.messageBoxes.answers.clear();  // Yes to reading the files in
        EXPECT_TRUE(frame.FileOpen(path));
    };
    const auto bytes = [&](const char* name) {
        EXPECT_TRUE(frame.FileSaveAs(dir.Path() / name));
        return testsupport::ReadFile(dir.Path() / name);
    };
    const auto otherKinds = [&](int stage, int kind) {
        std::map<std::pair<int, int>, Image> images;
        for (const auto& [at, name] : named)
            if (at != std::pair{stage, kind})
                for (const auto& set : DataSet().InterpolationData(at.first)->DataSets())
                    if (set->Kind() == at.second)
                        for (const Cpp_InterpolationPoint& p : set->Points())
                            images[at].emplace_back(set->Material(), p.X(), p.Y(), p.Value());
        return images;
    };
    const auto click = [](QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    };

    // One way through the import box: its name, and what it does to the window.
    struct s_Choice {
        std::string name;
        std::function<void(QDialog*)> apply;
    };
    int walked = 0;
    for (const s_ToolButton& button : FindTool<InterpolationTool>(AllTools()).Buttons()) {
        frame.OnCommand(button.command);
        const int kind = frame.Tools().Tool<InterpolationTool>().Kind();
        for (const auto& stageAndCommand : {std::pair{1, button.shift}, {2, button.control}}) {
            // Named apart: a lambda takes no structured binding.
            const int stage = stageAndCommand.first;
            const int command = stageAndCommand.second;
            // The choices, from the widgets of the window as it opens on the problem.
            open(problem);
            std::vector<s_Choice> choices = {{"as it is", [](QDialog*) {}}};
            RunCommand(command, [&](QDialog* d) {
                for (QCheckBox* box : d->findChildren<QCheckBox*>()) {
                    const QString id = box->objectName();
                    if (!id.startsWith("import") || box->isHidden()) continue;
                    const QString group = id.mid(6);
                    const std::string other = otherFile(group.toStdString(), kind, stage);
                    const auto retype = [group, other](QDialog* w) {
                        testsupport::Retype(w->findChild<QLineEdit*>("name" + group),
                                            QString::fromStdString(other));
                    };
                    if (box->isChecked()) {
                        choices.push_back({"untick " + id.toStdString(), [click, id](QDialog* w) {
                                               click(w->findChild<QCheckBox*>(id));
                                           }});
                        choices.push_back(
                            {"turn read" + group.toStdString(), [click, group](QDialog* w) {
                                 click(w->findChild<QCheckBox*>("read" + group));
                             }});
                        choices.push_back({"type " + other, retype});
                        choices.push_back(
                            {"browse to " + other, [this, group, other](QDialog* w) {
                                 fakes.fileDialogs.openAnswers = {dir.Path() / other};
                                 fakes.messageBoxes.answers = {platform::BoxResult::No};
                                 QTest::mouseClick(w->findChild<QPushButton*>("browse" + group),
                                                   Qt::LeftButton);
                             }});
                        continue;
                    }
                    for (const bool read : {false, true})
                        choices.push_back(
                            {"tick " + id.toStdString() + " with " + other + (read ? ", read" : ""),
                             [click, id, group, retype, read](QDialog* w) {
                                 click(w->findChild<QCheckBox*>(id));
                                 retype(w);
                                 if (read) click(w->findChild<QCheckBox*>("read" + group));
                             }});
                }
                Cancel(d);
            });
            for (const s_Choice& choice : choices)
                for (const bool typed : {false, true})
                    for (const bool yes : {true, false}) {
                        if (!typed && !yes) continue;  // no question to answer
                        SCOPED_TRACE(FormatText("kind %d, stage %d, %s, ", kind, stage,
                                                choice.name.c_str()) +
                                     (!typed ? "nothing typed"
                                      : yes  ? "a value typed, Yes"
                                             : "a value typed, No"));
                        open(problem);
                        const auto others = otherKinds(stage, kind);
                        const std::string before = bytes("before.preinput-kliven");
                        s_TableView shown, atOk;
                        fakes.messageBoxes.requests.clear();
                        fakes.statusLine.text.clear();
                        RunCommand(command, [&](QDialog* d) {
                            shown = viewOf(d);
                            choice.apply(d);
                            if (typed) Type(d, 1, 3, "0.75");
                            atOk = viewOf(d);
                            fakes.messageBoxes.answers = {yes ? platform::BoxResult::Yes
                                                              : platform::BoxResult::No};
                            Ok(d);
                        });
                        ++walked;
                        const bool asked =
                            std::any_of(fakes.messageBoxes.requests.begin(),
                                        fakes.messageBoxes.requests.end(), [](const auto& r) {
                                            return r.caption == "Keep interpolation points?";
                                        });
                        // Asked where a file holds the points, before the table or at its OK.
                        EXPECT_EQ(asked, typed && !(shown.name.empty() && atOk.name.empty()));
                        const bool marked = frame.isWindowModified();
                        const std::string after = bytes("after.preinput-kliven");
                        EXPECT_EQ(marked, after != before);
                        s_TableView expected = atOk;
                        if (asked && !yes) {
                            expected = shown;
                            EXPECT_EQ(after, before);
                            EXPECT_EQ(fakes.statusLine.text,
                                      FormatText("The %s interpolation points of stage %d were not "
                                                 "changed",
                                                 kKindWords[kind], stage) +
                                          (shown.name.empty()
                                               ? "."
                                               : ": they stay with " + shown.name + "."));
                        } else if (typed) {
                            expected = {"", "", false, atOk.points};
                        } else if (!atOk.name.empty()) {
                            expected.points = atOk.read ? pointsOf(files.at(atOk.name)) : Image();
                        }
                        open(dir.Path() / "after.preinput-kliven");
                        s_TableView reopened;
                        RunCommand(command, [&](QDialog* d) {
                            reopened = viewOf(d);
                            Cancel(d);
                        });
                        EXPECT_EQ(reopened, expected);
                        EXPECT_EQ(otherKinds(stage, kind), others);
                    }
        }
    }
    // On both stages: pressures 9 choices (the table as it is, 4 of the ticked group, 2 of each
    // other group), r-sub-u values 5, strengths 5 on stage 1 and 3 on stage 2 (where no group is
    // ticked); each with nothing typed, and with a value typed answered Yes and No.
    EXPECT_EQ(walked, 3 * (2 * 9 + 2 * 5 + 5 + 3));
}

// Regression: a generic point file that the pressures' record alone names brings the r-sub-u
// values it holds too. Unticking the file in the pressure table, or naming another one there,
// left those points marked as the file's with no record naming it: the save wrote none of them
// and the reopened problem had no r-sub-u values. They are the problem's own from then on.
TEST_F(PointFileEdits, OtherKindsAFileBroughtStayOnceThePressureTableNamesItNoMore) {
    std::string both = std::string(InterpolationKindText(1).header) + "\n";
    for (const s_FilePoint& p : FilePoints(1)) both += FormatText("%g %g %g\n", p.x, p.y, p.value);
    both += std::string("\n") + InterpolationKindText(2).header + "\n";
    for (const s_FilePoint& p : FilePoints(2)) both += FormatText("%g %g %g\n", p.x, p.y, p.value);
    testsupport::WriteFile(dir.Path() / "both.dat", both + "\n");
    testsupport::WriteFile(dir.Path() / "other.dat", "Pressure values\n0 0 5\n10 0 6\n0 10 7\n\n");
    const fs::path problem = dir.Path() / "both.preinput-kliven";
    testsupport::WriteFile(problem, "EXTernal file data follow -\n"
                                    "1 = import pressures from generic file\nboth.dat\n"
                                    "1 = import pressures to preprocessor\n"
                                    "0 = do NOT import r-sub-u values from file\n"
                                    "0 = do NOT import strength values from file\n"
                                    "0 = do NOT import pressures from file\n"
                                    "0 = do NOT import r-sub-u values from file\n"
                                    "0 = do NOT import strength values from file\n"
                                    "ENGlish units\nNO compute\n");
    const struct {
        const char* name;
        std::function<void(QDialog*)> choose;
    } cases[] = {
        {"unticked", [](QDialog* d) { d->findChild<QCheckBox*>("importGeneric")->click(); }},
        {"another file",
         [](QDialog* d) {
             testsupport::Retype(d->findChild<QLineEdit*>("nameGeneric"), "other.dat");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(problem));
        const Image rSubU = Points(2);
        ASSERT_EQ(rSubU.size(), 9u);
        RunCommand(ID_PRESSURE_VALUES_STAGE1, [&](QDialog* d) {
            c.choose(d);
            Ok(d);
        });
        EXPECT_EQ(SavedAndReopened(2).first, rSubU);
    }
}

}  // namespace
