// Deleting and moving one vertex of a triangulation: the hole or pocket is filled around it
// and only there, the result stays a valid clockwise triangulation, the sets that cannot be
// repaired locally are triangulated again, and a move that turns a triangle over asks first.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "porepressure/delaunay.h"
#include "porepressure/exact_predicates.h"
#include "porepressure/triangulation_repair.h"
#include "support/fake_services.h"

namespace {

class TriangulationRepairTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTriangulationGlobals(); }
    void TearDown() override {
        UnregisterVertexList(&vertices);
        ResetTriangulationGlobals();
    }
    void Triangulate(const std::vector<std::pair<double, double>>& points, double value = 1.0) {
        int n = 0;
        for (const auto& p : points) vertices.AddVertex(++n, p.first, p.second, value);
        RegisterVertexList(&vertices);
        ASSERT_TRUE(TriangulatePoints(1, triangles, vertices, true));
    }
    Cpp_VERTEX* VertexAt(double x, double y) {
        for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next())
            if (v->X() == x && v->Y() == y) return v;
        return nullptr;
    }
    int VertexCount() {
        int n = 0;
        for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) ++n;
        return n;
    }
    // Every triangle clockwise, every neighbour a triangle of the list that names it back
    // across the same edge, every vertex of the list without a hole link.
    void ExpectValid() {
        std::set<const Cpp_Triangle*> listed;
        for (Cpp_Triangle* t = triangles.First(); t; t = t->Next()) listed.insert(t);
        for (Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
            EXPECT_GT(t->ClockwiseArea(), 0.0);
            for (int i = 1; i <= 3; ++i) {
                const Cpp_Triangle* n = t->GetNeighbour(i);
                if (!n) continue;
                ASSERT_TRUE(listed.count(n)) << "a link to a triangle that is gone";
                const int j = t->IndexOfNeighbour(n);
                EXPECT_EQ(n->Vertex(static_cast<short>(j)), t->Vertex(Cpp_Triangle::NextIndex(i)));
            }
        }
        for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next())
            EXPECT_EQ(v->TriangleLink(), nullptr);
    }

    testsupport::FakeServices fakes;
    testsupport::FakeMessageBoxes& boxes = fakes.messageBoxes;
    Cpp_VertexList vertices;
    Cpp_TriangleList triangles;
};

std::vector<std::pair<double, double>> Hexagon() {
    std::vector<std::pair<double, double>> points{{0, 0}};
    for (int k = 0; k < 6; ++k)
        points.emplace_back(std::cos(k * M_PI / 3.0), std::sin(k * M_PI / 3.0));
    return points;
}

TEST_F(TriangulationRepairTest, DeletingTheCentreOfAHexagonLeavesFourTrianglesOverTheRing) {
    Triangulate(Hexagon());
    ASSERT_EQ(triangles.CountTriangles(), 6);
    Cpp_VERTEX* centre = VertexAt(0, 0);
    EXPECT_TRUE(DeleteVertexAndRetriangulate(vertices, triangles, centre));
    EXPECT_EQ(centre, nullptr);
    EXPECT_EQ(VertexCount(), 6);
    EXPECT_EQ(triangles.CountTriangles(), 4);
    ExpectValid();
    EXPECT_TRUE(boxes.requests.empty());
}

