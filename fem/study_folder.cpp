/*
 * Keeps a field sweep in a folder that separate processes work on through its files alone.
 * WriteStudy writes the manifest's head, then the points' project files, then the manifest with
 * their checksums; ReadStudyFolder parses it back and SweepOf rebuilds axes and columns from its
 * definition. StatusOf derives each point's state from the manifest, the point's files and the
 * queue if there is one; PointsToRun selects from that, RunStudyFolder or the job script checks
 * the points, and CollectedCsv gathers the results. A result counts only while the project file
 * beside it matches the manifest's checksum.
 */
#include "fem/study_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/pool.h"
#include "batch/project_text.h"
#include "platform/files.h"

namespace fem {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kManifestTitle = "tavirona field sweep";
constexpr const char* kPoints = "points";
// Points a task of the pool writes: enough that handing them out costs little.
constexpr size_t kBlock = 64;
// What a point's files end in.
constexpr std::string_view kPointExtensions[] = {".par", ".json", ".log", ".failed"};

// FNV-1a over 8 bytes at a time: the same on every machine that reads the
// folder, and fast enough for 10^5 files of 11 kB.
uint64_t Checksum(std::string_view bytes) {
  // The sums are stored in manifests, so a change to this arithmetic makes the points of existing
  // folders read as changed.
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t h = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    // Put together by shifts with bytes[i] lowest, so the machine's byte order does not matter.
    for (int k = 7; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
    h = (h ^ word) * kPrime;
    // A multiplication carries bits only upwards; folding the high half down lets a word's upper
    // bytes reach the low bits too.
    h ^= h >> 32;
  }
  // The last bytes, fewer than eight, go in one at a time: 11 bytes are one word and three single
  // steps.
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
  return h;
}

// Leading zeros are kept, because ParseManifest accepts a checksum of exactly 16 digits.
std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// The whole text must be digits: an empty text, a sign, a trailing character as in "12x" or a
// number too large for size_t gives none.
std::optional<size_t> Whole(std::string_view text) {
  size_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A regular file's bytes; none for anything else (a folder in its place, a
// link, a file that went away).
std::optional<std::string> ReadRegular(const std::string& path) {
  // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps the open from
  // waiting on a pipe without a writer. The type is then asked of the open descriptor, so it is
  // that of the very file being read.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.emplace();
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes->append(buffer, static_cast<size_t>(n));
    // A read error drops what was read so far, so that a part is not taken for the whole file.
    if (n < 0) bytes.reset();
  }
  close(fd);
  return bytes;
}

// lstat does not follow a link, so a link in a file's place does not count, as in ReadRegular.
bool IsRegular(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file written in one go, not replaced through a temporary: a point's
// project file, which its checksum in the manifest vouches for.
bool WritePlain(const std::string& path, std::string_view bytes) {
  // One write has to take all the bytes; a short one is reported as failure and may leave a
  // partial file, which then fails its checksum.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // close stands first in the condition so that it runs even when the write failed.
  ok = close(fd) == 0 && ok;
  return ok;
}

// Commits only after the whole content was written. Results need this, since the mere presence of
// a .json marks a point as done.
bool WriteWhole(const std::string& path, std::string_view bytes) {
  platform::FileReplacement file(path);
  return file.Write(bytes) && file.Commit();
}

// Whether a name in the folder, or in its points/ (inPoints), is one a sweep
// writes: its files, a point's, and the temporary files of a replacement.
bool IsOurs(const std::string& name, bool inPoints, size_t points) {
  if (name.starts_with(".") && name.ends_with(".tmp")) return true;
  if (!inPoints)
    return name == kManifestName || name == kJobScriptName || name == kJobsName || name == kSlurmOptionsName ||
           name == kPoints;
  // Split at the first dot: with 10 points, 9.json is the sweep's, while 10.json, 9.txt and
  // 9.par.bak are not.
  const size_t dot = name.find('.');
  const std::optional<size_t> n = Whole(std::string_view(name).substr(0, dot));
  if (!n || *n >= points || dot == std::string::npos) return false;
  for (const std::string_view e : kPointExtensions)
    if (name.substr(dot) == e) return true;
  return false;
}

std::optional<std::string> ForeignFile(const std::string& dir, size_t points) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (!IsOurs(name, false, points)) return name;
  }
  // A folder without points/ has nothing further to look through.
  if (!fs::is_directory(fs::path(dir) / kPoints, ec)) return std::nullopt;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dir) / kPoints, ec)) {
    const std::string name = e.path().filename().string();
    if (!IsOurs(name, true, points)) return std::string(kPoints) + "/" + name;
  }
  return std::nullopt;
}

