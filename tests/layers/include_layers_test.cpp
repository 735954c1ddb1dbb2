// Every #include in src/ follows the layering (lowest first):
//   platform <- core <- graphics <- registry <- subsystems (profile, porepressure, loads,
//   analysis) <- model (the data set and its whole-problem tables) <- editing
//   <- gui (platform/qt, resources and every ui/ folder) <- gridctrl <- dialogs <- app
//   <- main.cpp
// A file may include its own layer and the layers below it. Two subsystems may use each other
// only one way. Inside editing the rooms are ordered the same way (lowest first):
//   base <- bars <- selection <- input <- tools <- kinds
// base: modes, construction items and small shared helpers; bars: the dialog bars' logic;
// selection: the kind table's accessors, lists, picking and item edits; input: the view's input
// dispatch, navigation and the tool interface; tools: the tools, their steps and the tool table;
// kinds: the families of selected items, one file each, with their kinds' rows and operations
// (the roof). A folder the table below does not place is reported too, so a new folder gets its
// place in the order before it grows includes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "source_layers.h"
#include "support/test_support.h"

namespace {

using layers::e_Layer;
using layers::EditingRoomOf;
using layers::kEditingRooms;
using layers::LayerName;
using layers::LayerOf;

struct Include {
    std::string file;  // the including file, relative to src/
    int line;
    std::string target;  // as written between the quotes
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Describe(const Include& i) {
    return i.file + ":" + std::to_string(i.line) + ": #include \"" + i.target + "\"";
}

// Every include against the order, one line each with the reason.
std::vector<std::string> Violations(const std::vector<Include>& includes) {
    std::vector<std::string> out;
    std::set<std::string> unplaced;
    // Which subsystem folder uses which, with the first include that shows it.
    std::map<std::pair<std::string, std::string>, Include> subsystemUses;
    for (const Include& i : includes) {
        const std::string from = FolderOf(i.file), to = FolderOf(i.target);
        if (to.empty() || from == to) continue;
        const auto fromLayer = LayerOf(from), toLayer = LayerOf(to);
        if (!fromLayer) unplaced.insert(from);
        if (!toLayer) unplaced.insert(to);
        if (!fromLayer || !toLayer) continue;
        if (*fromLayer == e_Layer::Editing && *toLayer == e_Layer::Editing) {
            const auto fromRoom = EditingRoomOf(from), toRoom = EditingRoomOf(to);
            if (!fromRoom) unplaced.insert(from);
            if (!toRoom) unplaced.insert(to);
            if (fromRoom && toRoom && *toRoom > *fromRoom)
                out.push_back(Describe(i) + "  (editing/" + kEditingRooms[*fromRoom] +
                              " includes editing/" + kEditingRooms[*toRoom] + ", a higher room)");
            continue;
        }
        if (*toLayer > *fromLayer) {
            out.push_back(Describe(i) + "  (" + LayerName(*fromLayer) + " includes " +
                          LayerName(*toLayer) + ", a higher layer)");
        } else if (*fromLayer == e_Layer::Subsystem && *toLayer == e_Layer::Subsystem) {
            const std::string a = from.substr(0, from.find('/')), b = to.substr(0, to.find('/'));
            if (a != b) subsystemUses.emplace(std::make_pair(a, b), i);
        }
    }
    for (const auto& [uses, include] : subsystemUses) {
        if (uses.first > uses.second) continue;  // each pair once
        auto back = subsystemUses.find({uses.second, uses.first});
        if (back != subsystemUses.end())
            out.push_back(Describe(include) + "  and  " + Describe(back->second) + "  (" +
                          uses.first + " and " + uses.second + " include each other)");
    }
    for (const std::string& folder : unplaced)
        out.push_back("src/" + folder + " has no place in the layering of this test");
    return out;
}

std::vector<Include> ScanSources(const std::filesystem::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        std::smatch m;
        while (std::getline(in, text)) {
            ++number;
            if (std::regex_search(text, m, include)) out.push_back({file, number, m[1]});
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(IncludeLayers, SourceTreeFollowsTheLayers) {
    const auto src = (testsupport::ExamplesDir() / ".." / "src").lexically_normal();
    const std::vector<Include> includes = ScanSources(src);
    ASSERT_GT(includes.size(), 100u) << "no sources found below " << src;
    const std::vector<std::string> violations = Violations(includes);
    EXPECT_TRUE(violations.empty()) << "Includes against the layers:\n" << Joined(violations);
}

// The checker itself: each kind of fault is found, and what the order allows is not.
TEST(IncludeLayers, CheckerFindsEachKindOfFault) {
    struct Case {
        std::vector<Include> includes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{"core/a.cpp", 3, "graphics/graphics.h"}},
         {"core/a.cpp:3: #include \"graphics/graphics.h\"  (core includes graphics, a higher "
          "layer)"}},
        {{{"graphics/b.cpp", 7, "model/data_set.h"}},
         {"graphics/b.cpp:7: #include \"model/data_set.h\"  (graphics includes model, a higher "
          "layer)"}},
        {{{"loads/c.cpp", 2, "dialogs/x.h"}},
         {"loads/c.cpp:2: #include \"dialogs/x.h\"  (subsystem includes dialogs, a higher layer)"}},
        {{{"gridctrl/r.cpp", 8, "dialogs/x.h"}},
         {"gridctrl/r.cpp:8: #include \"dialogs/x.h\"  (gridctrl includes dialogs, a higher "
          "layer)"}},
        {{{"dialogs/s.cpp", 2, "app/main_frame.h"}},
         {"dialogs/s.cpp:2: #include \"app/main_frame.h\"  (dialogs includes app, a higher layer)"}},
        {{{"platform/qt/t.cpp", 5, "gridctrl/grid_ctrl.h"}},
         {"platform/qt/t.cpp:5: #include \"gridctrl/grid_ctrl.h\"  (gui includes gridctrl, a "
          "higher layer)"}},
        {{{"editing/d.cpp", 1, "platform/qt/qt_help.h"}},
         {"editing/d.cpp:1: #include \"platform/qt/qt_help.h\"  (editing includes gui, a higher "
          "layer)"}},
        {{{"registry/e.cpp", 4, "profile/crack.h"}},
         {"registry/e.cpp:4: #include \"profile/crack.h\"  (registry includes subsystem, a higher "
          "layer)"}},
        {{{"analysis/f.cpp", 5, "profile/crack.h"}, {"profile/g.cpp", 6, "analysis/h.h"}},
         {"analysis/f.cpp:5: #include \"profile/crack.h\"  and  profile/g.cpp:6: #include "
          "\"analysis/h.h\"  (analysis and profile include each other)"}},
        {{{"loads/q.cpp", 9, "model/data_set.h"}},
         {"loads/q.cpp:9: #include \"model/data_set.h\"  (subsystem includes model, a higher "
          "layer)"}},
        {{{"wizard/i.cpp", 1, "core/geometry.h"}},
         {"src/wizard has no place in the layering of this test"}},
        {{{"editing/selection/w.cpp", 3, "editing/tools/x.h"}},
         {"editing/selection/w.cpp:3: #include \"editing/tools/x.h\"  (editing/selection includes "
          "editing/tools, a higher room)"}},
        {{{"editing/tools/w.cpp", 3, "editing/kinds/families.h"}},
         {"editing/tools/w.cpp:3: #include \"editing/kinds/families.h\"  (editing/tools includes "
          "editing/kinds, a higher room)"}},
        {{{"editing/base/w.cpp", 3, "editing/input/x.h"}},
         {"editing/base/w.cpp:3: #include \"editing/input/x.h\"  (editing/base includes "
          "editing/input, a higher room)"}},
        {{{"editing/y.cpp", 1, "editing/base/z.h"}, {"editing/tools/y.cpp", 1, "editing/misc/z.h"}},
         {"src/editing has no place in the layering of this test",
          "src/editing/misc has no place in the layering of this test"}},
        // Allowed: downwards, within a folder, one-way between subsystems, gui and app upwards.
        {{{"app/j.cpp", 1, "platform/qt/qt_help.h"},
          {"graphics/ui/k.cpp", 1, "platform/qt/qt_help.h"},
          {"dialogs/u.cpp", 1, "gridctrl/grid_ctrl.h"},
          {"app/v.cpp", 1, "dialogs/x.h"},
          {"loads/l.cpp", 1, "profile/crack.h"},
          {"model/m.cpp", 1, "registry/block_readers.h"},
          {"core/n.cpp", 1, "core/o.h"},
          {"editing/tools/n.cpp", 1, "editing/selection/o.h"},
          {"editing/input/n.cpp", 1, "editing/input/o.h"},
          {"editing/bars/n.cpp", 1, "editing/base/o.h"},
          {"editing/kinds/n.cpp", 1, "editing/tools/o.h"},
          {"app/n.cpp", 1, "editing/tools/o.h"},
          {"p.cpp", 1, "gtest.h"},
          {"main.cpp", 1, "app/application.h"}},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Violations(c.includes), c.expected) << Describe(c.includes[0]);
}

}  // namespace
