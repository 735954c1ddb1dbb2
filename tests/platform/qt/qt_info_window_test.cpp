// The information window written page after page: a page of the same lines changes only the
// texts that differ, in place; a page of other lines shows exactly those lines.

#include "platform/qt/qt_info_window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace platform::qt {
namespace {

// One line of a page: its parent (the number of an earlier line of the page, -1 for the root),
// label and text; lines >= 0 makes it a parent of that many lines made on demand, each
// "<tag> <row + 1>".
struct PageLine {
    PageLine(int p, std::string l, std::string t, int n = -1, std::string g = {})
        : parent(p), label(std::move(l)), text(std::move(t)), lines(n), tag(std::move(g)) {}
    int parent = -1;
    std::string label;
    std::string text;
    int lines = -1;
    std::string tag;
};

std::vector<InfoItem> WritePage(QtInfoWindow& info, const std::vector<PageLine>& page) {
    info.Clear();
    std::vector<InfoItem> items;
    for (const PageLine& line : page) {
        const InfoItem parent =
            line.parent < 0 ? kInfoRoot : items[static_cast<std::size_t>(line.parent)];
        if (line.lines < 0) {
            items.push_back(info.AddItem(parent, line.label, line.text));
        } else {
            const std::string tag = line.tag;
            items.push_back(
                info.AddLines(parent, line.label, line.text, line.lines, [tag](int row) {
                    return InfoRow{std::string(), tag + " " + std::to_string(row + 1)};
                }));
        }
    }
    return items;
}

// The whole tree, a line a row, indented by depth: "first column | second column".
std::string ShownTree(const QAbstractItemModel& model, const QModelIndex& parent = {},
                      int depth = 0) {
    std::string text;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        text += std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                index.data().toString().toStdString() + " | " +
                model.index(row, 1, parent).data().toString().toStdString() + "\n";
        text += ShownTree(model, index, depth + 1);
    }
    return text;
}

class InfoWindowPages : public ::testing::Test {
protected:
    InfoWindowPages() {
        info.Initialize("KLIVEN Preprocessor", DevicePoint{10, 10});
        info.Show(true);
        tree = info.Tree();
        model = tree->model();
        // Painted from now on (the view's paint reads the tree).
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tree->window()));
    }

    // A point's page: two groups of lines and a long list of lines made on demand (left
    // collapsed by expand-all).
    static std::vector<PageLine> PointPage(const std::string& x, const std::string& length) {
        return {{-1, "", "Selected pressure interpolation point"},
                {-1, "", "X: " + x + ", Y: 2.00"},
                {-1, "Used for material number: ", "2"},
                {-1, "", "Segment 1"},
                {3, "Length", length},
                {3, "Slope", "10.0"},
                {-1, "", "Segment 2"},
                {6, "Length", "1.00"},
                {-1, "", "Interpolation points", 2000, "Pt"}};
    }

    QtInfoWindow info;
    QTreeView* tree = nullptr;
    QAbstractItemModel* model = nullptr;
};

// The second page repeats the first but for one text: only that cell is announced (its own
// column), nothing is reset, inserted or removed, and what the user expanded or collapsed
// stays so.
TEST_F(InfoWindowPages, ASamePageChangesOnlyTheCellWhoseTextChanged) {
    struct Case {
        std::vector<PageLine> page;
        int row;  // the root row of the cell changed, or of the parent of its row 0
        bool child;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {PointPage("1.25", "3.25"), 1, false, 0, "X: 1.25, Y: 2.00"},
        {PointPage("1.25", "3.50"), 3, true, 1, "3.50"},
    };
    WritePage(info, PointPage("1.00", "3.25"));
    info.ExpandOrCollapseAll();
    const QModelIndex segment1 = model->index(3, 0, {}), segment2 = model->index(4, 0, {});
    ASSERT_EQ(segment2.data().toString(), "Segment 2");
    tree->collapse(segment2);
    QApplication::processEvents();
    for (const Case& c : cases) {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        info.Clear();  // the page's writer clears once more before its lines
        WritePage(info, c.page);
        QApplication::processEvents();
        ASSERT_EQ(changed.count(), 1) << c.text;
        const QModelIndex at = model->index(c.row, 0, {});
        const QModelIndex cell =
            c.child ? model->index(0, c.column, at) : model->index(c.row, c.column, {});
        EXPECT_EQ(changed[0][0].value<QModelIndex>(), cell);
        EXPECT_EQ(changed[0][1].value<QModelIndex>(), cell);
        EXPECT_EQ(cell.data().toString().toStdString(), c.text);
        EXPECT_EQ(reset.count() + inserted.count() + removed.count(), 0);
        EXPECT_TRUE(tree->isExpanded(segment1));
        EXPECT_FALSE(tree->isExpanded(segment2));
    }
    // Expand-all after a page expands it, as it does a page of new lines (it does not collapse
    // the page all expanded).
    tree->expand(segment2);
    WritePage(info, PointPage("1.25", "3.50"));
    info.ExpandOrCollapseAll();
    EXPECT_TRUE(tree->isExpanded(segment1));
    EXPECT_TRUE(tree->isExpanded(segment2));
}