// The point is the array's first point plus the task's index: first point 1000 and index 5 work on
// points/1005. The log is opened before the check starts and the .failed mark is made only after
// it fails, so a log with neither mark nor result reads as running in StatusOf. WriteStudy
// compares the file on disk with this text and rewrites it when they differ.
constexpr const char* kJobScript =
    "#!/bin/sh\n"
    "# A task of a tavirona field sweep: the field check of point $3 +\n"
    "# $SLURM_ARRAY_TASK_ID, run by Slurm in the sweep's folder (sbatch --chdir).\n"
    "# The program's path, the mesh level and the array's first point are its\n"
    "# arguments, given through sbatch's argument vector: nothing of the command\n"
    "# line is written here.\n"
    "#SBATCH --job-name=tavirona-fem\n"
    "#SBATCH --output=/dev/null\n"
    "point=\"points/$(($3 + SLURM_ARRAY_TASK_ID))\"\n"
    "exec >\"$point.log\" 2>&1\n"
    "\"$1\" fem \"$point.par\" --mesh=\"$2\" --format=json -o \"$point.json\" && exit 0\n"
    "status=$?\n"
    ": >\"$point.failed\"\n"
    "exit \"$status\"\n";

// The manifest's lines before the points': the definition, and the
// checksum of the base design, so that a sweep of a changed design is
// another sweep.
std::string ManifestHead(const StudyDefinition& d, uint64_t base, size_t points) {
  // WriteStudy recognises its own sweep by comparing this text as a prefix, so the same definition
  // must give the same bytes. The points line comes last, as ParseManifest ends the head there,
  // and its line break keeps 12 points from matching 120.
  std::string text = std::string(kManifestTitle) + "\n";
  text += "project " + d.project + " " + Hex(base) + "\n";
  for (const std::string& v : d.vary) text += "vary " + v + "\n";
  text += "show " + d.show + "\n";
  text += "mesh " + std::string(kMeshLevelNames[static_cast<int>(d.level)]) + "\n";
  text += "points " + std::to_string(points) + "\n";
  return text;
}

std::variant<Manifest, std::string> ParseManifest(std::string_view text) {
  Manifest m;
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kManifestTitle) return "it is no manifest of a field sweep";
  std::optional<size_t> points;
  // Reads the head up to its points line; a key it does not know, or a value it cannot take, ends
  // the parse with that line as the reason.
  while (!points && std::getline(in, line)) {
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
    // The name may hold spaces, so only what follows the last one, the base design's checksum, is
    // cut off.
    if (key == "project") m.definition.project = value.substr(0, value.rfind(' '));
    else if (key == "vary") m.definition.vary.push_back(value);
    else if (key == "show") m.definition.show = value;
    else if (key == "mesh" && MeshLevelNamed(value)) m.definition.level = *MeshLevelNamed(value);
    else if (key == "points" && Whole(value) && *Whole(value) <= batch::kMostFieldSweepPoints) points = Whole(value);
    else return "its line '" + line + "' is not understood";
  }
  if (!points) return "it ends before its points";
  // The lines must count up from 0 without a gap, since an entry's place in sums is its point
  // number. The space after the number keeps "1" from matching "10". A manifest of which only the
  // head was written stops here at point 0.
  for (size_t i = 0; i < *points; ++i) {
    if (!std::getline(in, line) || line.rfind(std::to_string(i) + " ", 0) != 0)
      return "point " + std::to_string(i) + " is missing: the sweep was cut short while its folder was written";
    const std::string sum = line.substr(line.find(' ') + 1);
    // "-" stands for a refused point and becomes an empty entry; anything else must be 16
    // characters that parse as hexadecimal to the last.
    uint64_t v = 0;
    if (sum == "-") m.sums.emplace_back();
    else if (sum.size() == 16 && std::from_chars(sum.data(), sum.data() + 16, v, 16).ptr == sum.data() + 16)
      m.sums.emplace_back(v);
    else return "point " + std::to_string(i) + " has no checksum";
  }
  return m;
}

}  // namespace

