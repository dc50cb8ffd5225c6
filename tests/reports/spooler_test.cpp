// Print-outs handed to a real spooler: a cupsd of the test's own, on a
// private port and configuration folder, whose queue writes each job to a
// file. The program is run as a user runs it, with --printer=lp:QUEUE and
// without --printer, and the job's PDF is read back.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/project_file.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/report_design.h"
#include "tests/screens/process.h"
#include "tests/support/design_test.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::ScratchDir;

// Runs a private cupsd and the built program as processes of their own, and judges the print-outs
// by the PDF files that reach the queue's folder. SpoolerTest saves a finished project and starts
// a CupsServer for each test; PrintAll drives the program through a key file, and Jobs reads back
// what the queue delivered. The spooler's commands and the program get the same environment, which
// points them at this server. Delivery goes on after lp has returned, so files are waited for.
constexpr const char* kCupsd = "/usr/sbin/cupsd";

// A port of the loopback address that nothing listens on just now.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the kernel to pick a free one at bind.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = -1;
  // getsockname overwrites the address with the port really given, in network byte order. If
  // either call fails, the result stays -1.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  // Closing gives the port up, so that cupsd can listen on it.
  close(s);
  return port;
}

// The spooler of one test, with the queue "tavirona" whose jobs land in out/.
class CupsServer {
 public:
  explicit CupsServer(const ScratchDir& dir) : dir_(dir), server_("127.0.0.1:" + std::to_string(FreePort())) {
    // The backends run as the spooler's own user, which must reach out/.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "bin/backend"})
      fs::create_directories(dir.path() / sub);
    fs::permissions(dir.path() / "out", fs::perms::all);
    // The system's own helper programs are linked into the private ServerBin. The backend folder
    // is left out of the list and is a real one, so the script below is the only backend in it.
    for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor"})
      fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, dir.path() / "bin" / sub);
    // CUPS calls a backend without arguments to list its devices, otherwise with the job number
    // first and, as a sixth argument, perhaps a file; without that the data comes on standard
    // input. Job 7 on tofile:/x/out/job ends as /x/out/job-7.pdf. Writing to .part and renaming
    // keeps Jobs, which looks for .pdf, from reading a half-written file.
    Write("bin/backend/tofile",
          "#!/bin/sh\n"
          "# Each job to a file of its own beside the one the device names.\n"
          "[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"Jobs to files\"'; exit 0; }\n"
          "out=\"${DEVICE_URI#tofile:}-$1.pdf\"\n"
          "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi && mv \"$out.part\" "
          "\"$out\"\n");
    fs::permissions(dir / "bin/backend/tofile", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                    fs::perms::others_read | fs::perms::others_exec);
    // Requests are allowed without a login, so lpadmin, cupsreject and the like run from the test
    // without asking for a password.
    Write("cupsd.conf", "Listen " + server_ +
                            "\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    const std::string root = dir.path().string();
    // Spool, cache, state, temporary files and logs are all placed under the scratch folder, apart
    // from those of a spooler installed on the machine.
    Write("cups-files.conf", "ServerRoot " + root + "\nServerBin " + root + "/bin\nRequestRoot " + root +
                                 "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nTempDir " + root +
                                 "/tmp\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
                                 "/log/access_log\nPageLog " + root + "/log/page_log\n");
    // With -f cupsd stays in the foreground, so the child process held here is the server itself
    // and not a launcher that exits.
    cupsd_ = std::make_unique<testing_support::Child>(
        std::vector<std::string>{kCupsd, "-f", "-c", dir / "cupsd.conf", "-s", dir / "cups-files.conf"},
        std::vector<std::string>{});
    running_ = testing_support::WaitUntil([&] { return Admin("lpstat -r").status == 0; }, std::chrono::seconds(20));
    // The queue can be made only once the scheduler answers. The -E after -p enables it and lets
    // it accept jobs. Should this fail, running_ goes back to false and SetUp stops with the log.
    if (running_) running_ = Admin("lpadmin -p tavirona -E -v " + Quote("tofile:" + (dir / "out/job"))).status == 0;
  }

  bool running() const { return running_; }
  // What a command of the spooler's, or the program, needs to find this server alone.
  std::string Environment() const {
    // LPDEST and PRINTER could name another default queue, and a user's lpoptions file under HOME
    // could do the same, so the first two are unset and HOME is moved.
    return "env -u LPDEST -u PRINTER -u DISPLAY -u WAYLAND_DISPLAY CUPS_SERVER=" + server_ +
           " HOME=" + Quote(dir_.path().string()) + " ";
  }
  testing_support::CommandResult Admin(const std::string& command) const {
    return testing_support::Run(Environment() + command + " 2>&1");
  }
  // The text of the jobs' PDF files, once the queue has written that many.
  std::string Jobs(size_t count) const {
    std::vector<fs::path> files;
    testing_support::WaitUntil(
        [&] {
          // The list is built anew at each poll; without this a file seen twice would be counted
          // twice.
          files.clear();
          for (const auto& entry : fs::directory_iterator(dir_.path() / "out"))
            if (entry.path().extension() == ".pdf") files.push_back(entry.path());
          return files.size() >= count;
        },
        std::chrono::seconds(20));
    // When the wait runs out, the text of the files that did come is returned, and the caller's
    // search decides. Folder order is unspecified, so callers search the text and do not rely on
    // which job comes first.
    std::string text;
    for (const fs::path& file : files) text += testing_support::PdfText(file.string());
    return text;
  }
  std::string Log() const { return testing_support::ReadFile(dir_.path() / "log/error_log"); }

 private:
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_.path() / name, std::ios::binary) << text;
  }

  // Held by reference, so the folder must outlive the server. SpoolerTest declares cupsDir_ before
  // cups_, and members are destroyed in reverse order.
  const ScratchDir& dir_;
  std::string server_;
  std::unique_ptr<testing_support::Child> cupsd_;
  bool running_ = false;
};

