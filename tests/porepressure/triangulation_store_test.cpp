// The stores of the triangulation's vertices and triangles (slot_pool.h): the mesh of a data set
// goes back at once when its lists hold everything their stores have in use, and one object at
// a time otherwise; whatever other lists hold stays whole and usable either way, and the pools
// count every slot back.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "porepressure/interpolation_data.h"
#include "porepressure/slot_pool.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"
#include "support/fake_services.h"

namespace {

std::size_t LiveTriangles() { return PoolOf<Cpp_Triangle>().Live(); }
std::size_t LiveVertices() { return PoolOf<Cpp_VERTEX>().Live(); }

// A pressure data set of n scattered points over the square [x0, x0 + 100] x [0, 100],
// triangulated.
std::unique_ptr<Cpp_InterpolationDataSet> TriangulatedSet(int n, unsigned seed, double x0) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    auto set = std::make_unique<Cpp_InterpolationDataSet>(1, 0);
    for (int i = 0; i < n; ++i) {
        const double x = x0 + at(gen), y = at(gen);
        set->AppendPoint(0, x, y, 200.0 - y);
    }
    set->RebuildVertices();
    EXPECT_TRUE(set->Triangulate());
    return set;
}

using CornerCoordinates = std::array<std::pair<double, double>, 3>;

// The triangles by their corners (in each triangle's own order from its lowest corner).
std::set<CornerCoordinates> CornerCoordinatesOf(const Cpp_TriangleList& triangles) {
    std::set<CornerCoordinates> out;
    for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
        CornerCoordinates c;
        int low = 0;
        for (int k = 0; k < 3; ++k) {
            const Cpp_VERTEX* v = t->Vertex(static_cast<short>(k + 1));
            c[k] = {v->X(), v->Y()};
            if (c[k] < c[low]) low = k;
        }
        out.insert({c[low], c[(low + 1) % 3], c[(low + 2) % 3]});
    }
    return out;
}

// Every corner a vertex of the set's list, every neighbour a triangle of the list naming this
// one back, every triangle clockwise.
void ExpectMeshOfItsVertices(Cpp_InterpolationDataSet& set) {
    std::set<const Cpp_VERTEX*> vertices;
    for (const Cpp_VERTEX* v = set.GetVertexList().First(); v; v = v->Next()) vertices.insert(v);
    std::set<const Cpp_Triangle*> listed;
    for (const Cpp_Triangle* t = set.GetTriangleList().First(); t; t = t->Next()) listed.insert(t);
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(set.GetTriangleList().CountTriangles()));
    for (const Cpp_Triangle* t : listed) {
        EXPECT_GT(t->ClockwiseArea(), 0.0);
        for (short i = 1; i <= 3; ++i) {
            EXPECT_TRUE(vertices.count(t->Vertex(i)));
            if (const Cpp_Triangle* n = t->GetNeighbour(i)) {
                ASSERT_TRUE(listed.count(n));
                EXPECT_NO_THROW(t->IndexOfNeighbour(n));
            }
        }
    }
}