std::string PointPath(const std::string& dir, size_t point, std::string_view extension) {
  return (fs::path(dir) / kPoints / (std::to_string(point) + std::string(extension))).string();
}

std::variant<FieldSweep, std::string> SweepOf(const StudyDefinition& d) {
  FieldSweep sweep;
  sweep.level = d.level;
  for (const std::string& text : d.vary) {
    auto axis = batch::ParseAxis(text);
    if (const auto* error = std::get_if<std::string>(&axis)) return *error;
    sweep.plan.axes.push_back(std::get<batch::Axis>(axis));
  }
  if (sweep.plan.axes.empty() || sweep.plan.axes.size() > 2) return std::string("it varies no input, or too many");
  std::vector<const FieldFigure*> figures;
  // The bound includes the end of the text so that an empty list or a trailing comma yields an
  // empty name, which is refused. For "r,eta" start goes 0, 2, 6 and the loop ends; for "r," it
  // reaches 2, the size, and takes the empty name.
  for (size_t start = 0; start <= d.show.size();) {
    const size_t comma = std::min(d.show.find(',', start), d.show.size());
    const std::string name = d.show.substr(start, comma - start);
    const FieldFigure* figure = FieldFigureNamed(name);
    if (!figure) return "'" + name + "' is no figure of the field check";
    figures.push_back(figure);
    start = comma + 1;
  }
  ShowFigures(sweep, figures);
  return sweep;
}

