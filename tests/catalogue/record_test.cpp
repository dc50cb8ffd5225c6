// The record layout, reading and writing catalogue files, and the record's
// print-out, without any screen.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/record.h"
#include "catalogue/record_print.h"
#include "platform/locks.h"
#include "tests/catalogue/catalogue_files.h"
#include "tests/support/design_test.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using catalogue::CatalogueFile;
constexpr auto kDone = CatalogueFile::Written::kDone;
constexpr auto kFailed = CatalogueFile::Written::kFailed;
using catalogue::kRecordSize;
using testing_support::K;
using testing_support::TempDirectory;
using namespace testing_catalogue;

// With every text at its capacity, each length byte must equal the capacity, so a field written at
// a wrong offset shows up at once.
TEST(CatalogueRecordTest, TextsSitAtTheirOffsetsBehindTheirLengths) {
  const catalogue::RecordTexts texts = FullTexts(7);
  const std::string bytes = catalogue::EncodeRecord(texts, std::string(kRecordSize, '\0'));
  // An assertion rather than an expectation, because the reads below index as far as field 101 and
  // would run past the end of a short record.
  ASSERT_EQ(bytes.size(), kRecordSize);
  // Field 1 at 0 (40), field 13 at 492 (10), field 33 at 772 (20), field 101 at 1680 (10).
  for (const auto& [field, offset, capacity] : {std::tuple{1, 0, 40}, {13, 492, 10}, {33, 772, 20}, {101, 1680, 10}}) {
    // Plain char may be signed, so a length above 127 would compare as negative without the cast.
    EXPECT_EQ(static_cast<unsigned char>(bytes[offset]), capacity) << field;
    // Fields count from 1 but the texts from 0, and the text starts one byte after its length.
    // Field 1 thus takes bytes 0 to 40.
    EXPECT_EQ(bytes.substr(offset + 1, capacity), texts[field - 1]) << field;
  }
  EXPECT_EQ(catalogue::DecodeRecord(bytes).texts, texts);
  EXPECT_FALSE(catalogue::DecodeRecord(bytes).damaged);
}

TEST(CatalogueRecordTest, BytesBehindATextAreKeptOrZero) {
  catalogue::RecordTexts texts;
  texts[0] = "abc";
  // An empty base stands for a record of zeros: one length byte, three letters and 37 zeros make
  // the 41 bytes of field 1.
  EXPECT_EQ(catalogue::EncodeRecord(texts, "").substr(0, 41), std::string("\3abc") + std::string(37, '\0'));
  // A shorter text over a record that held a longer one leaves its tail.
  std::string base(kRecordSize, '\0');
  // Seven bytes replace seven, so the base keeps its size and no later field moves.
  base.replace(0, 7, "\6abcdef");
  texts[0] = "xy";
  // The length 2 and "xy" overwrite 6, "a" and "b", while "cdef" stays from the base. The explicit
  // 8 is needed because the expected bytes end in a zero, which would otherwise be taken as the
  // end of the literal.
  EXPECT_EQ(catalogue::EncodeRecord(texts, base).substr(0, 8), std::string("\2xycdef\0", 8));
  // A text longer than its field is cut to the capacity.
  texts[12] = std::string(15, 'q');
  EXPECT_EQ(catalogue::DecodeRecord(catalogue::EncodeRecord(texts, "")).texts[12], std::string(10, 'q'));
}

TEST(CatalogueRecordTest, LengthsBeyondTheCapacityAreCutAndReported) {
  std::string bytes(kRecordSize, 'x');
  bytes[0] = static_cast<char>(255);  // field 1 takes 40
  // Field 2 starts at byte 41. Its valid length shows that a bad length in field 1 neither shifts
  // nor spoils the next field.
  bytes[41] = 3;
  const catalogue::DecodedRecord decoded = catalogue::DecodeRecord(bytes);
  EXPECT_TRUE(decoded.damaged);
  EXPECT_EQ(decoded.texts[0], std::string(40, 'x'));
  EXPECT_EQ(decoded.texts[1], "xxx");
  EXPECT_EQ(catalogue::DecodeRecord("").texts, catalogue::RecordTexts{}) << "a short buffer reads as zeros";
}

class CatalogueFileTest : public ::testing::Test {
 protected:
  // The tests use relative names and Entries() counts the current directory, so they rely on this
  // member providing an empty one for each test.
  TempDirectory dir_;
};