TEST(TriangulationStore, FreeingOneSetsMeshAtOnceLeavesTheOtherWholeAndEditable) {
    testsupport::FakeServices fakes;
    ResetTriangulationGlobals();
    const std::size_t trianglesBefore = LiveTriangles(), verticesBefore = LiveVertices();
    auto kept = TriangulatedSet(300, 1, 0.0);
    const std::size_t trianglesWithKept = LiveTriangles(), verticesWithKept = LiveVertices();
    // Overlapping the first, so that its slots lie among the other's.
    auto gone = TriangulatedSet(400, 2, 50.0);
    ASSERT_TRUE(gone->GetTriangleList().HoldsItsWholeStore());
    ASSERT_TRUE(gone->GetVertexList().HoldsItsWholeStore());
    // A hole link on a vertex of each set.
    Cpp_VERTEX* linked = kept->GetVertexList().First();
    Cpp_Triangle* link = kept->GetTriangleList().GetLastTriangle();
    linked->SetTriangleLink(link);
    gone->GetVertexList().Last()->SetTriangleLink(gone->GetTriangleList().First());
    ASSERT_EQ(Cpp_VERTEX::CountTriangleLinks(), 2u);
    const std::set<CornerCoordinates> before = CornerCoordinatesOf(kept->GetTriangleList());

    gone.reset();
    EXPECT_EQ(LiveTriangles(), trianglesWithKept);
    EXPECT_EQ(LiveVertices(), verticesWithKept);
    EXPECT_EQ(Cpp_VERTEX::CountTriangleLinks(), 1u);
    EXPECT_EQ(linked->TriangleLink(), link);
    linked->SetTriangleLink(nullptr);
    EXPECT_EQ(CornerCoordinatesOf(kept->GetTriangleList()), before);
    ExpectMeshOfItsVertices(*kept);

    // Edits of single points on the set left, then new slots of the same sizes for others:
    // the result is the triangulation of its points made afresh.
    Cpp_VERTEX* moved = kept->GetVertexList().First()->Next();
    ASSERT_TRUE(kept->MoveVertex(moved, moved->X() + 0.5, moved->Y() + 0.25, [] { return true; }));
    Cpp_VERTEX* deleted = kept->GetVertexList().Last();
    kept->DeleteVertex(deleted);
    ASSERT_TRUE(kept->AddPoint(42.125, 57.5, 100.0));
    auto other = TriangulatedSet(50, 3, 0.0);
    ExpectMeshOfItsVertices(*kept);
    auto fresh = std::make_unique<Cpp_InterpolationDataSet>(1, 0);
    for (const Cpp_VERTEX* v = kept->GetVertexList().First(); v; v = v->Next())
        fresh->AppendPoint(0, v->X(), v->Y(), v->FirstValue());
    fresh->RebuildVertices();
    ASSERT_TRUE(fresh->Triangulate());
    EXPECT_EQ(CornerCoordinatesOf(kept->GetTriangleList()),
              CornerCoordinatesOf(fresh->GetTriangleList()));
    // The edits made their triangles in the set's store: it still goes at once.
    EXPECT_TRUE(kept->GetTriangleList().HoldsItsWholeStore());
    EXPECT_TRUE(kept->GetVertexList().HoldsItsWholeStore());

    fresh.reset();
    other.reset();
    kept.reset();
    EXPECT_EQ(LiveTriangles(), trianglesBefore);
    EXPECT_EQ(LiveVertices(), verticesBefore);
}

