#include "bench/stations/probes.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "bench/stations/pupils.h"
#include "platform/pc/shared_clock.h"

namespace bench {

namespace {

constexpr int64_t kSecond = 1000000;
constexpr int64_t kTickUs = 54925;  // one BIOS tick
constexpr double kHoldSeconds = 6;
// CPU is sampled from this long after a waiter started until this long before the file
// is given back, so that only the waiting is measured.
constexpr double kSettleSeconds = 1.5, kBeforeRelease = 0.5;

void SleepReal(double seconds) {
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
}

// The run of a program on the probes' own share log (and, for the second tree, drive Q:
// there).
suitetest::ProgramRun Probe(const Load& load, const std::string& program, const std::string& id,
                            const std::string& args, const std::string& folder, const std::string& share_log,
                            const std::string& drive = "") {
  suitetest::ProgramRun run = load.ProgramFor(program, id, args, folder);
  for (std::string& setting : run.env) {
    if (setting.rfind("SUITE_SHARE_LOG=", 0) == 0) setting = "SUITE_SHARE_LOG=" + share_log;
    if (!drive.empty() && setting.rfind("DOSDRIVE_Q=", 0) == 0) setting = "DOSDRIVE_Q=" + drive;
  }
  return run;
}

bool WaitForText(const Process& p, const char* text, double limit_s) {
  const int64_t until = RealNowUs() + static_cast<int64_t>(limit_s * 1e6);
  while (RealNowUs() < until) {
    if (p.Output().find(text) != std::string::npos) return true;
    SleepReal(0.01);
  }
  return false;
}

void Ending(WaitProbe& probe, const Ended& e) {
  probe.ok = e.code == 0 && e.signal == 0 && !e.over_bound;
  if (!probe.ok)
    probe.detail = "code " + std::to_string(e.code) + (e.over_bound ? ", ran past its bound" : "") + ": " +
                   e.out.substr(0, 200);
}

// A Twinlock host that nobody joins, on a clock that the bench moves on in step with
// real time, tick by tick, as the host's clock would.
WaitProbe PartnerWait(const Load& load, const LoadConfig& config, const std::string& id,
                      const std::string& share_log) {
  WaitProbe probe;
  probe.what = "Twinlock host waiting for a partner";
  const std::string folder = config.tree + "alone/";  // a game folder of its own
  std::filesystem::create_directories(folder);
  const std::string clock_file = config.tree + "clocks/alone";
  constexpr int kWaitSeconds = 20;
  const std::string script = suitetest::ClockLine(clock_file, 2, 1) + "wait 1s\nkey Enter\nwait until " +
                             std::to_string(kWaitSeconds + 3) + "s\nkey Esc\n";
  Process host("twinlock", std::stoi(id), 0);
  host.Start(Probe(load, "games/cards/twinlock", id, "'PQ:\\'", folder, share_log), "alone-host", script);
  std::string why;
  std::unique_ptr<pc::SharedClock> clock = pc::SharedClock::Join(clock_file, 2, 2, &why);
  if (!clock) {
    probe.detail = "shared clock: " + why;
    host.Kill();
    return probe;
  }
  // The host chooses to play with others and waits in its game file from then on.
  suitetest::RunUntil(*clock, [] { return false; }, 2 * kSecond);
  const double cpu0 = CpuSecondsOf(host.pid());
  const int64_t real0 = RealNowUs();
  while (clock->monotonic_us() < (kWaitSeconds + 2) * kSecond) {
    SleepReal(kTickUs / 1e6);
    clock->advance_to(clock->monotonic_us() + kTickUs);
  }
  probe.cpu_s = CpuSecondsOf(host.pid()) - cpu0;
  probe.waited_s = static_cast<double>(RealNowUs() - real0) / 1e6;
  clock.reset();
  Ending(probe, host.Finish(30));
  return probe;
}

// A station that holds a file for a while (record_station's hold modes), and a program
// that needs the file meanwhile; the waiter's processor time while it waits.
WaitProbe HeldFileWait(const std::string& what, const suitetest::ProgramRun& holder_run,
                       const std::string& holder_args, const suitetest::ProgramRun& waiter_run,
                       const std::string& waiter_name, const std::string& waiter_script, int station) {
  WaitProbe probe;
  probe.what = what;
  suitetest::ProgramRun h = holder_run;
  h.args = holder_args;
  Process holder("holder", station, 0);
  holder.Start(h, waiter_name + "-holder", "");
  if (!WaitForText(holder, "held", 10)) {
    probe.detail = "the holder did not take the file: " + holder.Output();
    holder.Kill();
    return probe;
  }
  const int64_t held_at = RealNowUs();
  Process waiter(waiter_name, station, 0);
  waiter.Start(waiter_run, waiter_name, waiter_script);
  SleepReal(kSettleSeconds);
  const double cpu0 = CpuSecondsOf(waiter.pid());
  const int64_t real0 = RealNowUs();
  const int64_t sample_until = held_at + static_cast<int64_t>((kHoldSeconds - kBeforeRelease) * 1e6);
  SleepReal(static_cast<double>(sample_until - RealNowUs()) / 1e6);
  probe.cpu_s = CpuSecondsOf(waiter.pid()) - cpu0;
  probe.waited_s = static_cast<double>(RealNowUs() - real0) / 1e6;
  holder.Finish(kHoldSeconds + 10);
  Ending(probe, waiter.Finish(60));
  return probe;
}

}  // namespace

std::vector<WaitProbe> RunWaitProbes(const Load& load, const LoadConfig& config, int first_pupil,
                                     const std::string& share_log) {
  std::vector<WaitProbe> probes;
  const std::string folder = config.tree + "probes/";
  std::filesystem::create_directories(folder);
  const std::string alone = PupilId(first_pupil), held = PupilId(first_pupil + 1);
  probes.push_back(PartnerWait(load, config, alone, share_log));

  const std::string drill_script = "wait 25s\nkey Enter\ntype 8\nkey Enter\ntype 8\nkey Enter\nkey Enter\n";
  const suitetest::ProgramRun holder =
      Probe(load, "bench/stations/record_station", held, "", folder, share_log);
  char hold[64];
  std::snprintf(hold, sizeof hold, "'PQ:\\' hold %.1f %s", kHoldSeconds, held.c_str());
  probes.push_back(HeldFileWait("Summitry waiting for its record file",
                                holder, hold, Probe(load, "games/mastery/summitry", held, "'PQ:\\'", folder,
                                                    share_log),
                                "held-drill", drill_script, first_pupil + 1));
  probes.push_back(HeldFileWait("record station waiting for that file (host clock)", holder, hold,
                                Probe(load, "bench/stations/record_station", held,
                                      "'PQ:\\' " + held + " 0 0.01 " + held, folder, share_log),
                                "held-records", "", first_pupil + 1));

  const std::string second_tree = config.tree + "second/";
  const std::string rm_id = PupilId(first_pupil + 2);
  std::snprintf(hold, sizeof hold, "'PQ:\\' hold-rm %.1f 'Q:\\DATA\\MATHLOG.BTR'", kHoldSeconds);
  probes.push_back(HeldFileWait(
      "Summitry waiting for the attempt log",
      Probe(load, "bench/stations/record_station", rm_id, "", folder, share_log, second_tree), hold,
      Probe(load, "games/mastery/summitry", rm_id, "'PQ:\\'", folder, share_log, second_tree), "held-log",
      drill_script, first_pupil + 2));
  return probes;
}

}  // namespace bench
