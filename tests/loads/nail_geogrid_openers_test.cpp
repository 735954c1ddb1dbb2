// The openers of the nail and geogrid windows: what they hand the windows, what OK stores and
// what Cancel or a refusal leaves.

#include <gtest/gtest.h>

#include "core/units.h"
#include "graphics/line.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "loads/nail_geogrid_dialogs.h"
#include "loads_test_support.h"
#include "support/fake_services.h"

#include <functional>

namespace {

// Windows answered by the test: each runs its edit on the data handed over and answers `ok`.
class ScriptedWindows : public Cpp_NailGeogridDialogs {
public:
    // Registering in the slot routes the openers to this object instead of a real window. The
    // object must therefore outlive every opener call of its test, and the destructor empties the
    // slot so that no pointer to a destroyed object stays behind.
    ScriptedWindows() { NailGeogridDialogsSlot().Set(this); }
    ~ScriptedWindows() override { NailGeogridDialogsSlot().Reset(); }
    // The edit runs whatever the answer will be. With `ok` false the data handed over has still
    // been changed, so a Cancel test really shows that the opener discards those changes.
    bool EditNailProperties(std::vector<Cpp_NailProperties>& types) override {
        ++runs;
        if (nailProperties) nailProperties(types);
        return ok;
    }
    bool EditNailLayouts(std::array<s_NailLayoutPage, 8>& pages,
                         const std::vector<std::string>& names) override {
        ++runs;
        // The names are copied because the test looks at them after the opener has returned.
        seenNames = names;
        if (nailLayouts) nailLayouts(pages);
        return ok;
    }
    bool EditGeogridProperties(s_GeogridPropertiesDialogData& data) override {
        ++runs;
        if (geogridProperties) geogridProperties(data);
        return ok;
    }
    bool EditGeogridLayouts(s_GeogridLayoutsDialogData& data) override {
        ++runs;
        seenNames = data.typeNames;
        if (geogridLayouts) geogridLayouts(data);
        return ok;
    }
    bool EditIndividualGeogrids(s_IndividualGeogridsDialogData& data) override {
        ++runs;
        seenNames = data.typeNames;
        if (individual) individual(data);
        return ok;
    }
    bool ok = true;
    // Counts the windows opened, so a test can tell a refusal before the window (0) from a Cancel
    // inside it.
    int runs = 0;
    std::vector<std::string> seenNames;
    // An edit left unset is skipped, and the window then answers without touching the data.
    std::function<void(std::vector<Cpp_NailProperties>&)> nailProperties;
    std::function<void(std::array<s_NailLayoutPage, 8>&)> nailLayouts;
    std::function<void(s_GeogridPropertiesDialogData&)> geogridProperties;
    std::function<void(s_GeogridLayoutsDialogData&)> geogridLayouts;
    std::function<void(s_IndividualGeogridsDialogData&)> individual;
};

// Everything but the name keeps its default value, since these tests tell types apart by name.
Cpp_GeogridProperties GridType(const char* name) {
    Cpp_GeogridProperties p;
    p.name = name;
    return p;
}

// Reading past the end of a list or a standard table gives an empty entry and never grows it, so
// no blank property set is ever written.
TEST(NailGeogridGetters, ReadingPastTheEndGrowsNothing) {
    Cpp_NailData nails;
    Cpp_GeogridData grids;
    grids.Properties().push_back(GridType("Grid A"));
    EXPECT_EQ(grids.GetProperties(0).name, "Grid A");
    // With one geogrid type stored, -1 lies before the list, 1 is the first index past its end and
    // 5 is well beyond. The nail list is empty, so all three miss there too.
    for (int i : {-1, 1, 5}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grids.GetProperties(i).name, "");
        EXPECT_EQ(nails.GetNailProperties(i).name, "");
        EXPECT_EQ(Cpp_GeogridData::GetStandardGeogridType(i).description, "");
        EXPECT_EQ(Cpp_NailProperties::GetBarType(i).description, "");
    }
    // The counts are taken after the reads: still one geogrid type and no nail type, so no lookup
    // added an entry.
    EXPECT_EQ(grids.NumberOfPropertySets(), 1);
    EXPECT_EQ(nails.NumberOfPropertySets(), 0);
    EXPECT_EQ(Cpp_GeogridData::GetNumberOfGeogridTypes(), 0);
    EXPECT_EQ(Cpp_NailProperties::GetNumberOfBarTypes(), 0);
}