// A list of its own store that vertices left for another list, or that took in vertices of
// another store, frees its own one by one: the other list's vertices stay, and every slot is
// counted back.
TEST(TriangulationStore, AVertexListMixedWithAnotherGoesVertexByVertex) {
    const struct {
        const char* what;
        std::function<void(Cpp_VertexList& own, Cpp_VertexList& shared)> mix;
        bool whole;
        bool ownElsewhere;  // a vertex of its store stays in the other list
    } cases[] = {
        {"nothing mixed", [](Cpp_VertexList&, Cpp_VertexList&) {}, true, false},
        {"a vertex moved out",
         [](Cpp_VertexList& own, Cpp_VertexList& shared) {
             Cpp_VERTEX* v = own.First()->Next();
             own.MoveVertexTo(v, shared);
         },
         false, true},
        {"a vertex moved in",
         [](Cpp_VertexList& own, Cpp_VertexList& shared) {
             Cpp_VERTEX* v = shared.Last();
             shared.MoveVertexTo(v, own);
         },
         false, false},
        {"a vertex moved out, one of the other store in",
         [](Cpp_VertexList& own, Cpp_VertexList& shared) {
             Cpp_VERTEX* out = own.First();
             Cpp_VERTEX* in = shared.First();
             own.MoveVertexTo(out, shared);
             shared.MoveVertexTo(in, own);
         },
         false, true},
        {"a vertex moved out and back",
         [](Cpp_VertexList& own, Cpp_VertexList& shared) {
             Cpp_VERTEX* v = own.Last();
             own.MoveVertexTo(v, shared);
             shared.MoveVertexTo(v, own);
         },
         true, false},
        {"the other list appended",
         [](Cpp_VertexList& own, Cpp_VertexList& shared) { own.AppendList(shared); }, false, false},
        {"a vertex of its own removed, a duplicate merged",
         [](Cpp_VertexList& own, Cpp_VertexList&) {
             Cpp_VERTEX* v = own.First();
             own.RemoveVertex(v);
             own.AddVertex(0, 3.0, 3.0, 3.0);
             own.RemoveDuplicateVertices(true);
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = LiveVertices();
        Cpp_VertexList shared;
        for (int i = 0; i < 20; ++i) shared.AddVertex(i + 1, -i, -i, -i);
        {
            Cpp_VertexList own{Cpp_VertexList::s_OwnStore{}};
            for (int i = 0; i < 50; ++i) own.AddVertex(i + 1, i, i, i);
            c.mix(own, shared);
            EXPECT_EQ(own.HoldsItsWholeStore(), c.whole);
            own.DeleteAllVertices();
            EXPECT_FALSE(own.HoldsItsWholeStore());
            // An emptied list holds its whole store again with its next vertex, unless one of
            // its store still lies in the other list.
            own.AddVertex(1, 0.5, 0.5, 0.5);
            EXPECT_EQ(own.HoldsItsWholeStore(), !c.ownElsewhere);
        }
        std::size_t count = 0;
        for (const Cpp_VERTEX* v = shared.First(); v; v = v->Next()) {
            ++count;
            EXPECT_EQ(v->X(), v->Y());
            EXPECT_EQ(v->FirstValue(), v->X());
        }
        EXPECT_EQ(LiveVertices(), before + count);
        shared.DeleteAllVertices();
        EXPECT_EQ(LiveVertices(), before);
    }
}

// The same for triangle lists: triangles made for the list in its own store (as the repair
// of a triangulation makes them) join it and go with it at once; triangles of another store,
// or of its store but kept elsewhere, make it go one by one.
TEST(TriangulationStore, ATriangleListMixedWithAnotherGoesTriangleByTriangle) {
    const struct {
        const char* what;
        std::function<void(Cpp_TriangleList& own, Cpp_TriangleList& shared)> mix;
        bool whole;
        int leftElsewhere;
    } cases[] = {
        {"triangles made in its store appended",
         [](Cpp_TriangleList& own, Cpp_TriangleList&) {
             Cpp_TriangleList made{Cpp_TriangleList::s_StoreOf{own}};
             made.AddTriangleCopy(own.First());
             made.AddTriangleCopy(own.First());
             own.AppendTriangles(made);
         },
         true, 0},
        {"triangles of another store appended",
         [](Cpp_TriangleList& own, Cpp_TriangleList& shared) { own.AppendTriangles(shared); },
         false, 0},
        {"a triangle of its store kept elsewhere",
         [](Cpp_TriangleList& own, Cpp_TriangleList& shared) {
             auto* made = new Cpp_TriangleList{Cpp_TriangleList::s_StoreOf{own}};
             made->AddTriangleCopy(own.First());
             // Freed with the shared triangles below.
             shared.AppendTriangles(*made);
             delete made;
         },
         false, 1},
        {"some of its triangles deleted",
         [](Cpp_TriangleList& own, Cpp_TriangleList&) {
             own.DeleteTriangles({own.First()});
             own.DeleteTrianglesLocally({own.First()->Next(), own.GetLastTriangle()});
         },
         true, 0},
    };
    Cpp_VertexList corners;
    Cpp_VERTEX* a = corners.AddVertex(1, 0, 0, 1);
    Cpp_VERTEX* b = corners.AddVertex(2, 0, 1, 2);
    Cpp_VERTEX* d = corners.AddVertex(3, 1, 0, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = LiveTriangles();
        Cpp_TriangleList shared;
        for (int i = 0; i < 10; ++i) shared.AddTriangle(a, b, d);
        {
            Cpp_TriangleList own{Cpp_TriangleList::s_OwnStore{}};
            for (int i = 0; i < 30; ++i) own.AddTriangle(b, d, a);
            c.mix(own, shared);
            EXPECT_EQ(own.HoldsItsWholeStore(), c.whole);
        }
        const std::size_t count = static_cast<std::size_t>(shared.CountTriangles());
        EXPECT_EQ(LiveTriangles(), before + count);
        int elsewhere = 0;
        for (const Cpp_Triangle* t = shared.First(); t; t = t->Next()) {
            EXPECT_GT(t->ClockwiseArea(), 0.0);
            if (t->Vertex(1) == b) ++elsewhere;
        }
        EXPECT_EQ(elsewhere, c.leftElsewhere);
        shared.DeleteAll();
        EXPECT_EQ(LiveTriangles(), before);
    }
}

}  // namespace