// Lines made on demand of the same count get the new page's function: the list the user
// opened stays open, shows the new lines, and only its rows in view are announced.
TEST_F(InfoWindowPages, ASameListMadeOnDemandShowsTheNewLinesInView) {
    const auto page = [](const std::string& tag) {
        return std::vector<PageLine>{{-1, "", "Selected pressure interpolation point"},
                                     {-1, "", "Interpolation points", 5000, tag}};
    };
    WritePage(info, page("Old"));
    const QModelIndex list = model->index(1, 0, {});
    tree->expand(list);
    tree->viewport()->repaint();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    WritePage(info, page("New"));
    tree->viewport()->repaint();
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex first = changed[0][0].value<QModelIndex>();
    const QModelIndex last = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(first, model->index(0, 0, list));
    EXPECT_EQ(last.parent(), list);
    EXPECT_EQ(last.column(), 1);
    EXPECT_GT(last.row(), 5);    // the rows in view,
    EXPECT_LT(last.row(), 100);  // not the whole list
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(tree->isExpanded(list));
    EXPECT_EQ(model->index(4, 0, list).data().toString(), "New 5");
    EXPECT_EQ(model->index(4999, 0, list).data().toString(), "New 5000");
}

// A page of other lines than the page shown: the tree shows exactly its lines, whichever way
// it is read first (the model, the window's tree, the view's paint or the event loop).
TEST_F(InfoWindowPages, AnotherPageShowsExactlyItsLines) {
    const std::vector<PageLine> first = {{-1, "", "Selected point"}, {-1, "Material: ", "2"},
                                         {-1, "", "Segment 1"},      {2, "Length", "3.25"},
                                         {2, "Slope", "10.0"},       {-1, "", "Points", 2, "Old"}};
    struct Case {
        const char* name;
        std::vector<PageLine> page;
        const char* shown;
    };
    const Case cases[] = {
        {"fewer lines",
         {{-1, "", "Selected point"}, {-1, "Material: ", "3"}, {-1, "", "Segment 1"}},
         "Selected point | \nMaterial:  | 3\nSegment 1 | \n"},
        {"more lines",
         {{-1, "", "Selected point"},
          {-1, "Material: ", "2"},
          {-1, "", "Segment 1"},
          {2, "Length", "3.25"},
          {2, "Slope", "10.0"},
          {-1, "", "Points", 2, "New"},
          {2, "Angle", "45"},
          {-1, "", "Segment 2"}},
         "Selected point | \nMaterial:  | 2\nSegment 1 | \n  Length | 3.25\n  Slope | 10.0\n"
         "  Angle | 45\nPoints | \n  New 1 | \n  New 2 | \nSegment 2 | \n"},
        {"a different label",
         {{-1, "", "Selected point"},
          {-1, "Material: ", "2"},
          {-1, "", "Segment 1"},
          {2, "Width", "3.25"},
          {2, "Slope", "11.0"},
          {-1, "", "Points", 2, "New"}},
         "Selected point | \nMaterial:  | 2\nSegment 1 | \n  Width | 3.25\n  Slope | 11.0\n"
         "Points | \n  New 1 | \n  New 2 | \n"},
        {"a different parent",
         {{-1, "", "Selected point"},
          {-1, "Material: ", "2"},
          {-1, "", "Segment 1"},
          {2, "Length", "3.25"},
          {-1, "Slope", "10.0"}},
         "Selected point | \nMaterial:  | 2\nSegment 1 | \n  Length | 3.25\nSlope | 10.0\n"},
        {"another count made on demand",
         {{-1, "", "Selected point"},
          {-1, "Material: ", "2"},
          {-1, "", "Segment 1"},
          {2, "Length", "3.25"},
          {2, "Slope", "10.0"},
          {-1, "", "Points", 3, "New"}},
         "Selected point | \nMaterial:  | 2\nSegment 1 | \n  Length | 3.25\n  Slope | 10.0\n"
         "Points | \n  New 1 | \n  New 2 | \n  New 3 | \n"},
    };
    enum class Read { Model, Tree, Paint, EventLoop };
    for (const Read read : {Read::Model, Read::Tree, Read::Paint, Read::EventLoop}) {
        for (const Case& c : cases) {
            WritePage(info, first);
            info.ExpandOrCollapseAll();
            tree->viewport()->repaint();
            QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
            WritePage(info, c.page);
            if (read == Read::Tree) info.Tree();
            if (read == Read::Paint) tree->viewport()->repaint();
            if (read == Read::EventLoop) QApplication::processEvents();
            // Whatever read first removed the old lines before the whole tree is read below.
            if (read != Read::Model && std::string(c.name) == "fewer lines") {
                EXPECT_GT(removed.count(), 0) << c.name << " read " << static_cast<int>(read);
            }
            EXPECT_EQ(ShownTree(*model), c.shown) << c.name << " read " << static_cast<int>(read);
            tree->viewport()->repaint();
        }
    }
}

}  // namespace
}  // namespace platform::qt