TEST(NailGeogridOpeners, PropertiesAreStoredOnOkOnly) {
    ScriptedWindows windows;
    Cpp_NailData nails;
    Cpp_NailProperties first;
    first.name = "Nail Type 1";
    nails.Properties().push_back(first);
    // The copy is made after alphaF changes, so the second type inherits 0.5 and differs from the
    // first by name alone.
    windows.nailProperties = [](std::vector<Cpp_NailProperties>& types) {
        types[0].alphaF = 0.5;
        types.push_back(types[0]);
        types[1].name = "Nail Type 2";
    };
    // On Cancel the window has already made two types out of one, yet the store must still hold
    // one with alphaF 1.0. This works only if the opener hands over a copy.
    windows.ok = false;
    EXPECT_FALSE(nails.EditProperties());
    ASSERT_EQ(nails.NumberOfPropertySets(), 1);
    EXPECT_EQ(nails.Properties()[0].alphaF, 1.0);
    // The same edit runs again, starting from the single stored type. It ends with two sets, not
    // three, because nothing of the cancelled run was kept.
    windows.ok = true;
    EXPECT_TRUE(nails.EditProperties());
    ASSERT_EQ(nails.NumberOfPropertySets(), 2);
    EXPECT_EQ(nails.Properties()[0].alphaF, 0.5);
    EXPECT_EQ(nails.Properties()[1].name, "Nail Type 2");

    Cpp_GeogridData grids;
    // The geogrid store is empty here. Unlike the layout windows, the property window opens
    // without any type, because it is where the first one is entered.
    windows.geogridProperties = [](s_GeogridPropertiesDialogData& data) {
        // The window starts a new type with the opener's factors of safety.
        EXPECT_EQ(data.primed.fsInstallationDamage, 3.0);
        EXPECT_EQ(data.primed.fsCreep, 5.0);
        EXPECT_EQ(data.primed.fsBiological, 1.3);
        EXPECT_EQ(data.primed.fsChemical, 2.0);
        EXPECT_EQ(data.primed.fsJoints, 1.0);
        EXPECT_EQ(data.primed.fStar, 0.5);
        EXPECT_EQ(data.primed.interactionOption, Cpp_GeogridProperties::InteractionSpecified);
        EXPECT_EQ(data.primed.alpha, 1.0);
        // Only what is pushed into `types` is stored. The primed set is a template beside the
        // list, so the store ends with one set, not two.
        data.types.push_back(GridType("Grid Type 1"));
    };
    EXPECT_TRUE(grids.EditProperties());
    ASSERT_EQ(grids.NumberOfPropertySets(), 1);
    EXPECT_EQ(grids.Properties()[0].name, "Grid Type 1");
}

