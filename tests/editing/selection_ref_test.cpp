/*
 * Checks that a selection's reference to a model entity answers with the entity's address for each
 * class the entity really is, and with null for the others. The first two tests run tables of
 * cases on SelectionRef itself, first reading and then equality. The last one goes through
 * Cpp_Selection, whose setters store references that its queries read back by class. Entities are
 * compared by address throughout, so each test builds its own set and keeps it alive while
 * references point into it.
 */
#include "editing/selection/selection_ref.h"

#include <gtest/gtest.h>

#include "core/point_xy.h"
#include "editing/selection/selection.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"
#include "profile/profile_line.h"

namespace {

struct s_Entities {
    Cpp_ProfileLine profile;
    Cpp_PiezometricLine piezometric;
    Cpp_Line plainLine;
    Cpp_PointXY node{1, 2.0, 3.0};
    // The first two values are the position, which GetPointXY hands back as (4, 5) in the last
    // test.
    Cpp_DistributedLoadPoint loadPoint{4.0, 5.0, 10.0, 0.0};
    Cpp_LineLoad lineLoad;
    Cpp_VERTEX vertex{1, 6.0, 7.0, 0.0};
};

// What a reference answers for each class it is read as: the entity's address, or null.
struct s_Reads {
    const Cpp_Line* line = nullptr;
    const Cpp_ProfileLine* profile = nullptr;
    const Cpp_PiezometricLine* piezometric = nullptr;
    const Cpp_PointXY* node = nullptr;
    const Cpp_DistributedLoadPoint* loadPoint = nullptr;
    const Cpp_LineLoad* lineLoad = nullptr;
    const Cpp_VERTEX* vertex = nullptr;
    // No case sets this, so a read as a triangle must give null for every entity in the table.
    const Cpp_Triangle* triangle = nullptr;
};

TEST(SelectionRef, ReadsTheHeldEntityOnlyAsAClassItIs) {
    s_Entities e;
    // These two pointers carry only the base class at compile time, so a reference built from them
    // must still find the derived class of the entity.
    Cpp_Line* profileAsLine = &e.profile;
    Cpp_PointXY* loadAsNode = &e.loadPoint;
    struct Case {
        const char* name;
        SelectionRef ref;
        s_Reads want;
    };
    // Classes a row doesn't name stay null, so each row also states what the entity must not be
    // read as. The line load, for example, is expected as a node and as a line load, but not as a
    // distributed load point.
    const Case cases[] = {
        {"empty", {}, {}},
        {"typed null", static_cast<Cpp_ProfileLine*>(nullptr), {}},
        {"profile line", &e.profile, {.line = &e.profile, .profile = &e.profile}},
        {"profile line held as a line", profileAsLine, {.line = &e.profile, .profile = &e.profile}},
        {"plain line", &e.plainLine, {.line = &e.plainLine}},
        {"piezometric line",
         &e.piezometric,
         {.line = &e.piezometric, .piezometric = &e.piezometric}},
        {"point node", &e.node, {.node = &e.node}},
        {"load point", &e.loadPoint, {.node = &e.loadPoint, .loadPoint = &e.loadPoint}},
        {"load point held as a node",
         loadAsNode,
         {.node = &e.loadPoint, .loadPoint = &e.loadPoint}},
        {"line load", &e.lineLoad, {.node = &e.lineLoad, .lineLoad = &e.lineLoad}},
        {"vertex", &e.vertex, {.vertex = &e.vertex}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ref.Get<const Cpp_Line>(), c.want.line);
        EXPECT_EQ(c.ref.Get<Cpp_ProfileLine>(), c.want.profile);
        EXPECT_EQ(c.ref.Get<const Cpp_PiezometricLine>(), c.want.piezometric);
        EXPECT_EQ(c.ref.Get<Cpp_PointXY>(), c.want.node);
        EXPECT_EQ(c.ref.Get<const Cpp_DistributedLoadPoint>(), c.want.loadPoint);
        EXPECT_EQ(c.ref.Get<Cpp_LineLoad>(), c.want.lineLoad);
        EXPECT_EQ(c.ref.Get<const Cpp_VERTEX>(), c.want.vertex);
        EXPECT_EQ(c.ref.Get<Cpp_Triangle>(), c.want.triangle);
        // Three classes are enough here: rows with a profile or piezometric line also set line,
        // and rows with a load point or line load also set node. Both empty rows give false.
        const bool held = c.want.line || c.want.node || c.want.vertex;
        EXPECT_EQ(static_cast<bool>(c.ref), held);
    }
}

TEST(SelectionRef, EqualWhenTheyHoldTheSameEntityWhateverClassItIsHeldAs) {
    s_Entities e;
    Cpp_Line* profileAsLine = &e.profile;
    Cpp_PointXY* loadAsNode = &e.loadPoint;
    struct Case {
        const char* name;
        SelectionRef a, b;
        bool equal;
    };
    // Sharing a base class isn't enough to be equal: the node and the load point can both be read
    // as Cpp_PointXY, yet they are different objects.
    const Case cases[] = {
        {"both empty", {}, {}, true},
        {"empty and a typed null", {}, static_cast<Cpp_Line*>(nullptr), true},
        {"empty and an entity", {}, &e.profile, false},
        {"the same line", &e.profile, &e.profile, true},
        {"a line as itself and as its base", &e.profile, profileAsLine, true},
        {"a load point as itself and as a node", loadAsNode, &e.loadPoint, true},
        {"two lines", &e.profile, &e.plainLine, false},
        {"two point nodes", &e.node, &e.loadPoint, false},
        {"unrelated classes", &e.vertex, &e.node, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared in both orders, since the two sides may hold the entity as different classes.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    // A reference held as the base class is also compared directly with plain pointers, including
    // a const one and one of an unrelated class.
    const SelectionRef ref = profileAsLine;
    EXPECT_TRUE(ref == &e.profile);
    EXPECT_TRUE(ref == static_cast<const Cpp_Line*>(&e.profile));
    EXPECT_FALSE(ref == &e.plainLine);
    EXPECT_FALSE(ref == &e.node);
}

// A record reads its references by the classes its kind names; an entity of another class is
// absent for it, never read as the wrong class.
TEST(SelectionRef, AnItemReadsOnlyTheClassesItsKindNames) {
    s_Entities e;
    Cpp_Selection load;
    load.SetLoadPointItem(nullptr, 1, SEL_LOAD_POINT, &e.loadPoint);
    s_tagTypePointXY point{0.0, 0.0};
    ASSERT_TRUE(load.GetPointXY(point));
    EXPECT_EQ(point.x, 4.0);
    EXPECT_EQ(point.y, 5.0);

    Cpp_Selection wrong;
    wrong.SetLoadPointItem(nullptr, 1, SEL_LOAD_POINT, &e.lineLoad);
    // Values that no entity here has as its position, so the checks below show that a refused read
    // leaves the caller's point untouched.
    point = {7.0, 8.0};
    EXPECT_FALSE(wrong.GetPointXY(point));
    EXPECT_EQ(point.x, 7.0);
    EXPECT_EQ(point.y, 8.0);
    EXPECT_EQ(wrong.Ref1<Cpp_DistributedLoadPoint>(), nullptr);
    EXPECT_EQ(wrong.Ref1<Cpp_LineLoad>(), &e.lineLoad);

    // A line point held as its base classes reads back as the profile line it is.
    Cpp_Line* line = &e.profile;
    Cpp_Selection profilePoint;
    profilePoint.SetPointItem(nullptr, 0, SEL_PROFILE_POINT, line, &e.node);
    EXPECT_EQ(profilePoint.Ref1<Cpp_ProfileLine>(), &e.profile);
    // Both queries answer with a pointer rather than a yes or no: a profile point gives its line
    // for joining and null for interpolation.
    EXPECT_EQ(profilePoint.IsJoinableType(), &e.profile);
    EXPECT_EQ(profilePoint.IsInterpolationItem(), nullptr);
}

}  // namespace