std::variant<Manifest, std::string> WriteStudy(const std::string& dir, const FieldSweep& sweep,
                                               const StudyDefinition& definition, unsigned threads) {
  const size_t points = sweep.plan.Points();
  const std::string head =
      ManifestHead(definition, Checksum(batch::ProjectFileText(sweep.plan.base, sweep.flags)), points);
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a folder is refused as no folder.
  const fs::file_status st = fs::symlink_status(dir, ec);
  const std::string manifestPath = (fs::path(dir) / kManifestName).string();
  // Only a folder this sweep was written to before has points to compare.
  bool earlier = false;
  if (fs::exists(st)) {
    if (!fs::is_directory(st)) return "'" + dir + "' is not a folder";
    if (const std::optional<std::string> old = ReadRegular(manifestPath)) {
      // A prefix is enough: it fits a complete manifest and one cut short after its head.
      if (!old->starts_with(head))
        return "the folder '" + dir + "' holds another sweep: its " + kManifestName + " differs";
      earlier = true;
    } else if (!fs::is_empty(dir, ec)) {
      return "the folder '" + dir + "' holds files that are not a field sweep's; name a new or empty one";
    }
    // Looked for even in a folder with the right manifest, so files that are not the sweep's are
    // reported before anything is written.
    if (const std::optional<std::string> foreign = ForeignFile(dir, points))
      return "the folder '" + dir + "' holds '" + *foreign + "', which is not this sweep's";
  }
  fs::create_directories(fs::path(dir) / kPoints, ec);
  if (ec) return "cannot create the folder '" + dir + "': " + ec.message();
  // The manifest's head first, so that a folder cut short by a kill is this
  // sweep's all the same and the next run writes the points it lacks; the
  // points' checksums once their files are written.
  if (!earlier && !WriteWhole(manifestPath, head)) return "cannot write '" + manifestPath + "'";
  // Full size from the start: each block sets only its own points' entries, so the threads need no
  // lock.
  std::vector<std::optional<uint64_t>> sums(points);
  std::optional<std::string> failed;
  batch::RunInOrder(
      (points + kBlock - 1) / kBlock, threads,
      [&](size_t block) {
        // With 150 points there are (150 + 63) / 64 = 3 blocks, and the last covers 128 to 149.
        for (size_t i = block * kBlock; i < std::min(points, (block + 1) * kBlock); ++i) {
          const std::optional<std::string> file = PointFile(sweep, i);
          // The point's sum stays empty, which the manifest shows as "-".
          if (!file) continue;
          sums[i] = Checksum(*file);
          const std::string path = PointPath(dir, i, ".par");
          if (earlier) {
            // A file that is missing or cannot be read compares unequal and is written anew; an
            // equal one keeps its results.
            if (ReadRegular(path) == file) continue;
            // The old results go before the new project file is written. Otherwise a .json of the
            // earlier file would stand beside a .par that matches its checksum and pass for this
            // point's result.
            ClearPoints(dir, {i});
            std::error_code ignored;
            fs::remove(PointPath(dir, i, ".json"), ignored);
          }
          if (!WritePlain(path, *file)) return "cannot write '" + path + "'";
        }
        return std::string();
      },
      [&](size_t, std::string& error) {
        // An empty text means the block went well; of several errors the first one handed over is
        // kept.
        if (!error.empty() && !failed) failed = error;
      });
  if (failed) return *failed;
  // The checksums are added only after all blocks have ended without an error, so the new manifest
  // does not list files that could not be written.
  std::string manifest = head;
  for (size_t i = 0; i < points; ++i) manifest += std::to_string(i) + " " + (sums[i] ? Hex(*sums[i]) : "-") + "\n";
  if (!WriteWhole(manifestPath, manifest)) return "cannot write '" + manifestPath + "'";
  const std::string script = (fs::path(dir) / kJobScriptName).string();
  // A missing script compares as different, so this also writes it the first time.
  if (ReadRegular(script) != kJobScript && !WriteWhole(script, kJobScript)) return "cannot write '" + script + "'";
  return Manifest{definition, std::move(sums)};
}

std::variant<Manifest, std::string> ReadStudyFolder(const std::string& dir) {
  const std::string path = (fs::path(dir) / kManifestName).string();
  const std::optional<std::string> text = ReadRegular(path);
  if (!text) return "'" + dir + "' holds no field sweep: there is no " + kManifestName + " in it";
  auto manifest = ParseManifest(*text);
  if (const auto* error = std::get_if<std::string>(&manifest)) return "'" + path + "' cannot be read: " + *error;
  return manifest;
}

size_t StudyStatus::Count(PointState s) const { return static_cast<size_t>(std::count(points.begin(), points.end(), s)); }

// The order of the tests ranks the states. A changed project file outweighs a .json beside it, and
// a result outweighs what the queue says. With a queue, a point without a result that it does not
// name is failed, whatever its log. Without one, .failed is looked at before .log, since a failed
// run leaves both, and a point with neither is pending.
StudyStatus StatusOf(const std::string& dir, const Manifest& manifest, const std::optional<QueueStates>& queue) {
  StudyStatus status;
  for (size_t i = 0; i < manifest.sums.size(); ++i) {
    PointState s = PointState::kPending;
    const std::optional<std::string> file = manifest.sums[i] ? ReadRegular(PointPath(dir, i, ".par")) : std::nullopt;
    // Without a queue this is a mere placeholder, which must not be compared or dereferenced; the
    // tests below ask for queue first.
    const auto queued = queue ? queue->find(i) : QueueStates::const_iterator{};
    if (!manifest.sums[i]) s = PointState::kRefused;
    else if (!file || Checksum(*file) != *manifest.sums[i]) s = PointState::kChanged;
    else if (IsRegular(PointPath(dir, i, ".json"))) s = PointState::kDone;
    else if (queue && queued != queue->end()) s = queued->second == 'P'   ? PointState::kPending
                                                  : queued->second == 'R' ? PointState::kRunning
                                                                          : PointState::kFailed;
    else if (queue || IsRegular(PointPath(dir, i, ".failed"))) s = PointState::kFailed;
    else if (IsRegular(PointPath(dir, i, ".log"))) s = PointState::kRunning;
    status.points.push_back(s);
  }
  return status;
}

