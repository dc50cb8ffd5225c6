// The field sweep as a Slurm job array on a real single-node cluster of the
// test's own: munged with its own key, slurmctld and slurmd on free private
// ports, state, spool and logs in the test's folder. Accounting is off, as on
// many small clusters, so the progress comes from squeue and the files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "state/project_file.h"
#include "tests/fem/furnace.h"
#include "tests/support/temp_directory.h"

// Starts munged, slurmctld and slurmd as child processes, runs the sweep command of
// TAVIRONA_BINARY against them and compares what it prints with a local run of the same sweep.
// RunProgram waits for its program and returns the output, while Start returns at once with a
// process id; the cluster class is built on both, and the test goes on when its skipped text is
// empty. Programs find the cluster through SLURM_CONF, which the class sets in this process and
// children spawned afterwards inherit through environ. The cluster object must therefore outlive
// the commands run against it.
extern char** environ;

namespace {

using testing_support::TempDirectory;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The code stays -1 when the program could not be spawned, which no real exit status can equal.
struct Ran {
  int code = -1;
  std::string out, err;
};

// Runs a program by its argument vector, its output caught in files beside.
Ran RunProgram(const std::vector<std::string>& args, const fs::path& scratch) {
  // The same two files serve each call and are truncated by the next, so two calls sharing a
  // scratch folder must not overlap.
  const std::string out = (scratch / "run.out").string(), err = (scratch / "run.err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  // The pointers reach into the strings of args, which outlive the spawn; the cast is there
  // because the spawn functions take non-const char pointers.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  Ran ran;
  // Unlike posix_spawn in Start, posix_spawnp searches PATH, so bare names such as sinfo and
  // scontrol work here.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // An end by signal is reported as a shell does it: SIGKILL, number 9, gives 137, which cannot
    // be taken for a plain failure with code 1 or 2.
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  ran.out = TempDirectory::Read(out);
  ran.err = TempDirectory::Read(err);
  return ran;
}

// A daemon started in the foreground, its output to a log.
pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order they were added, so standard output is already the log when
  // standard error is made a copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The id is unspecified after a failed spawn; -1 marks it as no process, and the destructor
  // passes over it.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Two ports nobody listens on now: bound to port 0 at once, then let go.
std::pair<int, int> FreePorts() {
  int fds[2], ports[2];
  for (int k = 0; k < 2; ++k) {
    fds[k] = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    bind(fds[k], reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fds[k], reinterpret_cast<sockaddr*>(&a), &size);
    ports[k] = ntohs(a.sin_port);
  }
  // Both sockets stay open until both ports are known, so the system cannot hand out the same port
  // twice.
  close(fds[0]);
  close(fds[1]);
  return {ports[0], ports[1]};
}

// The name up to its first dot, so node1.lab becomes node1; without a dot, find gives npos and the
// whole name is kept. The configuration uses it for both the controller and the node.
std::string ShortHostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  std::string host = name;
  return host.substr(0, host.find('.'));
}

// Polls every 200 ms and asks once more after the limit, so a condition met during the last sleep
// still counts. It never calls ready again once that has returned true, which matters for
// conditions that reap a child with waitpid and could not do so twice.
template <typename Ready>
bool WaitFor(std::chrono::seconds limit, Ready ready) {
  for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (ready()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return ready();
}

// munged, slurmctld and slurmd of the test's own, stopped by their ids.
class SingleNodeSlurm {
 public:
  // Returning early with skipped set still leaves a constructed object, so the destructor runs and
  // stops whatever had been started by then. The caller must look at skipped before using the
  // cluster.
  explicit SingleNodeSlurm(const fs::path& dir) : dir_(dir), keptConf_(std::getenv("SLURM_CONF")) {
    for (const char* daemon : {"/usr/sbin/munged", "/usr/sbin/slurmctld", "/usr/sbin/slurmd"})
      if (!fs::exists(daemon)) {
        skipped = std::string(daemon) + " is not installed (Debian munge, slurmctld, slurmd)";
        return;
      }
    if (geteuid() != 0) {
      skipped = "slurmd must run as root to start the jobs";
      return;
    }
    const fs::path key = dir / "munge-key", socket = dir / "munge-socket", log = dir / "log";
    for (const fs::path& d : {key, socket, log, dir / "state", dir / "spool"}) fs::create_directories(d);
    fs::permissions(key, fs::perms::owner_all);
    // Mode 0755: clients have to pass through this folder to reach the socket, while the key's
    // folder is closed to all but its owner.
    fs::permissions(socket, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    std::string secret(1024, '\0');
    std::random_device random;
    for (char& c : secret) c = static_cast<char>(random());
    TempDirectory::Write(key / "munge.key", secret);
    fs::permissions(key / "munge.key", fs::perms::owner_read);
    const std::string mungeSocket = (socket / "munge.socket.2").string();
    daemons_.push_back(Start({"/usr/sbin/munged", "--foreground", "--force", "--socket=" + mungeSocket,
                              "--key-file=" + (key / "munge.key").string(), "--log-file=" + (log / "munged.log").string(),
                              "--pid-file=" + (socket / "munged.pid").string(), "--seed-file=" + (key / "seed").string()},
                             log / "munged.out"));
    // A socket's path holds at most 108 bytes: the test's folder has a short name.
    if (!WaitFor(10s, [&] { return fs::exists(mungeSocket) || waitpid(daemons_[0], nullptr, WNOHANG) != 0; }) ||
        !fs::exists(mungeSocket)) {
      daemons_[0] = -1;
      skipped = "munged did not start: " + TempDirectory::Read(log / "munged.out");
      return;
    }
    const std::string host = ShortHostName();
    const auto [controller, node] = FreePorts();
    const std::string d = dir.string();
    // Everything is bound to this test: loopback addresses, the two free ports, the private munge
    // socket and paths under the test's folder. MaxArraySize is left out on purpose of the last
    // sweep below, which counts on the default. Four CPUs let several array tasks run side by
    // side.
    const std::string conf = "ClusterName=tavirona\nSlurmctldHost=" + host + "(127.0.0.1)\n" +
                             "SlurmctldPort=" + std::to_string(controller) + "\nSlurmdPort=" + std::to_string(node) +
                             "\nAuthType=auth/munge\nAuthInfo=socket=" + mungeSocket +
                             "\nSlurmUser=root\nSlurmdUser=root\n"
                             "StateSaveLocation=" + d + "/state\nSlurmdSpoolDir=" + d + "/spool\n"
                             "SlurmctldPidFile=" + d + "/slurmctld.pid\nSlurmdPidFile=" + d + "/slurmd.pid\n"
                             "SlurmctldLogFile=" + d + "/log/slurmctld.log\nSlurmdLogFile=" + d + "/log/slurmd.log\n"
                             "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\n"
                             "SelectType=select/cons_tres\nSelectTypeParameters=CR_CPU\n"
                             "JobAcctGatherType=jobacct_gather/none\nAccountingStorageType=accounting_storage/none\n"
                             "MpiDefault=none\nReturnToService=2\n"
                             "NodeName=" + host + " NodeAddr=127.0.0.1 CPUs=4 RealMemory=8000 State=UNKNOWN\n"
                             "PartitionName=test Nodes=" + host + " Default=YES MaxTime=INFINITE State=UP\n";
    TempDirectory::Write(dir / "slurm.conf", conf);
    // This has to come before the two daemons start, since neither is given the configuration on
    // its command line.
    setenv("SLURM_CONF", (dir / "slurm.conf").c_str(), 1);
    // With -D the daemon stays in the foreground, so the id Start returns is the daemon's own and
    // can be signalled and waited for.
    daemons_.push_back(Start({"/usr/sbin/slurmctld", "-D", "-i"}, log / "slurmctld.out"));
    daemons_.push_back(Start({"/usr/sbin/slurmd", "-D"}, log / "slurmd.out"));
    // The whole output must be the one word idle; a state with a suffix, such as idle*, or an
    // error with empty output keeps the wait going.
    if (!WaitFor(30s, [&] { return RunProgram({"sinfo", "--noheader", "--format=%t"}, dir).out == "idle\n"; }))
      skipped = "the node did not come up: " + RunProgram({"sinfo"}, dir).out + TempDirectory::Read(log / "slurmctld.out") +
                TempDirectory::Read(log / "slurmd.out");
  }
  // Stops in the reverse order of starting: slurmd, slurmctld, then munged, through which the
  // other two authenticate. Each gets ten seconds after SIGTERM before SIGKILL, and is reaped
  // either way.
  ~SingleNodeSlurm() {
    for (auto pid = daemons_.rbegin(); pid != daemons_.rend(); ++pid) {
      // An id of -1 passed to kill would signal every process this user may signal, and 0 the
      // whole process group.
      if (*pid <= 0) continue;
      kill(*pid, SIGTERM);
      if (!WaitFor(10s, [&] { return waitpid(*pid, nullptr, WNOHANG) == *pid; })) {
        kill(*pid, SIGKILL);
        waitpid(*pid, nullptr, 0);
      }
    }
    // A null pointer means the variable was not set before, so it is removed instead of being
    // restored.
    if (keptConf_) setenv("SLURM_CONF", keptConf_, 1);
    else unsetenv("SLURM_CONF");
  }
  SingleNodeSlurm(const SingleNodeSlurm&) = delete;
  SingleNodeSlurm& operator=(const SingleNodeSlurm&) = delete;

  std::string skipped;  // why the cluster cannot run here; empty when it does

 private:
  fs::path dir_;
  const char* keptConf_;
  std::vector<pid_t> daemons_;
};

// The collected job array is the local sweep, and a failed point runs again.
TEST(Slurm, FieldSweep) {
  // Declared before the cluster and so destroyed after it: the daemons have ended by the time
  // their folder's owner goes.
  TempDirectory dir;
  SingleNodeSlurm slurm(dir.path() / "slurm");
  if (!slurm.skipped.empty()) GTEST_SKIP() << slurm.skipped;
  ASSERT_TRUE(platform::WriteTextFile("FURNACE.par", state::ProjectFileLines(testing_support::OneTonneFurnace(), {})));
  const fs::path scratch = dir.path();
  const std::string binary = TAVIRONA_BINARY;
  // Four points, 400, 500, 600 and 700, numbered from 0, so point 2 is the one at 600.
  const std::vector<std::string> sweep = {binary,   "sweep", "FURNACE.par", "--vary", "supplyFrequency=400:700:100",
                                          "--show", "eta,cosPhi,chargePower", "--fem", "--mesh", "coarse"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), sweep.begin(), sweep.end());
    return RunProgram(more, scratch);
  };
  const Ran local = with({});
  ASSERT_EQ(local.code, 0) << local.err;

  const Ran refused = with({"--work", "B", "--slurm", "--partition", "nowhere"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("sbatch refused the job"), std::string::npos) << refused.err;
  // The first letter is left out so that the match holds for a capital or a small one.
  EXPECT_NE(refused.err.find("nvalid partition"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists("B/jobs"));

  // Held, so that point 2 can be made to fail before any task runs: its
  // result has a folder in its place.
  const Ran submitted = with({"--work", "W", "--slurm", "--at-once", "2", "--sbatch", "--hold"});
  ASSERT_EQ(submitted.code, 0) << submitted.err;
  // The first line printed is the job's id, which scontrol takes below.
  const std::string job = submitted.out.substr(0, submitted.out.find('\n'));
  fs::create_directory("W/points/2.json");
  ASSERT_EQ(RunProgram({"scontrol", "release", job}, scratch).code, 0);
  // Until no task is left queued.
  const auto collected = [&](const std::string& folder) {
    Ran c;
    WaitFor(100s, [&] {
      c = RunProgram({binary, "sweep", "--collect", folder}, scratch);
      // The leading space matters: without it, "10 running, 0 pending" would match too.
      return c.err.find(" 0 running, 0 pending") != std::string::npos;
    });
    // After a timeout the last answer is returned all the same, so the caller's expectations fail
    // with its text shown.
    return c;
  };
  const Ran first = collected("W");
  EXPECT_EQ(first.code, 1);
  EXPECT_NE(first.err.find("4 points: 3 done, 0 running, 0 pending, 1 failed"), std::string::npos) << first.err;
  EXPECT_NE(first.err.find("point 2 (600) failed; the end of its log:\n"), std::string::npos) << first.err;
  EXPECT_NE(first.err.find("cannot write"), std::string::npos) << first.err;

  // The folder is empty, so a plain remove takes it away and the rerun can write its result there.
  fs::remove("W/points/2.json");
  // Options given again take the place of those submitted with (the hold).
  const Ran again = RunProgram({binary, "sweep", "--collect", "W", "--resubmit", "--at-once", "1"}, scratch);
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.err.find("1 failed points submitted again: 2"), std::string::npos) << again.err;
  const Ran last = collected("W");
  EXPECT_EQ(last.code, 0) << last.err;
  // Three points come from the first array and one from the rerun, yet the table must not differ
  // from the local one.
  EXPECT_EQ(last.out, local.out) << "byte for byte";

  // 1500 points are more than an array takes at Slurm's default
  // MaxArraySize: two arrays, both cancelled.
  const Ran held = RunProgram({binary, "sweep", "FURNACE.par", "--vary", "supplyFrequency=400:1899:1", "--show", "eta",
                               "--fem", "--work", "C", "--slurm", "--sbatch", "--hold"},
                              scratch);
  ASSERT_EQ(held.code, 0) << held.err;
  const size_t newline = held.out.find('\n');
  // The second newline must be the last character, so the output is exactly two lines, one id for
  // each array.
  ASSERT_EQ(held.out.find('\n', newline + 1), held.out.size() - 1) << held.out;
  // Each line pairs a job id with an offset, 0 and 1000. The length drops the final newline: for
  // "12\n13\n" the size is 6 and newline is 2, so two characters from position 3 give 13.
  EXPECT_EQ(TempDirectory::Read("C/jobs"),
            held.out.substr(0, newline) + " 0\n" + held.out.substr(newline + 1, held.out.size() - newline - 2) + " 1000\n");
  const Ran waiting = RunProgram({binary, "sweep", "--collect", "C"}, scratch);
  EXPECT_NE(waiting.err.find("1500 points: 0 done, 0 running, 1500 pending, 0 failed"), std::string::npos) << waiting.err;
  const Ran cancelled = RunProgram({binary, "sweep", "--collect", "C", "--cancel"}, scratch);
  EXPECT_EQ(cancelled.code, 0) << cancelled.err;
  EXPECT_EQ(cancelled.out, "cancelled job " + held.out.substr(0, newline + 1) + "cancelled job " +
                               held.out.substr(newline + 1));
  // Cancelled tasks leave the queue without a result, so all 1500 points now count as failed.
  const Ran gone = collected("C");
  EXPECT_NE(gone.err.find("1500 points: 0 done, 0 running, 0 pending, 1500 failed"), std::string::npos) << gone.err;
  // Resubmitted with the options kept from the submission: held again.
  const Ran resubmitted = RunProgram({binary, "sweep", "--collect", "C", "--resubmit"}, scratch);
  ASSERT_EQ(resubmitted.code, 0) << resubmitted.err;
  // Asked once without polling, as held tasks stay pending.
  EXPECT_NE(RunProgram({binary, "sweep", "--collect", "C"}, scratch).err.find("0 running, 1500 pending"),
            std::string::npos);
  // Cancelled again so that no held task is left when the cluster is stopped.
  EXPECT_EQ(RunProgram({binary, "sweep", "--collect", "C", "--cancel"}, scratch).code, 0);
}

}  // namespace
