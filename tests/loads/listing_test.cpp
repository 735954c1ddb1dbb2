// What the load and reinforcement readers and checks write to the echo listing, long data lines,
// and the switch of distributed loads to a piezometric line.

#include <gtest/gtest.h>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/text_formats.h"
#include "graphics/line.h"
#include "loads/load_checks.h"
#include "loads/load_messages.h"
#include "loads/loads_data.h"
#include "loads_test_support.h"
#include "support/fake_services.h"

namespace {

// Gives each test a temporary file as its listing and a fresh set of loads, and clears the
// messages collected by earlier tests, which are kept outside the fixture.
class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_DataErrorOutput::ResetForTests();
        ClearEmittedLoadMessages();
        // A fixed time keeps text that depends on the clock out of the listing.
        SetRunTimeText("2026-01-01 00:00:00");
        listing_ = std::tmpfile();
    }
    void TearDown() override {
        Cpp_DataErrorOutput::ResetForTests();
        // The output file is released before it is closed, so that no later write goes to a closed
        // file.
        SetOutputFile(nullptr);
        std::fclose(listing_);
    }
    // Returns everything written so far. The flush is needed before the stream turns from writing
    // to reading. The loop reads up to the end of the file, which leaves the stream where further
    // output may follow, so a test can call this and go on writing to the listing.
    std::string Text() {
        std::fflush(listing_);
        std::rewind(listing_);
        std::string text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, listing_)) > 0) text.append(buffer, n);
        return text;
    }
    std::FILE* listing_ = nullptr;
    testsupport::FakeServices fakes;
    Cpp_LoadsData loads;
};