// The cases of a boundary vertex and of a vertex without triangles, by what is left.
TEST_F(TriangulationRepairTest, BoundaryVerticesLeaveEveryOtherVertexInATriangle) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        std::pair<double, double> deleted;
        int trianglesLeft;
    };
    const std::vector<Case> cases = {
        {"corner of a square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {1, 1}, 1},
        // Both triangles of the middle point have their far edge on the boundary: without a
        // new triangulation the three points left would have none.
        {"middle of a line under a point", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {1, 0}, 1},
        {"one of two points", {{0, 0}, {1, 0}}, {1, 0}, 0},
        {"corner of a grid",
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         {2, 2},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnregisterVertexList(&vertices);
        vertices.DeleteAllVertices();
        triangles.DeleteAll();
        Triangulate(c.points);
        Cpp_VERTEX* v = VertexAt(c.deleted.first, c.deleted.second);
        ASSERT_NE(v, nullptr);
        DeleteVertexAndRetriangulate(vertices, triangles, v);
        EXPECT_EQ(VertexCount(), static_cast<int>(c.points.size()) - 1);
        EXPECT_EQ(triangles.CountTriangles(), c.trianglesLeft);
        ExpectValid();
        if (c.trianglesLeft > 0) {
            for (Cpp_VERTEX* w = vertices.First(); w; w = w->Next()) {
                EXPECT_FALSE(CollectTrianglesAroundVertex(triangles, w).empty());
            }
        }
    }
}

// A hole whose rim lies on one line has no ear: the deletion still ends, and the set is
// triangulated again (here it cannot be: all points on a line).
TEST_F(TriangulationRepairTest, AHoleWithoutAnEarEndsWithTheSetTriangulatedAgain) {
    Cpp_VERTEX* p = vertices.AddVertex(1, 1.5, 1, 1);
    Cpp_VERTEX* a = vertices.AddVertex(2, 0, 0, 1);
    Cpp_VERTEX* b = vertices.AddVertex(3, 1, 0, 1);
    Cpp_VERTEX* c = vertices.AddVertex(4, 2, 0, 1);
    Cpp_VERTEX* d = vertices.AddVertex(5, 3, 0, 1);
    RegisterVertexList(&vertices);
    // A closed fan around p over the rim a, b, c, d (drawn by hand: no real triangulation has
    // it).
    Cpp_Triangle* t1 = triangles.AddTriangle(p, a, b);
    Cpp_Triangle* t2 = triangles.AddTriangle(p, b, c);
    Cpp_Triangle* t3 = triangles.AddTriangle(p, c, d);
    Cpp_Triangle* t4 = triangles.AddTriangle(p, d, a);
    t1->SetNeighbours(t4, nullptr, t2);
    t2->SetNeighbours(t1, nullptr, t3);
    t3->SetNeighbours(t2, nullptr, t4);
    t4->SetNeighbours(t3, nullptr, t1);
    DeleteVertexAndRetriangulate(vertices, triangles, p);
    EXPECT_EQ(VertexCount(), 4);
    EXPECT_EQ(triangles.CountTriangles(), 0);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "All vertices are colinear - cannot triangulate");
}

TEST_F(TriangulationRepairTest, AMoveThatTurnsATriangleOverAsksFirst) {
    Triangulate(Hexagon());
    Cpp_VERTEX* centre = VertexAt(0, 0);
    int asked = 0;
    bool answer = false;
    const auto ask = [&] {
        ++asked;
        return answer;
    };
    // A little inside its ring: no question, the triangles stay.
    EXPECT_TRUE(CheckForInvertedTriangles(0.1, 0.05, triangles, vertices, centre, ask));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(std::pair(centre->X(), centre->Y()), std::pair(0.1, 0.05));
    EXPECT_EQ(triangles.CountTriangles(), 6);
    ExpectValid();
    // Across the far side of its triangles: asked; No keeps it.
    EXPECT_TRUE(CheckForInvertedTriangles(2, 0.1, triangles, vertices, centre, ask));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(std::pair(centre->X(), centre->Y()), std::pair(0.1, 0.05));
    // Yes onto another vertex of the same value: the two merge in a new triangulation.
    answer = true;
    EXPECT_TRUE(CheckForInvertedTriangles(1, 0, triangles, vertices, centre, ask));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(VertexCount(), 6);
    EXPECT_EQ(triangles.CountTriangles(), 4);
    ExpectValid();
}

// Many deletions in a row from a random set keep a valid triangulation that covers the same
// hull as a fresh triangulation of the points left.
TEST_F(TriangulationRepairTest, RepeatedDeletionsMatchAFreshTriangulation) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(0.0, 100.0);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 300; ++i) points.emplace_back(d(gen), d(gen));
    Triangulate(points);
    for (int k = 0; k < 150; ++k) {
        Cpp_VERTEX* v = vertices.First();
        for (int s = 0; s < k % 7 && v->Next(); ++s) v = v->Next();
        DeleteVertexAndRetriangulate(vertices, triangles, v);
    }
    ExpectValid();
    Cpp_VertexList fresh;
    Cpp_TriangleList freshTriangles;
    int n = 0;
    for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next())
        fresh.AddVertex(++n, v->X(), v->Y(), 1);
    ASSERT_TRUE(TriangulatePoints(1, freshTriangles, fresh, true));
    EXPECT_EQ(triangles.CountTriangles(), freshTriangles.CountTriangles());
}

// The corners of each triangle by the positions of their vertices in the list, turned to start
// at the lowest.
using CornerPositions = std::array<int, 3>;
std::map<CornerPositions, const Cpp_Triangle*> TriplesOf(const Cpp_TriangleList& list,
                                                         const Cpp_VertexList& of) {
    std::map<const Cpp_VERTEX*, int> position;
    int k = 0;
    for (const Cpp_VERTEX* v = of.First(); v; v = v->Next()) position[v] = k++;
    std::map<CornerPositions, const Cpp_Triangle*> out;
    for (const Cpp_Triangle* t = list.First(); t; t = t->Next()) {
        CornerPositions c{position.at(t->Vertex(1)), position.at(t->Vertex(2)),
                          position.at(t->Vertex(3))};
        while (c[0] > c[1] || c[0] > c[2]) c = {c[1], c[2], c[0]};
        out[c] = t;
    }
    return out;
}

