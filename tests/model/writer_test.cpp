/*
 * Checks the text that WriteInputFile and its file-level wrappers produce, mostly by replacing the
 * real block writers with stubs that print a word and a stage number, so that order and stage can
 * be read straight from the output. Block writers, queries, settings, units and the current data
 * set are process-wide state, which the fixtures and the two plain tests set up and put back
 * themselves. Later tests cover failed writes, failure reasons per thread, registered queries and
 * the computation input file. The last two leave the stubs out: one sends units and materials
 * through reader and writer twice, the other checks the listing of an opened file.
 */
#include "model/writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <semaphore>
#include <string>
#include <thread>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/file_io.h"
#include "core/output_table.h"
#include "core/preferences.h"
#include "core/text_files.h"
#include "core/text_formats.h"
#include "core/units.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/read_input_file.h"
#include "model/subsystem_registration.h"
#include "profile/material_properties.h"
#include "registry/block_readers.h"
#include "registry/point_stress_queries.h"
#include "support/fake_services.h"
#include "support/test_support.h"

namespace {

// Answers the save questions in turn and records them.
struct ScriptedWarning : SaveMultistageWarning {
    // Used up from the front, one for each question. Once it is empty the answer is yes, so a test
    // that expects no question has to check the count in questions and cannot rely on the text
    // written.
    std::vector<bool> answers;
    // Handed back through dontWarn with each answer, as if the user had ticked the box beside it.
    bool tick = false;
    std::vector<std::string> questions;
    // Records the question before answering, so even a declined one is counted. The explanatory
    // text is only checked for not being empty.
    bool Ask(const std::string& text, const std::string& question, bool& dontWarn) override {
        questions.push_back(question);
        EXPECT_FALSE(text.empty());
        dontWarn = tick;
        const bool answer = answers.empty() ? true : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    }
};

// Gives each test one fresh data set, stub writers for the blocks and switches (multiStage,
// defined, secondStage) that stand for what the data would say. A test sets the switches, calls
// Write and compares the markers.
class Writer : public ::testing::Test {
protected:
    // The resets come first because settings, units, writers and data sets outlive a test.
    // Graphics output is switched off here, so a test that wants the "GRAphics output file" line
    // has to turn it on itself.
    void SetUp() override {
        Cpp_KlivenSettings::Reset();
        ResetUnits();
        ClearBlockWriters();
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_Kliven4Data::CurrentDataSet();
        Cpp_Kliven4DataSet::SetGraphicsOutputFlag(false);
        SaveMultistageWarningSlot().Set(&warning);
        // Every block writes a marker line with its stage.
        for (int i = 0; i < static_cast<int>(e_WriterBlock::Count); ++i) {
            auto block = static_cast<e_WriterBlock>(i);
            // The block is captured by value because the stub runs long after this loop step has
            // ended. Returning true reports success; a stub that returns false makes the whole
            // write fail, as AFailedWriteLeavesThePreviousFile shows.
            RegisterBlockWriter(
                block, [block](Cpp_Kliven4DataSet&, std::FILE* f, int stage, const s_BlockWrite&) {
                    std::fprintf(f, "%s %d\n", WriterBlockWord(block), stage);
                    return true;
                });
        }
        // Both queries read the members through this at the time of the call, so a test can change
        // multiStage or defined between two writes without registering anything again.
        RegisterAnalysisQueries([this](const Cpp_Kliven4DataSet&) { return multiStage; },
                                [this](const Cpp_Kliven4DataSet&) { return defined; });
        // Four kinds take their second-stage answer from the secondStage set. Materials are not
        // among them: for those a test has to put real stage 2 data into the data set with
        // AddStageTwoMaterial.
        for (auto b : {e_WriterBlock::PiezometricLines, e_WriterBlock::InterpolationData,
                       e_WriterBlock::DistributedLoads, e_WriterBlock::LineLoads})
            RegisterSecondStageQuery(
                b, [this, b](const Cpp_Kliven4DataSet&) { return secondStage.count(b) > 0; });
    }
    // The warning slot is emptied while the warning member still exists, since it was given that
    // member's address. The graphics flag goes back to true, not to the false that SetUp chose, so
    // that other tests find it on.
    void TearDown() override {
        SaveMultistageWarningSlot().Reset();
        ClearBlockWriters();
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_Kliven4DataSet::SetGraphicsOutputFlag(true);
        Cpp_KlivenSettings::Reset();
        ResetUnits();
    }
    // Writes the current data set to memory and returns the text. With document true it is written
    // as the user's document, with false as computation input. A failed write marks the test as
    // failed but still returns whatever text was produced.
    std::string Write(bool document) {
        OutputText out;
        EXPECT_TRUE(WriteInputFile(*Cpp_Kliven4Data::CurrentDataSet(), document, false, out.get()));
        return out.Text();
    }
    // Fills only stage 2 of material 1: unit weight, strength option and pore pressure. This makes
    // the material data itself report a second stage, without any entry in secondStage.
    void AddStageTwoMaterial() {
        auto* m =
            Cpp_Kliven4Data::CurrentDataSet()->MaterialData().GetMaterialList().FindOrCreate(1);
        m->Stage(2).SetUnitWeight(120);
        m->GetShearStrengthRecord(2).SetStrengthOption(13);
        m->GetPorePressureRecord(2).SetNotApplicable();
    }
    ScriptedWarning warning;
    bool multiStage = false;
    bool defined = false;
    std::set<e_WriterBlock> secondStage;
};

// Two writes of the same heading. The first is a document with graphics on and an analysis
// defined, the second has all three off. The external-file block appears twice in the document,
// once for each stage, and ahead of the units. In the second text NAI, GEO, EXT, the graphics line
// and CON are gone, and "COMpute" has become "NO compute".
TEST_F(Writer, BlocksComeInTheirFixedOrder) {
    Cpp_Kliven4Data::CurrentDataSet()->HeadingAddress()->AddLine("Example slope");
    Cpp_Kliven4DataSet::SetGraphicsOutputFlag(true);
    defined = true;
    EXPECT_EQ(
        Write(true),
        "NAI 1\nGEO 1\nEXTernal file data follow -\nEXT 1\nEXT 2\nENGlish units\nHEAding follows -\nExample slope\n\n"
        "PRO 1\nPIE 1\nINT 1\nSLO 1\nDIS 1\nLIN 1\nREI 1\nANA 1\n"
        "GRAphics output file\nCON 1\nCOMpute\n");
    defined = false;
    Cpp_Kliven4DataSet::SetGraphicsOutputFlag(false);
    EXPECT_EQ(Write(false), "ENGlish units\nHEAding follows -\nExample slope\n\n"
                            "PRO 1\nPIE 1\nINT 1\nSLO 1\nDIS 1\nLIN 1\nREI 1\nANA 1\nNO compute\n");
    EXPECT_TRUE(warning.questions.empty());
}

// secondStage stays empty here, so PIE 2, INT 2, DIS 2 and LIN 2 appear because of multiStage
// alone. The second-stage part sits between the reinforcement and the analysis blocks, which are
// written for stage 1 only.
TEST_F(Writer, MultiStageAnalysesWriteEverySecondStageKindWithoutAsking) {
    multiStage = true;
    const std::string text = Write(false);
    EXPECT_NE(text.find("REI 1\nSECond stage input data\nPIE 2\nINT 2\nDIS 2\nLIN 2\nANA 1\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(warning.questions.empty());
}

// Three writes as computation input: one kind accepted, the same kind declined, then two kinds
// with different answers. Declining the only kind drops the "SECond stage input data" line as
// well, so REI 1 is followed directly by ANA 1.
TEST_F(Writer, SecondStageDataWithoutMultiStageAreWrittenOnlyWhenTheUserAgrees) {
    secondStage = {e_WriterBlock::LineLoads};
    warning.answers = {true};
    EXPECT_NE(Write(false).find("REI 1\nSECond stage input data\nLIN 2\nANA 1\n"),
              std::string::npos);
    ASSERT_EQ(warning.questions.size(), 1u);
    EXPECT_EQ(warning.questions[0], "Do you want to save the second stage line load data anyway?");

    warning.answers = {false};
    EXPECT_NE(Write(false).find("REI 1\nANA 1\n"), std::string::npos);

    // Materials yes, piezometric lines no: the header comes once, before the materials.
    AddStageTwoMaterial();
    // Replaces the line loads of the writes above, so this write has two kinds to ask about. The
    // answers are taken in the order of asking: materials get true, piezometric lines get false.
    secondStage = {e_WriterBlock::PiezometricLines};
    // Without this the count below would include the questions of the two earlier writes and come
    // to 4 instead of 2.
    warning.questions.clear();
    warning.answers = {true, false};
    const std::string text = Write(false);
    EXPECT_NE(text.find("REI 1\nSECond stage input data\nMATerial property data follow -\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("PIE 2"), std::string::npos);
    EXPECT_EQ(warning.questions.size(), 2u);
}

// Two kinds have second-stage data but only the first leads to a question: the tick turns
// ShowWarnings off in the middle of the write, and LIN 2 is then written unasked. The second write
// adds no question either, so the count stays at 1.
TEST_F(Writer, DontWarnAgainAnswersYesFromThenOn) {
    secondStage = {e_WriterBlock::DistributedLoads, e_WriterBlock::LineLoads};
    warning.tick = true;
    warning.answers = {true};
    EXPECT_NE(Write(false).find("SECond stage input data\nDIS 2\nLIN 2\n"), std::string::npos);
    EXPECT_EQ(warning.questions.size(), 1u);
    EXPECT_FALSE(Cpp_KlivenSettings::ShowWarnings());
    Write(false);
    EXPECT_EQ(warning.questions.size(), 1u);
}

// The user's own document never loses second-stage data to the save question.
TEST_F(Writer, TheDocumentKeepsSecondStageDataWithoutAsking) {
    // Both answers are set to no, so any question put to the user would drop data and show up in
    // the text as well as in the count. The save goes through the document path, which keeps
    // materials and interpolation data of stage 2.
    AddStageTwoMaterial();
    secondStage = {e_WriterBlock::InterpolationData};
    warning.answers = {false, false};
    const std::string text = Write(true);
    EXPECT_NE(text.find("SECond stage input data\nMATerial property data follow -\n"),
              std::string::npos);
    EXPECT_NE(text.find("INT 2\n"), std::string::npos);
    EXPECT_TRUE(warning.questions.empty());
}

// Regression: a second-stage kind held only as a record that writes nothing (a point-file record
// without points, say) gave a "SECond stage input data" line with nothing after it, which the
// next save dropped. Without multi-stage analyses such a kind adds no second stage.
TEST_F(Writer, ASecondStageKindThatWritesNothingAddsNoSecondStageLine) {
    // Takes the place of the stub from SetUp. For stage 2 it reports success without writing a
    // byte, which is the case under test: the query says there is data, the writer adds none.
    RegisterBlockWriter(e_WriterBlock::InterpolationData,
                        [](Cpp_Kliven4DataSet&, std::FILE* f, int stage, const s_BlockWrite&) {
                            if (stage == 1) std::fputs("INT 1\n", f);
                            return true;
                        });
    secondStage = {e_WriterBlock::InterpolationData};
    for (bool document : {true, false}) {
        // Refilled on each pass, so that the computation input, where a question may be asked,
        // gets a yes. The missing line therefore comes from the empty output and not from a
        // refusal.
        warning.answers = {true};
        const std::string text = Write(document);
        EXPECT_EQ(text.find("SECond"), std::string::npos) << text;
        EXPECT_NE(text.find("INT 1\nSLO 1\n"), std::string::npos) << text;
    }
    // With line loads as well, the line comes once, before them.
    secondStage = {e_WriterBlock::InterpolationData, e_WriterBlock::LineLoads};
    const std::string text = Write(true);
    EXPECT_NE(text.find("REI 1\nSECond stage input data\nLIN 2\nANA 1\n"), std::string::npos)
        << text;
    // Multi-stage analyses keep the line, every kind empty or not.
    multiStage = true;
    // With no kind reporting second-stage data, the header and the other three markers depend on
    // multiStage alone. INT 2 is absent because the replaced stub still writes nothing for stage
    // 2.
    secondStage.clear();
    EXPECT_NE(Write(true).find("REI 1\nSECond stage input data\nPIE 2\nDIS 2\nLIN 2\nANA 1\n"),
              std::string::npos);
}

// Unit system 3 is the one written as "OTHer units". The document adds a line with the codes of
// the length and force units, both 4 for metres and kilonewtons. In the computation input PRO 1
// follows the heading line directly, which shows that the codes are left out.
TEST_F(Writer, OtherUnitsNameTheirUnitsInTheDocumentOnly) {
    SetUnitSystem(3);
    SetOtherUnits(LengthMeters, ForceKilonewtons);
    EXPECT_NE(Write(true).find("EXT 2\nOTHer units\n         4        4\nPRO 1\n"),
              std::string::npos);
    EXPECT_NE(Write(false).find("OTHer units\nPRO 1\n"), std::string::npos);
}

TEST_F(Writer, AFailedWriteLeavesThePreviousFile) {
    testsupport::TempDir dir;
    const auto target = dir.Path() / "slope.preinput-kliven";
    testsupport::WriteFile(target, "previous\n");
    auto& dataSet = *Cpp_Kliven4Data::CurrentDataSet();
    // Reinforcement comes late in the block order, so the failure arrives after profile lines,
    // loads and other blocks have been written. A writer that streamed straight into the target
    // would already have destroyed "previous" by then.
    RegisterBlockWriter(e_WriterBlock::Reinforcement, [](Cpp_Kliven4DataSet&, std::FILE*, int,
                                                         const s_BlockWrite&) { return false; });
    EXPECT_FALSE(WriteInputFileTo(dataSet, true, target));
    EXPECT_EQ(testsupport::ReadFile(target), "previous\n");
    // Counts the entries of the folder: just the old target may remain, so a failed write must not
    // leave a partial or temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(WriteInputFileTo(dataSet, true, dir.Path() / "missing" / "x.preinput-kliven"));

    // Drops the marker stubs, including the failing one, so the text below comes from the real
    // writers. The analysis writer registered next succeeds without output, which keeps analysis
    // lines out of the expected text.
    ClearBlockWriters();
    RegisterBlockWriter(e_WriterBlock::Analysis, [](Cpp_Kliven4DataSet&, std::FILE*, int,
                                                    const s_BlockWrite&) { return true; });
    // The extra callback gets the same open file and runs before the blocks, hence the "VIEw" line
    // at the top. Its bool result reports success in the same way as a block writer's.
    EXPECT_TRUE(WriteInputFileTo(dataSet, true, target, [](std::FILE* f) {
        std::fputs("VIEw data follow -\n", f);
        return true;
    }));
    // The document always carries the external-file records of both stages.
    EXPECT_EQ(testsupport::ReadFile(target),
              "VIEw data follow -\n"
              "EXTernal file data follow -\n"
              "0 = do NOT import pressures from file\n0 = do NOT import r-sub-u values from file\n"
              "0 = do NOT import strength values from file\n"
              "0 = do NOT import pressures from file\n0 = do NOT import r-sub-u values from file\n"
              "0 = do NOT import strength values from file\n"
              "ENGlish units\nNO compute\n");
}

// Each write keeps its own failure in its s_FileWrite, and a thread's LastWriteFailureReason is
// that of its own last write: a write in another thread (a recovery written at an ending while
// the main thread reports a failed save) changes neither, whichever comes first.
TEST_F(Writer, EachWriteKeepsItsOwnFailureWhateverAnotherThreadWrites) {
    // Runs the pair of writes twice with the roles swapped, so that the failing write comes once
    // before and once after the good one. The main thread's own failed save is made first and its
    // reason must survive both rounds.
    testsupport::TempDir dir;
    auto& dataSet = *Cpp_Kliven4Data::CurrentDataSet();
    const auto fine = dir.Path() / "fine.preinput-kliven";
    // The parent folder "missing" is not created, so opening a file there fails. The main thread
    // and the failing thread use this same path, which is why their reasons can be compared for
    // equality.
    const auto unwritable = dir.Path() / "missing" / "x.preinput-kliven";
    // The main thread's failed save, before and after the others' writes.
    EXPECT_FALSE(WriteInputFileTo(dataSet, true, unwritable));
    const std::string mainReason = LastWriteFailureReason();
    ASSERT_FALSE(mainReason.empty());
    for (const bool failingFirst : {true, false}) {
        SCOPED_TRACE(failingFirst ? "the failing write first" : "the fine write first");
        s_FileWrite failing{unwritable, {}, {}, {}, {}};
        s_FileWrite written{fine, {}, {}, {}, {}};
        // first and second name the order of the writes, failing and written their expected
        // outcome. The references let the thread code stay the same in both rounds while the
        // checks can use either pair of names.
        s_FileWrite& first = failingFirst ? failing : written;
        s_FileWrite& second = failingFirst ? written : failing;
        // The first thread writes and lets the second write; it reads its reason after that.
        std::binary_semaphore firstWrote{0}, secondWrote{0};
        std::string firstSees, secondSees;
        bool firstOk = false, secondOk = false;
        std::thread one([&] {
            firstOk = WriteInputFileTo(dataSet, e_WrittenFor::Document, first);
            firstWrote.release();
            secondWrote.acquire();
            firstSees = LastWriteFailureReason();
        });
        std::thread two([&] {
            firstWrote.acquire();
            secondOk = WriteInputFileTo(dataSet, e_WrittenFor::Recovery, second);
            secondSees = LastWriteFailureReason();
            secondWrote.release();
        });
        // The strings and bools filled by the threads are read after both joins, so the checks
        // need no lock.
        one.join();
        two.join();
        // With failingFirst true the first write must fail and the second succeed; with false it
        // is the reverse. So firstOk is the opposite of failingFirst and secondOk equals it.
        EXPECT_EQ(firstOk, !failingFirst);
        EXPECT_EQ(secondOk, failingFirst);
        EXPECT_EQ(failing.failure, mainReason);
        EXPECT_EQ(written.failure, "");
        EXPECT_EQ(firstSees, first.failure);
        EXPECT_EQ(secondSees, second.failure);
        // Asked in the main thread, which has written nothing since its failed save, so neither
        // the success nor the failure in the other threads may have replaced its reason.
        EXPECT_EQ(LastWriteFailureReason(), mainReason);
    }
    EXPECT_TRUE(std::filesystem::exists(fine));
}

// The queries the point stresses ask are registered once: the writer's start-up wiring, which
// every write runs (a recovery's too, in any thread), registers a query only where there is
// none, so that a query in place is never assigned while another thread may call it, and one a
// test registered stays.
TEST_F(Writer, TheWiringOfEveryWriteLeavesThePointStressQueriesInPlace) {
    // Copies, not references to the registered queries, because the test replaces those and has to
    // put the earlier ones back.
    const Cpp_PiezometricPressureQuery piezometricBefore = RegisteredPiezometricPressureQuery();
    const Cpp_InterpolatedValueQuery interpolatedBefore = RegisteredInterpolatedValueQuery();
    // Puts the earlier queries back in its destructor, so this also happens when one of the ASSERT
    // lines below leaves the test early. It refers to the two copies above, which are declared
    // before it and so are destroyed after it.
    struct Restore {
        const Cpp_PiezometricPressureQuery& piezometric;
        const Cpp_InterpolatedValueQuery& interpolated;
        ~Restore() {
            RegisterPiezometricPressureQuery(piezometric);
            RegisterInterpolatedValueQuery(interpolated);
        }
    } restore{piezometricBefore, interpolatedBefore};
    using PiezometricFunction =
        bool (*)(const Cpp_Kliven4DataSet&, int, int, double, double, double&);
    using InterpolatedFunction =
        int (*)(const Cpp_Kliven4DataSet&, int, int, int, double, double, double&);
    // The lambda is converted to a plain function pointer before it is registered.
    // target<PiezometricFunction>() finds a held callable only by its exact type, and a function
    // pointer can also be compared with ==, which a lambda object cannot.
    const PiezometricFunction piezometric = [](const Cpp_Kliven4DataSet&, int, int, double, double,
                                               double& pressure) {
        pressure = 31.0;
        return true;
    };
    const InterpolatedFunction interpolated = [](const Cpp_Kliven4DataSet&, int, int, int, double,
                                                 double, double& value) {
        value = 0.25;
        return 0;
    };
    // Without queries the wiring registers its own.
    RegisterPiezometricPressureQuery({});
    // An empty query counts as none, so after these two calls the wiring has to fill both places.
    // The checks below rely on an empty query converting to false.
    RegisterInterpolatedValueQuery({});
    InitializeBlockWriters();
    EXPECT_TRUE(RegisteredPiezometricPressureQuery());
    EXPECT_TRUE(RegisteredInterpolatedValueQuery());
    // A test's queries stay through the wiring and the writes of every kind.
    RegisterPiezometricPressureQuery(piezometric);
    RegisterInterpolatedValueQuery(interpolated);
    // Run once directly and then again through the writes in the loop, which cover the four
    // purposes named there. One assignment in any of these runs would replace the test's queries
    // and be caught by the comparison at the end.
    InitializeBlockWriters();
    for (const e_WrittenFor writtenFor : {e_WrittenFor::ComputationInput, e_WrittenFor::Document,
                                          e_WrittenFor::Recovery, e_WrittenFor::DocumentDigest}) {
        OutputText out;
        s_BlockWrite write;
        write.writtenFor = writtenFor;
        EXPECT_TRUE(WriteInputFile(*Cpp_Kliven4Data::CurrentDataSet(), write, false, out.get()));
    }
    const auto* piezometricHeld =
        RegisteredPiezometricPressureQuery().target<PiezometricFunction>();
    const auto* interpolatedHeld =
        RegisteredInterpolatedValueQuery().target<InterpolatedFunction>();
    // target returns null when a callable of another type is held, for example one put there by
    // the wiring, so this has to be checked before the pointers are followed.
    ASSERT_NE(piezometricHeld, nullptr);
    ASSERT_NE(interpolatedHeld, nullptr);
    EXPECT_EQ(*piezometricHeld, piezometric);
    EXPECT_EQ(*interpolatedHeld, interpolated);
}

// Adds a temporary current folder and fake dialogs and message boxes to the Writer fixture, for
// the tests of WriteComputationInputFile.
class ComputationInput : public Writer {
protected:
    // The base set-up has to run first, since this hides the one inherited from Writer. The old
    // current folder is remembered before the change so that TearDown can return to it.
    void SetUp() override {
        Writer::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }
    // Leaves the temporary folder before the dir member is destroyed, then clears the state this
    // fixture added, and ends with the base clean-up.
    void TearDown() override {
        std::filesystem::current_path(previous);
        Cpp_DataErrorOutput::ResetForTests();
        Cpp_FileIO::ResetForTests();
        Writer::TearDown();
    }
    testsupport::TempDir dir;
    std::filesystem::path previous;
    testsupport::FakeServices fakes;
};

// The first call comes before this test registers a data check, the second has one that finds
// errors. Both are refused with a message box, which makes two requests, and no file may appear at
// the path.
TEST_F(ComputationInput, ErrorsInTheDataOrNoCheckRefuseTheFile) {
    std::filesystem::path path = dir.Path() / "slope.input-kliven";
    EXPECT_FALSE(WriteComputationInputFile(nullptr, path, false));
    RegisterDataCheck([](Cpp_Kliven4DataSet&) { return false; });
    EXPECT_FALSE(WriteComputationInputFile(nullptr, path, false));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
    EXPECT_EQ(fakes.messageBoxes.requests[1].caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests[1].text,
              "Errors in data - cannot write KLIVEN4 input data file.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ComputationInput, ACheckedDataSetIsWrittenUnderTheChosenName) {
    RegisterDataCheck([](Cpp_Kliven4DataSet&) { return true; });
    std::filesystem::path path = dir.Path() / "slope.input-kliven";
    EXPECT_FALSE(WriteComputationInputFile(nullptr, path, true));  // the dialog is cancelled
    const auto chosen = dir.Path() / "other.input-kliven";
    // The earlier call had no answer queued, which the fake dialog treats as Cancel. With this one
    // queued the write goes ahead, path is changed to the chosen name, and Cpp_FileIO keeps that
    // name as the computation input file.
    fakes.fileDialogs.saveAnswers.push_back(chosen);
    ASSERT_TRUE(WriteComputationInputFile(nullptr, path, true));
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(Cpp_FileIO::GetComputationInputFileName(), chosen);
    EXPECT_EQ(fakes.fileDialogs.saveRequests.back().title, "Open file for KLIVEN  data");
    EXPECT_NE(testsupport::ReadFile(chosen).find("ENGlish units\nPRO 1\n"), std::string::npos);
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
}

// A file of units and materials of both stages, read through the reader, written back and read
// again, gives the same text.
TEST(UnitsAndMaterialsFile, ReadsEchoesAndWritesBack) {
    // This is a plain TEST without the Writer fixture, so it prepares the shared state itself.
    // Clearing the block writers matters most: marker stubs left registered would be used in place
    // of the real ones. The fixed run time text keeps the clock out of the listing.
    Cpp_KlivenSettings::Reset();
    ResetUnits();
    ClearBlockReaders();
    InitializeBlockReaders();
    ClearBlockWriters();
    SetRunTimeText("today");
    const std::string file = "SI  units\n"
                             "MATerial property data follow -\n"
                             "     1 Clay\n"
                             "          18.5 = unit weight\n"
                             "          Very Strong\n"
                             "     2 Sand\n"
                             "          Vary laterally (unit weights)\n"
                             "          0 18\n"
                             "          50 19.5\n"
                             "\n"
                             "          Very Strong\n"
                             "\n"
                             "SECond stage input data\n"
                             "MATerial property data follow -\n"
                             "     1 Clay\n"
                             "          Interpolate unit weights\n"
                             "          Very Strong\n"
                             "\n"
                             "NO compute\n";
    // One full pass: a new data set reads the text, its echo goes to listingText, and the data set
    // is written as a document. Deleting the data sets first keeps the second pass from finding
    // materials of the first.
    auto readAndWrite = [](const std::string& text, std::string& listingText) {
        Cpp_Kliven4Data::DeleteAllDataSets();
        InputText in(text);
        OutputText listing;
        Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::NewDataSet(1, false);
        ds->ResetForNewData();
        bool endFlag = false;
        EXPECT_TRUE(ds->ReadInputData(nullptr, in.get(), listing.get(), endFlag));
        listingText = listing.Text();
        Cpp_Kliven4DataSet::SetGraphicsOutputFlag(false);
        OutputText out;
        EXPECT_TRUE(WriteInputFile(*ds, true, false, out.get()));
        return out.Text();
    };
    std::string listing, again;
    const std::string written = readAndWrite(file, listing);
    EXPECT_EQ(GetUnitSystem(), 2);
    // The text differs from the input in form but not in data: 18.5 comes back as 18.5000 in a
    // wider column, and the external-file records of both stages are added because a document
    // carries them even when the input had none.
    EXPECT_EQ(written,
              "EXTernal file data follow -\n"
              "0 = do NOT import pressures from file\n0 = do NOT import r-sub-u values from file\n"
              "0 = do NOT import strength values from file\n"
              "0 = do NOT import pressures from file\n0 = do NOT import r-sub-u values from file\n"
              "0 = do NOT import strength values from file\n"
              "SI  units\n"
              "MATerial property data follow -\n"
              "     1 Clay\n"
              "             18.5000 = unit weight\n"
              "          Very Strong\n"
              "     2 Sand\n"
              "          Vary laterally (unit weights)\n"
              "                  0.000000   18.0000\n"
              "                 50.000000   19.5000\n"
              "\n"
              "          Very Strong\n"
              "\n"
              "SECond stage input data\n"
              "MATerial property data follow -\n"
              "     1 Clay\n"
              "          Interpolate unit weights\n"
              "          Very Strong\n"
              "\n"
              "NO compute\n");
    // The second pass starts from the writer's own text, where spacing and decimals are already in
    // their final form, so it has to come back unchanged. Its echo goes to again, which leaves
    // listing with the echo of the first pass for the checks below.
    EXPECT_EQ(readAndWrite(written, again), written);
    for (const char* part : {"TABLE NO. 2\n", "TABLE NO. 4\n", "TABLE NO. 5\n",
                             "SI units (meters, Newtons) will be used.\n",
                             "Constant unit weight of soil (material): 18.5000\n",
                             "Data entered for 1 new materials\n"})
        EXPECT_NE(listing.find(part), std::string::npos) << part << listing;
    // No TearDown does this for a plain TEST, so the readers, data sets, error output, listing,
    // graphics flag and units are put back here for the tests that follow.
    ClearBlockReaders();
    Cpp_Kliven4Data::DeleteAllDataSets();
    Cpp_DataErrorOutput::ResetForTests();
    testsupport::DetachListing();
    Cpp_Kliven4DataSet::SetGraphicsOutputFlag(true);
    ResetUnits();
}

// Opening a file of units and materials writes their echo tables to the listing beside it.
TEST(UnitsAndMaterialsFile, TheListingOfAnOpenedFileHasTheirTables) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    const auto previous = std::filesystem::current_path();
    Cpp_KlivenSettings::Reset();
    ResetUnits();
    SetRunTimeText("today");
    // This test registers no block readers of its own, so the tables expected below also show that
    // ReadInputDataFile sets them up. The listing is looked for under the same stem, as
    // slope.preoutput-kliven.
    const auto file = dir.Path() / "slope.preinput-kliven";
    testsupport::WriteFile(file,
                           "OTHer units\n     4    4\n"
                           "MATerial property data follow -\n"
                           "     3 Rock\n          25 = unit weight\n          Very Strong\n\n"
                           "SECond stage input data\n"
                           "MATerial property data follow -\n"
                           "     3 Rock\n          26 = unit weight\n          Very Strong\n\n"
                           "COMpute\n");
    EXPECT_TRUE(ReadInputDataFile(nullptr, file));
    // Returns to the folder the test started in before the temporary one goes away, whatever the
    // current folder is after opening the file.
    std::filesystem::current_path(previous);
    const std::string listing = testsupport::ReadFile(dir.Path() / "slope.preoutput-kliven");
    // The unit weight 25 is echoed as 25.00 here, with two decimals, while the SI file of the test
    // above gets four (18.5000).
    for (const char* part :
         {"TABLE NO. 2\n", "* UNITS INFORMATION *",
          "Other units (not English or SI) will be used.\n",
          "Number of decimals for angles in output: 2\n", "TABLE NO. 4\n",
          "* NEW MATERIAL PROPERTY DATA - CONVENTIONAL/FIRST-STAGE COMPUTATIONS *",
          "------------------- DATA FOR MATERIAL NUMBER 3 -------------------\n",
          "------------------------------------------------------------------\nDescription: Rock\n",
          "Constant unit weight of soil (material): 25.00\n",
          "SHEAR STRENGTH IS VERY LARGE (INFINITE)\n", "TABLE NO. 5\n",
          "2 NEW MATERIAL PROPERTY DATA - SECOND_STAGE COMPUTATIONS 2\n"})
        EXPECT_NE(listing.find(part), std::string::npos) << part << "\n" << listing;
    auto* material =
        Cpp_Kliven4Data::CurrentDataSet()->MaterialData().GetMaterialList().FindMaterial(3);
    ASSERT_NE(material, nullptr);
    // Stage 2 was given as 26 and stage 1 as 25, so this value shows that the second-stage block
    // was stored in its own stage and did not fall back to the first.
    EXPECT_EQ(material->GetConstantUnitWeight(2), 26.0);
    Cpp_Kliven4Data::DeleteAllDataSets();
    Cpp_DataErrorOutput::ResetForTests();
    Cpp_FileIO::ResetForTests();
    ClearBlockReaders();
    ResetUnits();
}

}  // namespace
