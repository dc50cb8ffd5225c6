/*
 * Runs print jobs and the file-saving layer against real files, links, FIFOs, sockets and shell
 * commands. The fixture moves the process into a fresh folder, so the relative names in its tests
 * land there, and afterwards goes back, deletes the folder and clears the printer destination,
 * which is shared state that every PrintJob here opens from. The save tests check the bytes
 * written and also what lies beside them, because a save goes through a temporary file that must
 * not stay behind. Several of them depend on whether the test runs as root.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "platform/printer.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    // The test name and the process id together keep tests that run at the same time in separate
    // processes out of each other's folder.
    dir_ = fs::temp_directory_path() /
           ("tavirona-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    // Anything left under the same name would upset the tests that count folder entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The process has to leave the folder before it is deleted; otherwise current_path() in the
    // next SetUp would throw, its working directory being gone.
    fs::current_path(old_);
    fs::remove_all(dir_);
    // The destination outlives the job and the test, and JobsAppendToAFileOrGoThroughACommand
    // starts by expecting that none is set.
    platform::SetPrinterDestination({});
  }
  // A missing file reads as an empty string, so a match with non-empty text also shows that the
  // file exists.
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path old_, dir_;
};

using PrinterTest = InTempDir;
using FilesTest = InTempDir;

TEST_F(PrinterTest, JobsAppendToAFileOrGoThroughACommand) {
  platform::PrintJob job;
  EXPECT_FALSE(job.Open()) << "no printer without a setting";

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("prn.txt"));
  // The same job object is opened twice. The second Open must append: one that truncated the file
  // would leave only "second\r\n".
  for (const char* text : {"first", "second"}) {
    ASSERT_TRUE(job.Open());
    job.WriteLine(text);
    EXPECT_TRUE(job.Close());
  }
  EXPECT_EQ(Read("prn.txt"), "first\r\nsecond\r\n");

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("|tr a-z A-Z > piped.txt"));
  ASSERT_TRUE(job.Open());
  job.WriteLine("page");
  // Close has to wait for the command to end, because piped.txt is read right after it.
  EXPECT_TRUE(job.Close());
  EXPECT_EQ(Read("piped.txt"), "PAGE\r\n");

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("|exit 3"));
  // Open succeeds although the command will fail; its exit status is known only at Close.
  ASSERT_TRUE(job.Open());
  EXPECT_FALSE(job.Close()) << "a failing command is a failed job";

  platform::SetPrinterDestination(*platform::ParsePrinterDestination("no/such/dir/prn.txt"));
  EXPECT_FALSE(job.Open());
}

TEST(PrinterDestinationTest, EveryKindOfTheCommandLineAndWhatNamesNothing) {
  using platform::PrinterKind;
  struct Case {
    const char* value;
    std::optional<platform::PrinterDestination> destination;
  };
  // Blanks are kept in a file name or a command but refused in a queue name. A bare "lp" gives an
  // empty queue name, while "lp:" announces a name and gives none, so it is refused.
  const Case cases[] = {
      {"prn.txt", platform::PrinterDestination{PrinterKind::kFile, "prn.txt"}},
      {"|lpr -P x", platform::PrinterDestination{PrinterKind::kPipe, "lpr -P x"}},
      {"pdf:out/a b.pdf", platform::PrinterDestination{PrinterKind::kPdf, "out/a b.pdf"}},
      {"lp", platform::PrinterDestination{PrinterKind::kSpooler, ""}},
      {"lp:Office_2", platform::PrinterDestination{PrinterKind::kSpooler, "Office_2"}},
      {"", std::nullopt},
      {"|", std::nullopt},
      {"pdf:", std::nullopt},
      {"lp:", std::nullopt},
      // A queue name never reaches lp as an option or as more than one argument.
      {"lp:-dother", std::nullopt},
      {"lp:a b", std::nullopt},
      {"lp:a/b", std::nullopt},
      {"lp:a\tb", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ParsePrinterDestination(c.value), c.destination) << c.value;
}

TEST_F(PrinterTest, ACommandThatTakesNothingFailsTheJobNotTheProgram) {
  platform::SetPrinterDestination(*platform::ParsePrinterDestination("|exit 0"));
  platform::PrintJob job;
  ASSERT_TRUE(job.Open());
  // Far more than a pipe holds, so that writing meets the closed end.
  for (int line = 0; line < 20000; ++line) job.WriteLine(std::string(100, 'x'));
  // The lines come to 20000 × 102 bytes, about 2 MB, counting each CR LF. The command exits with
  // 0, so the failure must come from the output it did not take. SIGPIPE with its default action
  // would end the test program before this line.
  EXPECT_FALSE(job.Close());
}

TEST_F(FilesTest, TextFilesAreWrittenWithCrLfSafely) {
  ASSERT_TRUE(platform::WriteTextFile("out.txt", {"a", "", "b"}));
  EXPECT_EQ(Read("out.txt"), "a\r\n\r\nb\r\n");
  EXPECT_FALSE(platform::WriteTextFile("no/such/dir/out.txt", {"x"}));
  fs::create_directory("taken");
  EXPECT_FALSE(platform::WriteTextFile("taken", {"x"})) << "cannot replace a directory";
  // The two entries are out.txt and the folder "taken"; a temporary file left by the refused save
  // would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2) << "no temporary file left";
}

TEST_F(FilesTest, SavingFollowsNoPlantedLinkAndClearsWhatAKilledSaveLeft) {
  // victim.txt lies outside the folder being saved into, so it could change only if the save wrote
  // through one of the planted links.
  fs::create_directory("work");
  std::ofstream("victim.txt") << "precious";
  // The name a save's temporary file once had, and one a killed save could leave.
  fs::create_symlink("../victim.txt", "work/.T.par.tmp");
  fs::create_symlink("../victim.txt", "work/.T.par.a1B2c3.tmp");
  std::ofstream("work/.T.par.zzzzzz.tmp") << "half";
  std::ofstream("work/.U.par.zzzzzz.tmp") << "another file's";

  ASSERT_TRUE(platform::WriteTextFile("work/T.par", {"new"}));
  EXPECT_EQ(Read("victim.txt"), "precious");
  EXPECT_FALSE(fs::is_symlink("work/T.par"));
  EXPECT_EQ(Read("work/T.par"), "new\r\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("work")) left.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no set order.
  std::sort(left.begin(), left.end());
  // Gone are the two names made of ".T.par.", six characters and ".tmp", the link as well as the
  // plain file. ".T.par.tmp" has no such middle part and ".U.par.zzzzzz.tmp" belongs to another
  // target, so both stay.
  EXPECT_EQ(left, (std::vector<std::string>{".T.par.tmp", ".U.par.zzzzzz.tmp", "T.par"}));
}

// Counts a link or a subfolder as one entry and does not look inside it; "." and ".." are not
// counted.
size_t Entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(FilesTest, WhatIsNoRegularFileIsNeverReplaced) {
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The relative name makes the socket file in the test's folder and fits sun_path, which holds
  // only about a hundred bytes and could be too short for a full temporary path.
  std::snprintf(address.sun_path, sizeof address.sun_path, "socket");
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directory("folder");
  // A device only where the test may make one: never a real one.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(mknod("device", S_IFCHR | 0600, makedev(1, 7)), 0);
  }
  // Nothing reads the FIFO, so a save that opened it for writing in the ordinary blocking way
  // would hang the test.
  fs::create_symlink("fifo", "link-to-fifo");
  struct Case {
    const char* path;
    const char* reason;
    fs::file_type type;
  };
  const Case cases[] = {
      {"fifo", "it is a FIFO, not a regular file", fs::file_type::fifo},
      {"socket", "it is a socket, not a regular file", fs::file_type::socket},
      {"folder", "it is a folder, not a regular file", fs::file_type::directory},
      {"device", "it is a device, not a regular file", fs::file_type::character},
      {"link-to-fifo", "its link leads to 'fifo', a FIFO, not a regular file", fs::file_type::fifo},
  };
  // Counted once everything is in place, so each refused save has to leave exactly this number.
  const size_t entries = Entries(".");
  for (const Case& c : cases) {
    // Without root no device was made, and a save to that free name would simply create a file.
    if (!root && std::string(c.path) == "device") continue;
    std::string reason;
    EXPECT_FALSE(platform::WriteTextFile(c.path, {"x"}, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason);
    // status follows links, so for "link-to-fifo" this checks the FIFO behind it; that the link
    // itself survived is checked after the loop.
    EXPECT_EQ(fs::status(c.path).type(), c.type) << c.path;
    EXPECT_EQ(Entries("."), entries) << "no temporary file left by " << c.path;
  }
  EXPECT_TRUE(fs::is_symlink("link-to-fifo"));
  close(sock);

  // A PDF printer replaces its file whole, so it refuses a FIFO as well.
  platform::SetPrinterDestination(*platform::ParsePrinterDestination("pdf:fifo"));
  platform::PrintJob job;
  EXPECT_FALSE(job.Open());
  EXPECT_EQ(job.outcome().problem, platform::PrintProblem::kCannotOpen);
  EXPECT_EQ(job.outcome().what, "fifo");
  EXPECT_EQ(fs::status("fifo").type(), fs::file_type::fifo);
}

TEST_F(FilesTest, ALinkIsWrittenThroughAndKept) {
  fs::create_directory("real");
  std::ofstream("real/T.par") << "old";
  fs::create_symlink("real/T.par", "T.par");
  fs::create_symlink("T.par", "Chain.par");
  fs::create_symlink("real/N.par", "New.par");  // to a file not yet there
  // Each save writes its own path as the text, so the content tells which save came last. T.par
  // and Chain.par both end at real/T.par, which therefore holds "Chain.par"; New.par creates
  // real/N.par through its dangling link.
  for (const char* path : {"T.par", "Chain.par", "New.par"}) {
    ASSERT_TRUE(platform::WriteTextFile(path, {path})) << path;
    EXPECT_TRUE(fs::is_symlink(path)) << path;
  }
  EXPECT_EQ(Read("real/T.par"), "Chain.par\r\n");
  EXPECT_EQ(Read("real/N.par"), "New.par\r\n");
  EXPECT_EQ(Entries("real"), 2u);

  // A target whose folder takes no new file is refused, link and file kept.
  fs::create_directory("shut");
  std::ofstream("shut/S.par") << "old";
  // The file itself is writable by all and its folder by nobody, so the refusal can come only from
  // the folder.
  fs::permissions("shut/S.par", fs::perms::all);
  fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(".", fs::perms::all);
  fs::create_symlink("shut/S.par", "S.par");
  std::string reason;
  {
    // Root passes over permission bits, so the save runs as an ordinary user, and only within this
    // block.
    testing_support::AsOrdinaryUser user;
    EXPECT_FALSE(platform::WriteTextFile("S.par", {"new"}, &reason));
  }
  EXPECT_EQ(reason, "its link leads to 'shut/S.par', no file can be made in 'shut' (Permission denied)");
  EXPECT_TRUE(fs::is_symlink("S.par"));
  EXPECT_EQ(Read("shut/S.par"), "old");
  // Without write permission on the folder, TearDown could not delete S.par unless run by root.
  fs::permissions("shut", fs::perms::owner_all);
}

TEST_F(FilesTest, AReadOnlyFileIsKeptAndAReplacedOneKeepsItsModeAndOwner) {
  fs::permissions(".", fs::perms::all);  // the folder would let anyone replace the file
  std::ofstream("R.par") << "old";
  fs::permissions("R.par", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string reason;
  {
    testing_support::AsOrdinaryUser user;
    EXPECT_FALSE(platform::WriteTextFile("R.par", {"new"}, &reason));
  }
  EXPECT_EQ(reason, "it is read-only");
  EXPECT_EQ(Read("R.par"), "old");
  EXPECT_EQ(Entries("."), 1u);

  std::ofstream("K.par") << "old";
  // chmod sets exactly this mode, whereas the mode of a newly created file depends on the umask.
  ASSERT_EQ(chmod("K.par", 0640), 0);
  const bool root = geteuid() == 0;
  // Only root can give a file to another user; anyone else checks with their own id.
  const uid_t owner = root ? testing_support::AsOrdinaryUser::kNobody : geteuid();
  if (root) {
    ASSERT_EQ(chown("K.par", owner, owner), 0);
  }
  struct stat before {};
  ASSERT_EQ(stat("K.par", &before), 0);
  ASSERT_TRUE(platform::WriteTextFile("K.par", {"new"}));
  struct stat after {};
  ASSERT_EQ(stat("K.par", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written over";
  // The mask keeps the permission bits and drops the file type. The new inode does not inherit
  // mode, owner or group from the old one, so the save has to carry them over.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST_F(FilesTest, TwoSavesOfOneFileAtOnceBothComplete) {
  platform::FileReplacement first("T.par");
  ASSERT_TRUE(first.Write("first"));
  // The second save's clean-up meets the first one's temporary file.
  platform::FileReplacement second("T.par");
  ASSERT_TRUE(second.Write("second"));
  // The first save must still find its temporary file after the second one's clean-up. Each Commit
  // replaces the whole target, so the later one decides the content.
  EXPECT_TRUE(first.Commit());
  EXPECT_EQ(Read("T.par"), "first");
  EXPECT_TRUE(second.Commit());
  EXPECT_EQ(Read("T.par"), "second");
  EXPECT_EQ(Entries("."), 1u);
}

TEST_F(FilesTest, ListingMatchesTheExtensionInAnyCase) {
  for (const char* name : {"b.PAR", "a.par", "c.Par", "d.dat", "par", "x.part"}) std::ofstream(name) << "";
  fs::create_directory("dir.par");
  // "par" has no dot, ".part" is a longer extension and dir.par is a folder, so none of them is
  // listed. The names come back sorted, although b.PAR was created first.
  EXPECT_EQ(platform::ListFiles(".PAR"), (std::vector<std::string>{"a.par", "b.PAR", "c.Par"}));
}

TEST_F(FilesTest, RecordFilesSeekReadWriteAndTruncate) {
  platform::RecordFile file(4);
  // Open must not create the missing file, or the Create that follows would fail.
  EXPECT_FALSE(file.Open("cat.dat"));
  ASSERT_TRUE(file.Create("cat.dat"));
  platform::RecordFile again(4);
  EXPECT_FALSE(again.Create("cat.dat")) << "an existing file is never created anew";
  EXPECT_TRUE(file.Write(0, "abcd"));
  EXPECT_TRUE(file.Write(1, "ef"));
  EXPECT_TRUE(file.Write(2, "ghijkl"));
  // The size is in records of 4 bytes, not in bytes: indexes 0 to 2 exist, and reading index 3
  // fails.
  EXPECT_EQ(file.Size(), 3);
  std::string record;
  ASSERT_TRUE(file.Read(1, record));
  // The short record is filled up with NULs. The explicit length is needed because a plain literal
  // would end at the first of them.
  EXPECT_EQ(record, std::string("ef\0\0", 4));
  EXPECT_FALSE(file.Read(3, record));
  // The argument is the number of records to keep, so record 0 survives; reopening the file shows
  // that the cut reached it.
  EXPECT_TRUE(file.Truncate(1));
  file.Close();
  ASSERT_TRUE(file.Open("cat.dat"));
  EXPECT_EQ(file.Size(), 1);
  ASSERT_TRUE(file.Read(0, record));
  EXPECT_EQ(record, "abcd");
}

}  // namespace