TEST_F(CatalogueFileTest, FoundInAnyLetterCaseTheExactNameFirst) {
  EXPECT_FALSE(catalogue::ExistingCatalogueFile("PStal.dat"));
  TempDirectory::Write("pstal.DAT", "");
  EXPECT_EQ(catalogue::ExistingCatalogueFile("PStal.dat"), "pstal.DAT");
  // This must be a second file beside pstal.DAT, so the test needs a file system that tells letter
  // cases apart.
  TempDirectory::Write("PStal.dat", "");
  EXPECT_EQ(catalogue::ExistingCatalogueFile("PStal.dat"), "PStal.dat");
  fs::create_directory("PCynk.dat");
  EXPECT_FALSE(catalogue::ExistingCatalogueFile("PCynk.dat")) << "a directory is no catalogue";
}

TEST_F(CatalogueFileTest, AppendReplaceAndDeleteKeepTheOtherRecords) {
  const std::string r1 = Record(1), r2 = Record(2), r3 = Record(3);
  TempDirectory::Write("PStal.dat", r1 + r2);
  CatalogueFile file;
  ASSERT_TRUE(file.Open("PStal.dat"));
  EXPECT_EQ(file.Count(), 2);
  ASSERT_EQ(file.Append(r3), kDone);
  EXPECT_EQ(file.Count(), 3);
  // Record numbers start at 1. The file becomes r1, r1, r3, and deleting record 1 then moves r3
  // from number 3 to number 2.
  ASSERT_EQ(file.Replace(2, r1), kDone);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), r1 + r1 + r3);
  ASSERT_EQ(file.Delete(1), kDone);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), r1 + r3);
  std::string record;
  ASSERT_TRUE(file.Load(2, record)) << "the file is read again after the rename";
  EXPECT_EQ(record, r3);
  EXPECT_FALSE(file.Load(3, record));
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

TEST_F(CatalogueFileTest, AFileCutShortKeepsItsTailAndTakesNoNewRecord) {
  const std::string tail(100, 't');
  TempDirectory::Write("PStal.dat", Record(1) + Record(2) + tail);
  CatalogueFile file;
  ASSERT_TRUE(file.Open("PStal.dat"));
  EXPECT_EQ(file.Count(), 2);
  EXPECT_EQ(file.TailBytes(), 100);
  // Records are found by multiplying their number by the record size, so one added behind the 100
  // stray bytes would not sit on a record boundary.
  EXPECT_EQ(file.Append(Record(3)), kFailed);
  ASSERT_EQ(file.Replace(2, Record(4)), kDone);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), Record(1) + Record(4) + tail);
  ASSERT_EQ(file.Delete(1), kDone);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), Record(4) + tail);
  ASSERT_EQ(file.Delete(1), kDone);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), tail);
  std::string record;
  // With only the tail left, record 1 still loads, as zeros, though no whole record is stored.
  ASSERT_TRUE(file.Load(1, record));
  EXPECT_EQ(record, std::string(kRecordSize, '\0')) << "no whole record: the empty one";
  EXPECT_EQ(file.Replace(1, Record(5)), kFailed) << "record 1 would overwrite the tail";
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), tail);
}

TEST_F(CatalogueFileTest, FailedWritesLeaveTheFileAsItWas) {
  const std::string before = Record(1) + Record(2) + Record(3);
  TempDirectory::Write("PStal.dat", before);
  CatalogueFile file;
  ASSERT_TRUE(file.Open("PStal.dat"));
  {
    // The limit equals the present size, so the existing bytes stay writable but the first byte of
    // a fourth record is refused.
    FileSizeLimit limit(before.size());
    EXPECT_EQ(file.Append(Record(4)), kFailed) << "no room behind the last record";
  }
  {
    // Deleting writes the remaining two records to a new file. A single record is already longer
    // than 1000 bytes, so that write fails before the old file is replaced.
    FileSizeLimit limit(1000);
    EXPECT_EQ(file.Delete(2), kFailed) << "the new file cannot be written";
  }
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), before);
  EXPECT_EQ(file.Count(), 3);
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