class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kCupsd)) GTEST_SKIP() << "no spooler to test with: " << kCupsd << " is not installed (cups)";
    // Without cupsd the test is skipped, but with it the client tools are required, and their
    // absence is a failure.
    ASSERT_TRUE(testing_support::HaveTool("lp") && testing_support::HaveTool("pdftotext"))
        << "cups-client and poppler-utils are installed with cups by tools/install-deps.sh";
    state::ProjectState p = testing_support::NewDesign();
    testing_support::FinishedDesign(p);
    state::MenuFlags flags{};
    flags.fill(true);
    const fs::path previous = fs::current_path();
    fs::create_directory(work_ / "work");
    // The project is saved by bare name into the current directory, so the test steps into the
    // work folder and back; PrintAll later opens PEC1.par there.
    fs::current_path(work_ / "work");
    ASSERT_TRUE(state::SaveProjectFile("PEC1", p, flags));
    fs::current_path(previous);
    cups_ = std::make_unique<CupsServer>(cupsDir_);
    ASSERT_TRUE(cups_->running()) << cups_->Log();
  }

  // The program on the project, printing every page, then the keys after
  // the print-out and leaving; its exit code. Snaps go to shot-NNN.txt.
  int PrintAll(const std::string& printer, const std::string& after = "") {
    // The first Enter leaves the title screen, the next keys open the print menu and choose its
    // eleventh item, all pages. Keys for message boxes come in between, and the last ones leave
    // the menus and answer the exit question.
    std::ofstream(work_ / "work/keys.txt") << "Enter Down*14 Enter Down*10 Enter " << after << " Esc Esc \"a\"\n";
    // The program starts inside the work folder because the key file, the shots and the project
    // are given by relative names.
    return testing_support::Run("cd " + Quote(work_ / "work") + " && " + cups_->Environment() + Quote(TAVIRONA_BINARY) +
                                " --keys=keys.txt --snap=shot " + printer + " PEC1.par >/dev/null 2>&1")
        .status;
  }
  std::string Screen(int n) const {
    return testing_support::ReadFile(work_.path() / "work" / ("shot-00" + std::to_string(n) + ".txt"));
  }

  ScratchDir work_, cupsDir_;
  std::unique_ptr<CupsServer> cups_;
};

// The PDF lp gets is the pages' tables, as the screens show them.
constexpr const char* kPageLine = "Reaktance tlumivky [Ω] 0.46";

TEST_F(SpoolerTest, AQueueNamedOrTheDefaultOneGetsTheJobsPdf) {
  EXPECT_EQ(PrintAll("--printer=lp:tavirona"), 0);
  std::string job = cups_->Jobs(1);
  EXPECT_NE(job.find("Název pece: PEC1"), std::string::npos) << job << cups_->Log();
  EXPECT_NE(job.find(kPageLine), std::string::npos) << job;
  EXPECT_NE(job.find("Úbytek tlaku [N/m²] 150.2e3"), std::string::npos) << job;

  // Without --printer the default queue is the one.
  ASSERT_EQ(cups_->Admin("lpadmin -d tavirona").status, 0);
  EXPECT_EQ(PrintAll(""), 0);
  // The first job's file stays in out/, so the second job is there once two files are.
  job = cups_->Jobs(2);
  EXPECT_NE(job.find(kPageLine), std::string::npos) << job << cups_->Log();
  EXPECT_FALSE(fs::exists(work_ / "work/PEC1-1.pdf")) << "no file where a queue took the job";
}

TEST_F(SpoolerTest, ARefusingQueueIsNamedAndAStoppedOneKeepsTheJob) {
  // A rejecting queue turns new jobs away, while a disabled one, further down, takes them and
  // holds them.
  ASSERT_EQ(cups_->Admin("cupsreject tavirona").status, 0);
  EXPECT_EQ(PrintAll("--printer=lp:tavirona", "snap Enter snap Enter"), 0) << "the program goes on";
  EXPECT_NE(Screen(1).find("Tisk není hotov !"), std::string::npos) << Screen(1);
  // The spooler's reason is cut to the width of the message, hence the dots in the expected text.
  EXPECT_NE(Screen(2).find("Tiskárna tavirona odmítla tisk: Destination \"tavirona\" is not accepti..."),
            std::string::npos)
      << Screen(2);
  ASSERT_EQ(cups_->Admin("cupsaccept tavirona").status, 0);

  // The queue accepts again by now, so the job is taken and only waits; one message appears, and
  // one Enter closes it.
  ASSERT_EQ(cups_->Admin("cupsdisable tavirona").status, 0);
  EXPECT_EQ(PrintAll("--printer=lp:tavirona", "snap Enter"), 0);
  EXPECT_NE(Screen(1).find("Tisk čeká, dokud se nespustí zastavená tiskárna tavirona"), std::string::npos) << Screen(1);
  ASSERT_EQ(cups_->Admin("cupsenable tavirona").status, 0);
  // The refused job left no file, so the one waited for is the job held while the queue was
  // stopped.
  const std::string job = cups_->Jobs(1);
  EXPECT_NE(job.find(kPageLine), std::string::npos) << "nothing lost once the queue runs\n" << cups_->Log();

  // No queue of that name.
  EXPECT_EQ(PrintAll("--printer=lp:nowhere", "snap Enter snap Enter"), 0);
  EXPECT_NE(Screen(1).find("Tisk není hotov !"), std::string::npos) << Screen(1);
  EXPECT_NE(Screen(2).find("Tiskárna nowhere odmítla tisk: The printer or class does not exist."), std::string::npos)
      << Screen(2);
}

}  // namespace