TEST(NailGeogridOpeners, NailLayoutPagesMirrorTheSlots) {
    ScriptedWindows windows;
    Cpp_NailData nails;
    Cpp_NailProperties type;
    type.name = "Bar 25";
    nails.Properties().push_back(type);
    // These references are read again after OK, so the opener has to write its results into the
    // same slots.
    Cpp_NailLayout& used = nails.Layouts()[0];
    // Nail types count from 1 here and 0 means no type, so 1 selects "Bar 25", the first stored
    // set. Geogrid layouts differ: they count from 0 and use -1 for no type.
    used.propertySet = 1;
    used.facing = 1;
    used.verticalOption = Cpp_NailLayout::ByTopBottomSpacing;
    used.topOfSlope = 20;
    used.verticalSpacing = 1.5;
    used.horizontalSpacing = 2;
    Cpp_NailLayout& unused = nails.Layouts()[1];
    // The slot has no type but holds leftover values. They must neither show on the page nor be
    // lost when OK is pressed.
    unused.propertySet = 0;
    unused.facing = 1;
    unused.verticalOption = 2;
    unused.nailLength = 9;
    windows.nailLayouts = [](std::array<s_NailLayoutPage, 8>& pages) {
        EXPECT_EQ(pages[0].nailType, 1);
        EXPECT_EQ(pages[0].face, 1);
        EXPECT_EQ(pages[0].option, 3);
        EXPECT_EQ(pages[0].topY, 20.0);
        EXPECT_EQ(pages[0].horizontalSpacing, 2.0);
        // An unused slot shows only its type, option 0 and the left face.
        EXPECT_EQ(pages[1].nailType, 0);
        EXPECT_EQ(pages[1].face, 0);
        EXPECT_EQ(pages[1].option, 0);
        EXPECT_EQ(pages[1].length, 0.0);
        // Sets the flag together with a spacing of 7 that contradicts it, to see which of the two
        // the opener honours.
        pages[0].sameAsVertical = true;
        pages[0].horizontalSpacing = 7;
        pages[0].length = 12;
        pages[1].length = 4;  // no type: not stored
        // Choosing a type on a page whose slot was empty is what makes that slot count, so its
        // inclination is stored as well.
        pages[2].nailType = 1;
        pages[2].inclination = 15;
    };
    EXPECT_TRUE(nails.ShowLayoutInformation());
    EXPECT_EQ(windows.seenNames, std::vector<std::string>{"Bar 25"});
    EXPECT_TRUE(used.sameAsVertical);
    // With the same-as-vertical flag set, the horizontal spacing is stored as 0: neither the 7
    // from the page nor the 2 held before.
    EXPECT_EQ(used.horizontalSpacing, 0.0);
    EXPECT_EQ(used.nailLength, 12.0);
    // The page showed length 0 and the edit made it 4, but without a type neither reaches the
    // slot, which keeps 9 and its option 2.
    EXPECT_EQ(unused.nailLength, 9.0);
    EXPECT_EQ(unused.verticalOption, 2);
    EXPECT_EQ(nails.Layouts()[2].propertySet, 1);
    EXPECT_EQ(nails.Layouts()[2].inclination, 15.0);
}

TEST(NailGeogridOpeners, GeogridLayoutsNeedATypeAndKeepTheDirection) {
    // The fake services catch the message boxes, so the refusals below can be read back as
    // requests.
    testsupport::FakeServices fakes;
    ScriptedWindows windows;
    Cpp_GeogridData grids;
    // With no geogrid type defined, both openers refuse before any window runs. That gives zero
    // runs and one message from each, two in all.
    EXPECT_FALSE(grids.EditLayouts());
    EXPECT_FALSE(grids.EditIndividualGeogrids(Cpp_Line()));
    EXPECT_EQ(windows.runs, 0);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
    for (const auto& request : fakes.messageBoxes.requests) {
        EXPECT_EQ(request.caption, "Error");
        EXPECT_EQ(request.text, "There are no grid properties defined.  You must first enter grid "
                                "properties before entering the grid layouts.");
    }

    grids.Properties().push_back(GridType("Grid A"));
    grids.Properties().push_back(GridType("Grid B"));
    // The stored facing counts from 1 and the window's direction from 0. Facing 2 opens as
    // direction 1, and direction 0 comes back as facing 1.
    grids.layoutFacing = 2;
    Cpp_GeogridLayout old;
    old.geogridType = 1;
    old.numberOfLayers = 4;
    grids.Layouts().push_back(old);
    // This edit runs twice, for Cancel and for OK. Its expectations at the top hold the second
    // time only if the cancelled run changed neither the direction nor the number of layouts.
    windows.geogridLayouts = [](s_GeogridLayoutsDialogData& data) {
        EXPECT_EQ(data.direction, 1);
        ASSERT_EQ(data.layouts.size(), 1u);
        data.layouts[0].geogridType = -1;  // no type: keeps the rest of the layout
        data.layouts[0].numberOfLayers = 9;
        Cpp_GeogridLayout added;
        added.geogridType = 0;
        added.numberOfLayers = 3;
        data.layouts.push_back(added);
        data.direction = 0;
    };
    windows.ok = false;
    EXPECT_FALSE(grids.EditLayouts());
    EXPECT_EQ(grids.layoutFacing, 2);
    EXPECT_EQ(grids.Layouts().size(), 1u);
    windows.ok = true;
    EXPECT_TRUE(grids.EditLayouts());
    EXPECT_EQ(windows.seenNames, (std::vector<std::string>{"Grid A", "Grid B"}));
    EXPECT_EQ(grids.layoutFacing, 1);
    ASSERT_EQ(grids.Layouts().size(), 2u);
    EXPECT_EQ(grids.Layouts()[0].geogridType, -1);
    // Just the missing type is taken over from the edited layout; its 9 layers are ignored and the
    // stored 4 remain.
    EXPECT_EQ(grids.Layouts()[0].numberOfLayers, 4);
    EXPECT_EQ(grids.Layouts()[1].numberOfLayers, 3);
}