TEST_F(Listing, DistributedLoadEchoTableAndRows) {
    // Each point takes four values: x, y, normal pressure and shear stress. The eight values make
    // two points, and the empty line ends the data.
    TextInput in("0 10 100 0 5 10 -2.5 1\n\n");
    // List 2 is used so that the heading for second and third-stage computations is checked, which
    // stands both before and after the title.
    ASSERT_TRUE(loads.DistributedLoads(2).ReadInput(in.File(), listing_, true));
    const std::string text = Text();
    EXPECT_NE(text.find("TABLE NO. 12"), std::string::npos) << text;
    EXPECT_NE(text.find("2 NEW DISTRIBUTED LOAD DATA - SECOND/THIRD-STAGE COMPUTATIONS 2"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("                                  Normal        Shear\n"
                        "Point       X           Y        Pressure       Stress\n\n"
                        "   1    0.000000   10.000000        100.0          0.0\n"
                        "   2    5.000000   10.000000         -2.5          1.0\n"),
              std::string::npos)
        << text;
}

TEST_F(Listing, ReadingMessagesCarryTheFrameAndTheInputLine) {
    // Six values are one whole point and half of another, so the line is refused rather than read
    // as a single point, and the message quotes it as it was entered.
    TextInput in("0 10 100 0 5 10\n");
    ASSERT_FALSE(loads.DistributedLoads(1).ReadInput(in.File(), listing_, true));
    const std::string text = Text();
    EXPECT_NE(text.find("KLIVEN ERROR NUMBER 5380\n"
                        "ERROR IN DISTRIBUTED LOAD INPUT DATA.\n"
                        "Wrong number of values for coordinates for distributed loads (Stage 1)\n"
                        "6 values were input; integer multiples of 4 values (e. g. 4, 8, 12) are "
                        "required.\n"
                        "The following line of input data was entered:\n"
                        "0 10 100 0 5 10\n"),
              std::string::npos)
        << text;
}

TEST_F(Listing, ChecksWriteTheirBannerOnceBeforeTheFirstMessage) {
    // This load has no force and also shares its point with load 7, which gives the two messages
    // expected at the end.
    loads.LineLoads(1).AddByComponents(4, 1, 1, 0, 0);
    loads.LineLoads(1).AddByComponents(7, 1, 1, 5, 0);
    // Its force is zero as well, so if the second list were checked, the numbers below would hold
    // a further entry.
    loads.LineLoads(2).AddByComponents(1, 1, 1, 0, 0);  // not checked: single-stage
    EXPECT_FALSE(CheckLoadsAndReinforcement(loads, nullptr, 1e-8, false, listing_));
    const std::string text = Text();
    const std::string banner = "********** ERROR(S) OR WARNING(S) IN LINE LOAD DATA **********\n";
    ASSERT_NE(text.find(banner), std::string::npos) << text;
    // The first and the last place of the banner are the same, so it was written exactly once
    // although there are two messages.
    EXPECT_EQ(text.find(banner), text.rfind(banner));
    // A kind of load without messages gets no banner.
    EXPECT_EQ(text.find("DISTRIBUTED LOAD DATA"), std::string::npos);
    EXPECT_NE(text.find("Two line loads cannot have the same coordinates.\n\n"), std::string::npos)
        << text;
    std::vector<int> numbers;
    for (const auto& m : EmittedLoadMessages()) numbers.push_back(m.number);
    EXPECT_EQ(numbers, (std::vector<int>{5620, 5610}));
}

// A reinforcement line out in front of a wall, as a nail of negative length makes it, lies
// above the slope line: an error of the check, with the first point outside named.
TEST_F(Listing, ReinforcementOutsideTheSoilIsAnError) {
    // The points run from left to right, with the vertical face given by two points at the same x.
    Cpp_Line wall;  // ground at 0 in front of a wall at x = 0, at 10 behind it
    wall.AddPoint(-40, 0);
    wall.AddPoint(0, 0);
    wall.AddPoint(0, 10);
    wall.AddPoint(30, 10);
    TextInput in("1\n-29.5 8 0 0 -10 8 5 0 0.000001 8 5 0\n\n"
                 "2\n0 5 1 0 20 5 0 0\n\n\n");  // line 2 starts on the wall's face
    // No listing is passed to the reader, so the text examined below comes from the check alone.
    ASSERT_TRUE(loads.reinforcement.ReadInput(in.File(), nullptr, false));
    EXPECT_FALSE(CheckLoadsAndReinforcement(loads, &wall, 1e-8, false, listing_));
    const std::string text = Text();
    EXPECT_NE(text.find("KLIVEN ERROR NUMBER 5970\n"
                        "Reinforcement line number 1 lies outside the soil (above the slope "
                        "line).\n"
                        "Points above the slope line: 2 of 3; the first is point 1 - X: -29.50, "
                        "Y: 8.00.\n"),
              std::string::npos)
        << text;
    std::vector<int> numbers;
    for (const auto& m : EmittedLoadMessages()) numbers.push_back(m.number);
    EXPECT_EQ(numbers, (std::vector<int>{5970}));
}

// Regression: the check did not look at geogrid lengths, so a length of -20 from a file was
// caught only at Generate. A length a generation takes (an individual grid's, a layout's lowest
// and, with more than one layer, its highest) not above 0 is an error of the check, under the
// reinforcement banner; a layout of one layer has no highest grid to check.
TEST_F(Listing, GeogridLengthsNotAboveZeroAreErrors) {
    // Fills in just the fields these checks need. The second value in each pair is the unit index,
    // 0 for feet, and the spacing and elevation are valid so that only the lengths can give a
    // message.
    const auto layout = [](double lowest, double highest, int layers) {
        Cpp_GeogridLayout l;
        l.lowestElevation = {5, 0};
        l.lowestLength = {lowest, 0};
        l.highestLength = {highest, 0};
        l.verticalSpacing = {2, 0};
        l.numberOfLayers = layers;
        return l;
    };
    // The first layout fails by its lowest length of -20, while its highest of -5 is ignored as it
    // has one layer. The second fails by a highest length of 0, which shows that zero itself is
    // refused. The third is valid.
    loads.geogrids.Layouts() = {layout(-20, -5, 1), layout(10, 0, 3), layout(10, 12, 3)};
    loads.geogrids.GetIndividualGeogridList().AddGeogrid(40, 10, 0, 1);
    // The first argument is the elevation and the second the length, as the message for this grid
    // shows: -20.00 at Y: 45.50.
    loads.geogrids.GetIndividualGeogridList().AddGeogrid(45.5, -20, 0, 1);
    EXPECT_FALSE(CheckLoadsAndReinforcement(loads, nullptr, 1e-8, false, listing_));
    const std::string text = Text();
    EXPECT_NE(text.find("********** ERROR(S) OR WARNING(S) IN REINFORCEMENT DATA **********\n"),
              std::string::npos)
        << text;
    for (const char* message :
         {"KLIVEN ERROR NUMBER 5980\n"
          "Zero or negative length (= -20.00) for the lowest grid of geogrid layout number 1.\n"
          "The length must be greater than zero.\n",
          "KLIVEN ERROR NUMBER 5980\n"
          "Zero or negative length (= 0.00) for the highest grid of geogrid layout number 2.\n"
          "The length must be greater than zero.\n",
          "KLIVEN ERROR NUMBER 5980\n"
          "Zero or negative length (= -20.00) for individual geogrid number 2 at Y: 45.50.\n"
          "The length must be greater than zero.\n"})
        EXPECT_NE(text.find(message), std::string::npos) << message << text;
    std::vector<int> numbers;
    for (const auto& m : EmittedLoadMessages()) numbers.push_back(m.number);
    // Three messages and no more: the unused highest length of -5 and the valid grids add none.
    EXPECT_EQ(numbers, (std::vector<int>{5980, 5980, 5980}));

    // Lengths above 0 pass.
    ClearEmittedLoadMessages();
    loads.geogrids.Layouts() = {layout(10, -5, 1), layout(10, 12, 3)};
    // Removes the individual grid of length -20, which would make the second check fail again.
    loads.geogrids.DeleteAllGeogrids();
    loads.geogrids.GetIndividualGeogridList().AddGeogrid(40, 0.5, 0, 1);
    EXPECT_TRUE(CheckLoadsAndReinforcement(loads, nullptr, 1e-8, false, listing_));
    EXPECT_TRUE(EmittedLoadMessages().empty());
}

// Regression: a data line longer than the reader's old 54-value record is read whole.
TEST_F(Listing, LongDataLinesAreReadWhole) {
    // Each kind of data is put on one line of more than 54 values: 15 points of 4 values and 10
    // line loads of 6 values make 60 each, and 16 reinforcement points of 4 values make 64. A
    // reader that cut the line short would lose points, which the counts at the end would show.
    std::string dis, lin, rei = "1\n";
    for (int i = 0; i < 15; ++i) dis += std::to_string(i) + " 10 5 0 ";
    for (int i = 1; i <= 10; ++i) lin += std::to_string(i) + " " + std::to_string(i) + " 0 1 1 1 ";
    for (int i = 0; i < 16; ++i) rei += std::to_string(i) + " 0 1 0 ";
    // Reinforcement takes one more empty line than the loads: the first ends the points of the
    // line and the second ends the set of lines.
    TextInput d(dis + "\n\n"), l(lin + "\n\n"), r(rei + "\n\n\n");
    ASSERT_TRUE(loads.DistributedLoads(1).ReadInput(d.File(), nullptr, true));
    ASSERT_TRUE(loads.LineLoads(1).ReadInput(l.File(), nullptr, true));
    ASSERT_TRUE(loads.reinforcement.ReadInput(r.File(), nullptr, false));
    EXPECT_EQ(loads.DistributedLoads(1).Count(), 15);
    EXPECT_EQ(loads.LineLoads(1).Count(), 10);
    EXPECT_EQ(loads.reinforcement.FindLine(1)->NumberOfPoints(), 16);
}

TEST_F(Listing, SwitchingToAPiezometricLineAsksBeforeDiscardingPoints) {
    Cpp_DistributedLoadData& d = loads.DistributedLoads(1);
    // The number is refused before any question is asked, and the user is told why.
    EXPECT_FALSE(d.SetPiezometricLine(0));
    EXPECT_EQ(fakes.messageBoxes.Texts().back(),
              "Not a valid piezometric line number (= 0) for computing distributed loads.");
    d.AddPoint(0, 0, 1, 0);
    d.AddPoint(1, 0, 1, 0);
    // Answers are queued before the call that asks for them. With No the call returns false and
    // both points stay.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
    EXPECT_FALSE(d.SetPiezometricLine(3));
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(fakes.messageBoxes.requests.back().caption, "Discard distributed load points?");
    EXPECT_NE(fakes.messageBoxes.Texts().back().find("There are already 2 distributed load"),
              std::string::npos);
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    // With Yes the points are discarded and the line number is stored, so the list is ready for
    // points computed from the piezometric line.
    EXPECT_TRUE(d.SetPiezometricLine(3));
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.PiezometricLineNumber(), 3);

    // The generated points are listed in table 27 for stage 1.
    d.AddPoint(2, 5, 62.4, 0);
    d.PrintData(3, listing_);
    const std::string text = Text();
    EXPECT_NE(text.find("TABLE NO. 27"), std::string::npos) << text;
    EXPECT_NE(text.find("(Generated from piezometric line number 3)"), std::string::npos);
    EXPECT_NE(text.find("   1    2.000000    5.000000         62.4          0.0\n"),
              std::string::npos)
        << text;
}

}  // namespace