// A second program on the same file, as a second handle: what it appended
// in place is kept, and after it replaced the file by a delete nothing is
// written into the old one.
TEST_F(CatalogueFileTest, TwoProgramsOnOneFileNeverWriteIntoAReplacedOne) {
  TempDirectory::Write("PStal.dat", Record(1) + Record(2) + Record(3));
  CatalogueFile a, b;
  ASSERT_TRUE(a.Open("PStal.dat"));
  ASSERT_TRUE(b.Open("PStal.dat"));
  ASSERT_EQ(a.Append(Record(4)), kDone);
  // Handle b opened the file with three records, yet must add behind the fourth that a has just
  // written, not over it.
  ASSERT_EQ(b.Append(Record(5)), kDone);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), Record(1) + Record(2) + Record(3) + Record(4) + Record(5));
  EXPECT_EQ(b.Count(), 5);

  ASSERT_EQ(a.Delete(1), kDone);
  // Number 2 meant Record(2) when b last read the file, but after the delete it is Record(3).
  // Nothing is written; b reads the file again and the caller has to repeat the change.
  EXPECT_EQ(b.Replace(2, Record(6)), CatalogueFile::Written::kReloaded);
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), Record(2) + Record(3) + Record(4) + Record(5));
  EXPECT_EQ(b.Count(), 4);
  ASSERT_EQ(b.Replace(2, Record(6)), kDone) << "the file read again takes the change";
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), Record(2) + Record(6) + Record(4) + Record(5));

  {
    // Writers lock the folder that holds the catalogue. The lock is held here by the same process,
    // so the test needs it to exclude a second holder even there, and it lasts until the closing
    // brace.
    const auto lock = platform::PathLock::Take(".", std::chrono::milliseconds(0));
    ASSERT_TRUE(lock);
    EXPECT_EQ(b.Append(Record(7)), CatalogueFile::Written::kBusy) << "another program is writing";
  }
  EXPECT_EQ(TempDirectory::Read("PStal.dat"), Record(2) + Record(6) + Record(4) + Record(5));
}

TEST_F(CatalogueFileTest, ACatalogueReachedThroughALinkIsWrittenThroughIt) {
  fs::create_directory("shared");
  TempDirectory::Write("shared/PStal.dat", Record(1) + Record(2));
  fs::create_symlink("shared/PStal.dat", "PStal.dat");
  CatalogueFile file;
  ASSERT_TRUE(file.Open("PStal.dat"));
  ASSERT_EQ(file.Append(Record(3)), kDone);
  ASSERT_EQ(file.Replace(1, Record(4)), kDone);
  // A delete puts a new file in place of the old one. Done under the link's own name, that would
  // turn the link into a plain file and leave the shared catalogue unchanged.
  ASSERT_EQ(file.Delete(2), kDone);
  EXPECT_TRUE(fs::is_symlink("PStal.dat"));
  EXPECT_EQ(TempDirectory::Read("shared/PStal.dat"), Record(4) + Record(3));
  ASSERT_EQ(file.Append(Record(5)), kDone) << "the link's file, read again after the delete";
  EXPECT_EQ(TempDirectory::Read("shared/PStal.dat"), Record(4) + Record(3) + Record(5));
  // The folder and the link; what lies inside the folder is not counted.
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(CatalogueFileTest, AFolderThatMayNotBeReadStillTakesChanges) {
  fs::create_directory("shut");
  TempDirectory::Write("shut/PStal.dat", Record(1));
  fs::permissions("shut/PStal.dat", fs::perms::all);
  // Without read permission the folder cannot be listed or opened for reading, but files in it can
  // still be reached by name because search permission stays.
  fs::permissions("shut", fs::perms::all & ~(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read));
  {
    // The superuser passes over permission bits, so the check means something only as an ordinary
    // user.
    testing_support::AsOrdinaryUser user;
    CatalogueFile file;
    ASSERT_TRUE(file.Open("shut/PStal.dat"));
    EXPECT_EQ(file.Append(Record(2)), kDone);
  }
  // Read permission is given back so that the folder can be listed again, as removing it with its
  // contents requires.
  fs::permissions("shut", fs::perms::owner_all);
  EXPECT_EQ(TempDirectory::Read("shut/PStal.dat"), Record(1) + Record(2));
}

TEST(CatalogueRecordTest, PrintOutTransliteratesNamesOnly) {
  catalogue::RecordTexts texts;
  texts[0] = K("Pec Č");   // type: transliterated
  texts[2] = K("č");       // content: as stored
  texts[32] = K("Šamot");  // crucible layer 1 material: transliterated
  const std::vector<std::string> lines = catalogue::RecordPrintLines(texts);
  ASSERT_EQ(lines.size(), 170u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[7], "Typ                                   : Pec C");
  // Expected through K again because this value passes unchanged, while the two transliterated
  // ones are plain ASCII.
  EXPECT_EQ(lines[9], "Obsah                              [t]: " + K("č"));
  EXPECT_EQ(lines[52], "   material                           : Samot");
}

}  // namespace