// A triangle whose circle passes exactly through the far corner of a neighbour: either
// diagonal of the two is Delaunay.
bool CoCircularWithANeighbour(const Cpp_Triangle* t) {
    for (int i = 1; i <= 3; ++i) {
        const Cpp_Triangle* n = t->GetNeighbour(i);
        if (!n) continue;
        const Cpp_VERTEX* far =
            n->Vertex(static_cast<short>(Cpp_Triangle::PreviousIndex(t->IndexOfNeighbour(n))));
        if (exact::InCircle(t->Vertex(1)->X(), t->Vertex(1)->Y(), t->Vertex(2)->X(),
                            t->Vertex(2)->Y(), t->Vertex(3)->X(), t->Vertex(3)->Y(), far->X(),
                            far->Y()) == 0)
            return true;
    }
    return false;
}

// Moves that turn triangles over, answered Yes, on a random set and on a jittered grid (inner
// and hull vertices, to places inside and outside the hull, near and far): after each the
// triangles are those a new triangulation of the same points makes (but for co-circular ties),
// clockwise and linked both ways, every vertex stays where it was in the list, and the moves
// the repair does not take (onto another vertex) still give the new triangulation.
TEST_F(TriangulationRepairTest, MovesAcrossTrianglesGiveTheTrianglesOfANewTriangulation) {
    struct Case {
        const char* name;
        bool grid;
    };
    for (const Case& c : {Case{"random", false}, Case{"jittered grid", true}}) {
        SCOPED_TRACE(c.name);
        UnregisterVertexList(&vertices);
        vertices.DeleteAllVertices();
        triangles.DeleteAll();
        std::mt19937 gen(c.grid ? 11 : 5);
        std::uniform_real_distribution<double> d(0.0, 100.0), jitter(-0.2, 0.2);
        std::vector<std::pair<double, double>> points;
        // x drawn before y (the order of a call's arguments is the compiler's choice).
        for (int i = 0; i < 400; ++i) {
            const double x = c.grid ? 5.0 * (i % 20) + jitter(gen) : d(gen);
            const double y = c.grid ? 5.0 * (i / 20) + jitter(gen) : d(gen);
            points.emplace_back(x, y);
        }
        Triangulate(points);
        std::vector<Cpp_VERTEX*> order;
        for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) order.push_back(v);
        int moved = 0, merged = 0;
        // Told of a new triangulation only for the merges.
        struct s_Told : TriangulationObserver {
            void Rebuilt() override { ++rebuilt; }
            int rebuilt = 0;
        } told;
        for (int step = 0; moved < 150; ++step) {
            ASSERT_LT(step, 5000);
            Cpp_VERTEX* v = order[gen() % order.size()];
            // One move in four takes a hull vertex (one whose fan does not close).
            for (int tries = 0; step % 4 == 1 && tries < 1000; ++tries) {
                const auto fan = CollectTrianglesAroundVertex(triangles, v);
                const auto& [last, i] = fan.back();
                if (last->GetNeighbour(Cpp_Triangle::PreviousIndex(i)) != fan.front().first) break;
                v = order[gen() % order.size()];
            }
            const auto around = CollectTrianglesAroundVertex(triangles, v);
            // Near: across a neighbour; far: anywhere, outside the hull too.
            double x, y;
            if (step % 3 == 0) {
                const Cpp_VERTEX* w =
                    around[gen() % around.size()].first->Vertex(static_cast<short>(1 + gen() % 3));
                x = w->X() + 0.3 * (w->X() - v->X());
                y = w->Y() + 0.3 * (w->Y() - v->Y());
            } else {
                x = 1.2 * d(gen) - 10.0;
                y = 1.2 * d(gen) - 10.0;
            }
            if (step % 50 == 49) {
                // Onto another vertex (of the same value): the two merge.
                const Cpp_VERTEX* w = order[gen() % order.size()];
                if (w == v) continue;
                x = w->X();
                y = w->Y();
            }
            if (!WouldInvert(around, x, y)) continue;
            ASSERT_TRUE(CheckForInvertedTriangles(
                x, y, triangles, vertices, v, [] { return true; }, nullptr, &told));
            ++moved;
            if (step % 50 == 49) {
                ++merged;
                order.clear();
                for (Cpp_VERTEX* u = vertices.First(); u; u = u->Next()) order.push_back(u);
            } else {
                ASSERT_EQ(std::pair(v->X(), v->Y()), std::pair(x, y));
            }
            // The list order is the one the vertices had, less any merged.
            ASSERT_EQ(VertexCount(), static_cast<int>(order.size()));
            std::size_t k = 0;
            for (Cpp_VERTEX* u = vertices.First(); u; u = u->Next()) ASSERT_EQ(u, order[k++]);
            Cpp_VertexList fresh;
            Cpp_TriangleList freshTriangles;
            for (Cpp_VERTEX* u = vertices.First(); u; u = u->Next())
                fresh.AddVertex(u->Number(), u->X(), u->Y(), 1);
            ASSERT_TRUE(TriangulatePoints(1, freshTriangles, fresh, true));
            const auto expected = TriplesOf(freshTriangles, fresh);
            const auto got = TriplesOf(triangles, vertices);
            for (const auto& [corners, t] : got) {
                if (expected.count(corners)) continue;
                ASSERT_TRUE(CoCircularWithANeighbour(t))
                    << "step " << step << ": a triangle a new triangulation does not make";
            }
            // What the new triangulation makes and the repair does not: the other side of a
            // co-circular tie, or a sliver over hull vertices on one line within the tolerance.
            for (const auto& [corners, t] : expected) {
                if (got.count(corners)) continue;
                ASSERT_TRUE(CoCircularWithANeighbour(t) ||
                            AreCollinear(t->Vertex(1), t->Vertex(2), t->Vertex(3)))
                    << "step " << step << ": a triangle of a new triangulation is missing";
            }
            ExpectValid();
            if (HasFailure()) return;
        }
        EXPECT_GE(merged, 1);
        EXPECT_EQ(told.rebuilt, merged);
    }
}

}  // namespace