std::string CollectedCsv(const std::string& dir, const FieldSweep& sweep, const StudyStatus& status,
                         std::vector<std::vector<std::optional<double>>>* values) {
  std::string csv = FieldHeader(sweep);
  if (values) values->assign(status.points.size(), {});
  for (size_t i = 0; i < status.points.size(); ++i) {
    // The file may have gone since the status was taken; the row then has empty cells like that of
    // a point not done.
    const std::optional<std::string> json =
        status.points[i] == PointState::kDone ? ReadRegular(PointPath(dir, i, ".json")) : std::nullopt;
    csv += FieldRow(sweep, i, json ? &*json : nullptr, values);
  }
  return csv;
}

// Running points are included: judged by the files alone, a log left by a killed run reads as
// running, and such a point would otherwise never be run again.
std::vector<size_t> PointsToRun(const StudyStatus& status) {
  std::vector<size_t> points;
  for (size_t i = 0; i < status.points.size(); ++i)
    if (status.points[i] != PointState::kDone && status.points[i] != PointState::kRefused &&
        status.points[i] != PointState::kChanged)
      points.push_back(i);
  return points;
}

void ClearPoints(const std::string& dir, const std::vector<size_t>& points) {
  // Errors are ignored, as a point often has neither file. The .json is left in place; WriteStudy
  // removes it itself when the project file changes.
  std::error_code ec;
  for (const size_t i : points) {
    fs::remove(PointPath(dir, i, ".failed"), ec);
    fs::remove(PointPath(dir, i, ".log"), ec);
  }
}

void RunStudyFolder(const std::string& dir, const std::vector<size_t>& points, MeshLevel level, unsigned threads,
                    const std::function<void(size_t, size_t)>& progress) {
  // Done for the whole list before the pool starts, or points still waiting would read as failed
  // from an earlier run's marks.
  ClearPoints(dir, points);
  batch::RunInOrder(
      points.size(), SolverSlots(threads, level),
      [&](size_t k) {
        // k is the place in the list, i the point's number: for the points 3 and 7, k = 1 is point
        // 7.
        const size_t i = points[k];
        const std::optional<std::string> file = ReadRegular(PointPath(dir, i, ".par"));
        // A project file that cannot be read is turned into a failed check, so it leaves a log and
        // a mark like other failures.
        const auto checked = file ? CheckFile(*file, level)
                                  : std::variant<std::string, CheckFailure>(CheckFailure{false, "no project file", "", ""});
        const auto* json = std::get_if<std::string>(&checked);
        // A result that cannot be written falls through to the failure path, with its own message
        // in the log.
        if (json && WriteWhole(PointPath(dir, i, ".json"), *json)) return std::string();
        std::string log = json ? "cannot write " + PointPath(dir, i, ".json") : std::get<CheckFailure>(checked).message;
        // The log comes before the mark, as in the job script, so the reason is in place once the
        // point shows as failed. Here a log is written only on failure, so a point being checked
        // shows as pending until it ends.
        WritePlain(PointPath(dir, i, ".log"), log + (log.ends_with('\n') ? "" : "\n"));
        WritePlain(PointPath(dir, i, ".failed"), "");
        // Empty in either case, as a point's outcome is told by its files.
        return std::string();
      },
      [&](size_t k, std::string&) { progress(k + 1, points.size()); });
}

}  // namespace fem