TEST(NailGeogridOpeners, IndividualGeogridsOpenSortedAndAreReplacedOnOk) {
    ScriptedWindows windows;
    Cpp_GeogridData grids;
    grids.Properties().push_back(GridType("Grid A"));
    auto& list = grids.GetIndividualGeogridList();
    // The first argument is the head's y and the last the facing. The heads go in as 8, 2, 5, so
    // the ascending order seen in the window must come from the opener.
    list.AddGeogrid(8, 5, 0, 1);
    list.AddGeogrid(2, 5, 0, 1);
    list.AddGeogrid(5, 5, 0, 2);
    Cpp_Line slope;
    slope.AddPoint(0, 0);
    slope.AddPoint(10, 10);
    windows.individual = [&slope](s_IndividualGeogridsDialogData& data) {
        // The window gets the address of the caller's slope line, not a copy, so that line has to
        // live as long as the window runs.
        EXPECT_EQ(data.slope, &slope);
        ASSERT_EQ(data.grids.size(), 3u);
        EXPECT_EQ(data.grids[0].headY, 2.0);
        EXPECT_EQ(data.grids[1].headY, 5.0);
        EXPECT_EQ(data.grids[2].headY, 8.0);
        // Removes the lowest grid, at y = 2. The two left over must become the whole list, which
        // shows that OK replaces the list and does not append to it.
        data.grids.erase(data.grids.begin());
    };
    EXPECT_TRUE(grids.EditIndividualGeogrids(slope));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Geogrids()[0]->headY, 5.0);
    // Facing 2 was added with head 5 and still belongs to it, so the sort moved whole records.
    EXPECT_EQ(list.Geogrids()[0]->facing, 2);
    EXPECT_EQ(list.Geogrids()[1]->headY, 8.0);
}

// The generation dialog sees the unit system's units, but only OK stores them.
TEST(NailGeogridOpeners, GeogridGenerationUnitsReachTheDataOnlyOnOk) {
    ScriptedGenerationDialogs dialogs;
    Cpp_GeogridData grids;
    grids.options.lengthUnit = 2;
    grids.options.forceUnit = 1;
    // The unit system is shared by the whole program, so the test puts English back at its end.
    SetUnitSystem(UnitSystemSI);
    dialogs.cancel = true;
    EXPECT_FALSE(grids.EditGenerationOptions());
    EXPECT_EQ(dialogs.seenGeogridOptions.lengthUnit, LengthMeters);
    EXPECT_EQ(dialogs.seenGeogridOptions.forceUnit, ForceNewtons);
    EXPECT_EQ(grids.options.lengthUnit, 2);
    EXPECT_EQ(grids.options.forceUnit, 1);
    dialogs.cancel = false;
    EXPECT_TRUE(grids.EditGenerationOptions());
    EXPECT_EQ(grids.options.lengthUnit, LengthMeters);
    EXPECT_EQ(grids.options.forceUnit, ForceNewtons);
    SetUnitSystem(UnitSystemEnglish);
}

