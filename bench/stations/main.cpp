// The load test of many stations on one shared install tree: pairs of stations playing
// Twinlock against each other, Summitry drills, record stations and Hintshow, all at once
// for a bounded time, then checks of everything they left in the shared files, a table
// of the checks and the figures: games played, the pairs' meetings (in every second round
// both stations of a pair choose to play with others at the same moment), drills
// finished, records written, the longest wait for a file another station held and the
// processor time of waiting stations.
//
//   bench_stations [--seconds N] [--pairs N] [--games N] [--keep]
//
// Defaults: 120 seconds, 15 pairs (30 stations), 4 games in each run of a pair. --keep
// leaves the temporary tree in place and names it. The exit code is 0 when every check
// holds.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/stations/checks.h"
#include "bench/stations/load.h"
#include "bench/stations/probes.h"
#include "bench/stations/pupils.h"
#include "bench/stations/tree.h"
#include "tests/support/temp_tree.h"

namespace {

struct Options {
  double seconds = 120;
  int pairs = 15, games = 4;
  bool keep = false;
};

bool Parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--seconds" && has_value) o->seconds = std::atof(argv[++i]);
    else if (a == "--pairs" && has_value) o->pairs = std::atoi(argv[++i]);
    else if (a == "--games" && has_value) o->games = std::atoi(argv[++i]);
    else if (a == "--keep") o->keep = true;
    else return false;
  }
  return o->seconds > 0 && o->pairs >= 1 && o->pairs <= 30 && o->games >= 1;
}

void PrintRow(const bench::CheckRow& r) {
  std::printf("| %-62s | %7ld | %-4s | %s |\n", r.what.c_str(), r.items, r.faults.empty() ? "ok" : "FAIL",
              r.figure.c_str());
}

// Processor time per real second of the program runs of each kind.
void PrintCpu(const bench::Load& load) {
  struct Sum {
    int runs = 0;
    double cpu = 0, real = 0;
  };
  std::map<std::string, Sum> kinds;
  for (const bench::Ended& e : load.ended) {
    Sum& s = kinds[e.kind];
    ++s.runs;
    s.cpu += e.cpu_s;
    s.real += e.real_s;
  }
  std::printf("\nprocessor time of the load's programs (they run on scripts, as fast as they can):\n");
  for (const auto& [kind, s] : kinds)
    std::printf("  %-15s %5d runs, %8.1f s processor, %8.1f s real, %5.1f %% of a core each\n", kind.c_str(), s.runs,
                s.cpu, s.real, s.real > 0 ? 100.0 * s.cpu / s.real : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, &options)) {
    std::fprintf(stderr, "usage: %s [--seconds N] [--pairs 1..30] [--games N] [--keep]\n", argv[0]);
    return 2;
  }
  const std::string build = suitetest::BuildDir();
  std::string why;
  const int stations = 2 * options.pairs;
  const int probe_pupil = 100;
  const std::string tree = bench::MakeTree(stations, &why);
  if (tree.empty()) {
    std::fprintf(stderr, "Error: %s\n", why.c_str());
    return 1;
  }
  // The probes' pupils: two on this tree, one on a second tree of their own.
  const std::string second = tree + "second/";
  bool made = bench::AddPupil(tree, bench::PupilId(probe_pupil), &why) &&
              bench::AddPupil(tree, bench::PupilId(probe_pupil + 1), &why) && suitetest::CopySampleTree(second);
  suitetest::MapDriveQ(second);
  made = made && bench::AddPupil(second, bench::PupilId(probe_pupil + 2), &why);
  suitetest::MapDriveQ(tree);
  if (!made) {
    std::fprintf(stderr, "Error: %s\n", why.c_str());
    return 1;
  }

  bench::LoadConfig config;
  config.build = build;
  config.tree = tree;
  config.seconds = options.seconds;
  config.pairs = options.pairs;
  config.games = options.games;
  config.share_log = tree + "share.log";
  bench::Load load(config);
  std::printf("%d stations on %s for %.0f s: %d Twinlock pairs (%d games a run), Summitry, record stations, "
              "Hintshow\n",
              stations, tree.c_str(), options.seconds, options.pairs, options.games);
  std::fflush(stdout);

  std::vector<bench::WaitProbe> probes;
  std::thread probe_thread(
      [&] { probes = bench::RunWaitProbes(load, config, probe_pupil, tree + "probes-share.log"); });
  const int64_t started = bench::RealNowUs();
  load.Run();
  probe_thread.join();
  const double took = static_cast<double>(bench::RealNowUs() - started) / 1e6;

  const std::vector<bench::CheckRow> rows = {
      bench::CheckGameFiles(load, load.ClassFolder()), bench::CheckAttemptLog(load), bench::CheckStatistics(load),
      bench::CheckRecordFiles(load, tree, stations), bench::CheckMeetings(load, false), bench::CheckMeetings(load, true),
      bench::CheckProcesses(load)};
  const std::map<std::string, bench::Waits> waits = bench::ReadShareLog(config.share_log);

  std::printf("\nafter %.1f s of real time:\n\n", took);
  std::printf("| %-62s | %7s | %-4s | %s |\n", "check", "items", "", "figure");
  std::printf("|%s|%s|%s|%s|\n", std::string(64, '-').c_str(), std::string(9, '-').c_str(),
              std::string(6, '-').c_str(), std::string(30, '-').c_str());
  bool all = true;
  for (const bench::CheckRow& r : rows) {
    PrintRow(r);
    all = all && r.faults.empty();
  }
  for (const auto& [kind, w] : waits) {
    char longest[200];
    std::snprintf(longest, sizeof longest, "longest %.3f s (%.3f s on its clock), %s", w.longest_s,
                  w.longest_clock_s, w.longest_path.substr(tree.size()).c_str());
    std::printf("| %-62s | %7ld | %-4s | %s |\n", ("waits for " + kind + " another station held").c_str(), w.count,
                "", longest);
  }
  for (const bench::WaitProbe& p : probes) {
    char figure[96];
    std::snprintf(figure, sizeof figure, "%.3f s processor in %.1f s waited: %.2f %% of a core", p.cpu_s,
                  p.waited_s, p.waited_s > 0 ? 100.0 * p.cpu_s / p.waited_s : 0.0);
    std::printf("| %-62s | %7d | %-4s | %s |\n", ("waiting: " + p.what).c_str(), 1, p.ok ? "ok" : "FAIL", figure);
    all = all && p.ok;
  }

  for (const bench::CheckRow& r : rows)
    for (const std::string& f : r.faults) std::printf("FAULT %s: %s\n", r.what.c_str(), f.c_str());
  for (const bench::WaitProbe& p : probes)
    if (!p.ok) std::printf("FAULT waiting: %s: %s\n", p.what.c_str(), p.detail.c_str());

  long drills = 0;
  for (const auto& [id, runs] : load.drills) drills += runs;
  std::printf("\nfigures: %s; %ld drills finished (two tries each); records written: %s, %s, %s; "
              "longest wait %.3f s\n",
              rows[0].figure.c_str(), drills, rows[1].figure.c_str(), rows[2].figure.c_str(), rows[3].figure.c_str(),
              waits.count("all files") ? waits.at("all files").longest_s : 0.0);
  PrintCpu(load);

  if (options.keep) {
    std::printf("\nthe tree is kept: %s\n", tree.c_str());
  } else {
    suitetest::RemoveTree(tree);
  }
  std::printf("\n%s\n", all ? "every check holds" : "CHECKS FAILED");
  return all ? 0 : 1;
}
