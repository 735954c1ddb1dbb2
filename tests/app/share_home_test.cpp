// A user whose home folder is on a Samba share that smbnetfs mounts: the program's settings,
// its data folder and the document all on the share, reached through a client freshly mounted,
// as after a login. A real server and client of the test's own (tests/support/samba_share.h).

#include "app/application.h"
#include "app/command_line.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "core/file_io.h"
#include "model/data_sets.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/samba_share.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first lines of the bundled example, with a heading of its own: the data read back.
std::string DocumentText() {
    std::string text =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");
    const std::string heading = "-\nEmbankment on soft clay\n";
    text.replace(text.find(heading), heading.size(), "-\nEmbankment kept on the share\n");
    return text;
}

class ShareHome : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = testsupport::SambaShare::Impossible(); !why.empty())
            GTEST_SKIP() << why;
        share_.emplace(dir_.Path());
        if (!share_->Start()) GTEST_SKIP() << share_->Failure();
        // The home as the server keeps it.
        const fs::path served = share_->Served() / "home";
        fs::create_directories(served);
        testsupport::WriteFile(served / "embankment.preinput-kliven", DocumentText());
        if (!share_->Mount()) GTEST_SKIP() << share_->Failure();
        home_ = share_->Reached() / "home";
        cwd_ = fs::current_path();
        for (const auto& [variable, folder] :
             {std::pair{"HOME", home_}, std::pair{"XDG_CONFIG_HOME", home_ / ".config"},
              std::pair{"XDG_DATA_HOME", home_ / ".local" / "share"}}) {
            const char* old = std::getenv(variable);
            kept_.emplace_back(variable,
                               old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            ::setenv(variable, folder.c_str(), 1);
        }
    }
    void TearDown() override {
        for (const auto& [variable, old] : kept_)
            old ? ::setenv(variable, old->c_str(), 1) : ::unsetenv(variable);
        // The read made the document's folder current: left, so that the share can be unmounted.
        std::error_code ec;
        if (!cwd_.empty()) fs::current_path(cwd_, ec);
        app::SetCommandLineFile({});
        Cpp_FileIO::ResetForTests();
        if (share_) share_->Stop();
    }

    // The program started with file on its command line, as a user's login would start it: the
    // boxes it showed, and the first line of the heading it read ("" where it read none).
    std::pair<std::vector<std::string>, std::string> StartWith(const fs::path& file) {
        app::Application program({"dravonet", file.string()});
        testsupport::FakeServices fakes;
        app::MainFrame& frame = program.Frame();
        std::string heading;
        if (app::OpenCommandLineFile(frame)) {
            EXPECT_EQ(frame.Doc().PathName(), file);
            const std::vector<std::string>& lines =
                Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines();
            heading = lines.empty() ? "(none)" : lines.front();
        }
        return {fakes.messageBoxes.Texts(), heading};
    }

    testsupport::TempDir dir_;
    std::optional<testsupport::SambaShare> share_;
    fs::path home_;
    fs::path cwd_;
    std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

// Regression: the start opened its debug file in the data folder on the share with O_APPEND,
// which smbnetfs cannot ask of the server: it took the refusal for a lost connection and failed
// every call on the share for seconds, so that the start's look at its readable document there
// said "Unable to open input data file named ..." at every login. The debug file is made to
// append once open; the document opens, its data read, and the debug file keeps its lines.
TEST_F(ShareHome, TheDocumentInTheHomeOnTheShareOpensAtTheStart) {
    const fs::path document = home_ / "embankment.preinput-kliven";
    const auto [boxes, heading] = StartWith(document);
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_EQ(heading, "Embankment kept on the share");
    // The echo listing went beside it, and the debug file took the start's lines.
    EXPECT_TRUE(fs::exists(share_->Served() / "home" / "embankment.preoutput-kliven"));
    EXPECT_TRUE(fs::is_regular_file(share_->Served() / "home" / ".local" / "share" / "dravonet" /
                                    "debug.out"));
}

// Regression: a document the client cannot read at all (a share whose connection is lost answers
// EIO, the symptom of smbnetfs's dropped connection) gave a box that only named it, as if the file
// were not there. The box gives the system's reason, so that the user knows it is the share.
TEST_F(ShareHome, ADocumentTheClientCannotReadSaysTheSystemsReason) {
    const fs::path document = home_ / "embankment.preinput-kliven";
    testsupport::InterposedFileCalls calls;
    calls.AnswerUnder(document, EIO);
    const auto [boxes, heading] = StartWith(document);
    EXPECT_EQ(boxes, std::vector<std::string>{"Unable to open input data file named " +
                                              document.string() + " (Input/output error)."});
    EXPECT_EQ(heading, "");
}

}  // namespace