// Both generation windows open with the units of the unit system, whatever the nails stored
// (an SI document stores meters with pounds, a pair without a force per length); other units
// without one keep their length with the force of its own system.
TEST(NailGeogridOpeners, GenerationWindowsOpenWithUnitsThatGenerate) {
    struct Case {
        int system, otherLength, otherForce, length, force;
    };
    // In the last two rows inches come with newtons and millimeters with kips; the length stays
    // and the force becomes pounds or newtons. Centimeters with kilonewtons already form a usable
    // pair and pass unchanged.
    const Case cases[] = {
        {UnitSystemEnglish, LengthMeters, ForceKilonewtons, LengthFeet, ForcePounds},
        {UnitSystemSI, LengthFeet, ForcePounds, LengthMeters, ForceNewtons},
        {UnitSystemOther, LengthCentimeters, ForceKilonewtons, LengthCentimeters, ForceKilonewtons},
        {UnitSystemOther, LengthInches, ForceNewtons, LengthInches, ForcePounds},
        {UnitSystemOther, LengthMillimeters, ForceKips, LengthMillimeters, ForceNewtons},
    };
    ScriptedGenerationDialogs dialogs;
    dialogs.cancel = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << " " << c.otherLength << " " << c.otherForce);
        SetUnitSystem(c.system);
        // The other units are set for the English and SI rows too, which shows that they have no
        // effect while one of those systems is active.
        ASSERT_TRUE(SetOtherUnits(c.otherLength, c.otherForce));
        Cpp_NailData nails;
        // Meters with pounds matches no row of the table, so a window that opened with the stored
        // pair would fail in every case.
        nails.generationLengthUnit = LengthMeters;
        nails.generationForceUnit = ForcePounds;
        EXPECT_FALSE(nails.EditGenerationUnits());
        EXPECT_EQ(dialogs.seenNailUnits, std::pair(c.length, c.force));
        EXPECT_EQ(nails.generationForceUnit, ForcePounds);  // Cancel keeps the stored units
        Cpp_GeogridData grids;
        EXPECT_FALSE(grids.EditGenerationOptions());
        EXPECT_EQ(
            std::pair(dialogs.seenGeogridOptions.lengthUnit, dialogs.seenGeogridOptions.forceUnit),
            std::pair(c.length, c.force));
        // An index of 0 or more means that a force per length unit exists for the pair, which is
        // what generation needs.
        EXPECT_GE(ForcePerLengthUnitIndex(c.length, c.force), 0);
    }
    // Both the system and the other units were changed by the loop, so both are set back for the
    // tests that follow.
    SetUnitSystem(UnitSystemEnglish);
    SetOtherUnits(LengthFeet, ForcePounds);
}

TEST(NailGeogridOpeners, AFaceIntersectionIsChosenFromTheOfferedValues) {
    ScriptedGenerationDialogs dialogs;
    const std::vector<double> xs{3.5, 12.25};
    int index = -1;
    // The answer is a position in the offered list, so 1 stands for 12.25.
    dialogs.chosenX = 1;
    EXPECT_TRUE(Cpp_GeogridData::ChooseFaceIntersection(xs, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(dialogs.offeredX, xs);
    // These are the nearest answers outside a list of two: one before the first value and one past
    // the last.
    for (int answer : {-1, 2}) {
        dialogs.chosenX = answer;
        // Setting 7 beforehand shows that a rejected answer leaves the caller's index as it was.
        index = 7;
        EXPECT_FALSE(Cpp_GeogridData::ChooseFaceIntersection(xs, index));
        EXPECT_EQ(index, 7);
    }
}

}  // namespace