namespace {

// A jittered grid of 30 x 30 points: enough triangles that a search jumps near the vertex.
std::vector<std::pair<double, double>> JitteredGrid() {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) points.emplace_back(i + jitter(gen), j + jitter(gen));
    return points;
}

// The fan of a vertex (and so what a delete fills its hole with) is the same wherever the
// search for it comes in: from the list's last triangle, its first, a far one or ones of the fan.
TEST_F(TriangulationRepairTest, TheFanOfAVertexIsTheSameWhereverTheSearchStarts) {
    const auto points = JitteredGrid();
    Triangulate(points);
    ASSERT_GT(triangles.CountTriangles(), 1000);
    const struct {
        const char* what;
        std::size_t point;
    } cases[] = {{"inner", 15 * 30 + 14},
                 {"near a corner", 31},
                 {"on the hull", 12},
                 {"far side", 29 * 30 + 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cpp_VERTEX* v = VertexAt(points[c.point].first, points[c.point].second);
        ASSERT_NE(v, nullptr);
        const std::vector<TriangleVertexPair> fan = CollectTrianglesAroundVertex(triangles, v);
        ASSERT_GE(fan.size(), 2u);
        for (const auto& [t, i] : fan) EXPECT_EQ(t->Vertex(static_cast<short>(i)), v);
        const auto& opposite = points[899 - c.point];
        Cpp_Triangle* far =
            CollectTrianglesAroundVertex(triangles, VertexAt(opposite.first, opposite.second))
                .front()
                .first;
        for (Cpp_Triangle* start : {triangles.First(), triangles.GetLastTriangle(), far,
                                    fan[1].first, fan[fan.size() / 2].first, fan.back().first}) {
            Cpp_Triangle* from = start;
            EXPECT_EQ(CollectTrianglesAroundVertex(triangles, v, &from), fan);
        }
    }
}

// The triangles a search jumps to are let go as they leave the list: after many deletes every
// start handed out is a triangle of the list, and every vertex left has its fan.
TEST_F(TriangulationRepairTest, AfterManyDeletesASearchStartsOnlyFromTrianglesOfTheList) {
    Triangulate(JitteredGrid());
    ASSERT_NE(triangles.JumpStart(nullptr, 10, 10), nullptr);  // the jumps picked
    for (int k = 0; k < 600; ++k) {
        Cpp_VERTEX* v = vertices.First();
        for (int s = 0; s < k % 5 && v->Next(); ++s) v = v->Next();
        DeleteVertexAndRetriangulate(vertices, triangles, v);
    }
    ExpectValid();
    std::set<const Cpp_Triangle*> listed;
    for (Cpp_Triangle* t = triangles.First(); t; t = t->Next()) listed.insert(t);
    for (double x = -1; x <= 31; x += 2.5)
        for (double y = -1; y <= 31; y += 2.5)
            EXPECT_TRUE(listed.count(triangles.JumpStart(nullptr, x, y))) << x << "," << y;
    for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next())
        EXPECT_FALSE(CollectTrianglesAroundVertex(triangles, v).empty());
}

}  // namespace
