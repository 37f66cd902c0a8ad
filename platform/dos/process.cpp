/*
 * Holds the program's command tail, tokens and own path in one static state, and replaces the
 * program with another. startup fills that state, and the accessors hand out pointers and
 * references into it. exec finds a host file with locate, runs the functions registered through
 * at_leave, flushes stdio and calls execv. The same functions run through atexit when the program
 * ends normally.
 */
#include "platform/dos/process.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/path.h"
#include "platform/dos/process_setup.h"

namespace dos {
namespace {

// DOS keeps at most 126 characters of command tail in the program's prefix.
constexpr size_t kMaxTail = 126;

struct ProgramState {
  std::string tail;
  std::vector<std::string> tokens;
  std::string path;
  // Tells a path that was set, even to an empty string, from one not read yet.
  bool path_known = false;
};

ProgramState& state() {
  static ProgramState s;
  return s;
}

// What runs when the program leaves, and the process that registered it.
struct LeaveHooks {
  std::vector<void (*)()> fns;
  // Stays 0 until the first registration, which at_leave uses to call atexit just once.
  pid_t owner = 0;
};

LeaveHooks& leave_hooks() {
  static LeaveHooks h;
  return h;
}

void run_leave_hooks() {
  LeaveHooks& h = leave_hooks();
  // A forked child inherits both the list and the atexit registration, so the process id keeps it
  // from running its parent's functions.
  if (h.owner != ::getpid()) return;
  std::vector<void (*)()> fns;
  // Emptying the list before the calls makes each registration run once, even if exec fails and
  // the program exits later. A function that registers another one does not disturb the loop
  // either.
  fns.swap(h.fns);
  for (auto it = fns.rbegin(); it != fns.rend(); ++it) (*it)();
}

void split_tokens() {
  auto& s = state();
  s.tokens.clear();
  std::string cur;
  for (char c : s.tail) {
    if (c == ' ' || c == '\t') {
      // Runs of blanks give no empty tokens: "A  B" becomes A and B.
      if (!cur.empty()) s.tokens.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) s.tokens.push_back(cur);
}

bool is_program(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

// A file named `name` in host folder `dir`, found without regard to case.
std::string find_in(const std::string& dir, const std::string& name) {
  std::string d = dir.empty() ? "." : dir;
  std::string exact = d + "/" + name;
  if (is_program(exact)) return exact;
  DIR* h = ::opendir(d.c_str());
  if (!h) return {};
  std::string found;
  while (dirent* e = ::readdir(h)) {
    // A file of the right name that cannot be executed does not end the search.
    if (::strcasecmp(e->d_name, name.c_str()) == 0 && is_program(d + "/" + e->d_name)) {
      found = d + "/" + e->d_name;
      break;
    }
  }
  ::closedir(h);
  return found;
}

// The names a DOS program name may have on the host: as given, then without a DOS
// program extension.
std::vector<std::string> host_names(const std::string& name) {
  // The order is the order of preference: vestry.exe gives vestry.exe, then vestry.
  std::vector<std::string> out{name};
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    std::string ext = name.substr(dot + 1);
    if (::strcasecmp(ext.c_str(), "exe") == 0 || ::strcasecmp(ext.c_str(), "com") == 0 ||
        ::strcasecmp(ext.c_str(), "bat") == 0)
      out.push_back(name.substr(0, dot));
  }
  return out;
}

std::string locate(const std::string& program) {
  // The colon counts as a separator too, so C:X.EXE splits into C: and X.EXE. A program given with
  // a folder is not searched along PATH.
  size_t cut = program.find_last_of("\\/:");
  if (cut != std::string::npos) {
    // A path: its folder as DOS names it, then the program in it.
    std::string folder = program.substr(0, cut + 1), host_dir;
    if (resolve_existing(folder.c_str(), host_dir) != kOk) return {};
    if (!host_dir.empty() && host_dir.back() == '/') host_dir.pop_back();
    for (const std::string& n : host_names(program.substr(cut + 1))) {
      std::string f = find_in(host_dir, n);
      if (!f.empty()) return f;
    }
    return {};
  }
  std::vector<std::string> dirs{"."};
  if (const char* path = std::getenv("PATH")) {
    std::string p = path, cur;
    // The added colon closes the last entry, which would otherwise be left in cur.
    for (char c : p + ":") {
      if (c == ':' || c == ';') {
        if (!cur.empty()) dirs.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
  }
  // Folders are the outer loop, so both forms of a name are tried in one folder before the next
  // folder.
  for (const std::string& d : dirs)
    for (const std::string& n : host_names(program)) {
      std::string f = find_in(d, n);
      if (!f.empty()) return f;
    }
  return {};
}

}  // namespace

void startup(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  set_command_tail(tail.c_str());
  auto& s = state();
  // Makes program_path read the path again, replacing one set before startup.
  s.path_known = false;
  (void)program_path();
}

void set_command_tail(const char* tail) {
  auto& s = state();
  s.tail = tail ? tail : "";
  // The cut comes before the split, so a token that crosses the limit is shortened in the tokens
  // as well.
  if (s.tail.size() > kMaxTail) s.tail.resize(kMaxTail);
  split_tokens();
}

void set_program_path(const char* dos_path) {
  auto& s = state();
  s.path = dos_path ? dos_path : "";
  s.path_known = true;
}

// The pointer is good until the next set_command_tail changes the string.
const char* command_tail() { return state().tail.c_str(); }

const std::vector<std::string>& command_tokens() { return state().tokens; }

const char* program_path() {
  auto& s = state();
  if (!s.path_known) {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    // readlink writes no NUL, so the length comes from n. If the link cannot be read, the path
    // falls back to C:\.
    s.path = n > 0 ? to_dos(std::string(buf.data(), static_cast<size_t>(n))) : "C:\\";
    s.path_known = true;
  }
  return s.path.c_str();
}

const char* get_env(const char* name) { return name ? std::getenv(name) : nullptr; }

int exec(const char* program, const std::vector<std::string>& args) {
  if (!program || !*program) return kErrFileNotFound;
  std::string host = locate(program);
  if (host.empty()) return kErrFileNotFound;
  std::vector<char*> argv;
  // The pointers borrow from host and args, which both outlive the execv call. The new program
  // gets the host path as its argv[0].
  argv.push_back(const_cast<char*>(host.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // This comes after locate, so a program that is not found leaves the registered functions in
  // place. It must come before execv, which does not run atexit functions.
  run_leave_hooks();
  // execv throws away unwritten stdio buffers, including what the functions above have just
  // printed.
  std::fflush(nullptr);
  ::execv(host.c_str(), argv.data());
  // Reached only when execv has failed, so errno is its own.
  switch (errno) {
    case ENOENT: return kErrFileNotFound;
    case ENOMEM:
    case E2BIG: return kErrNoMemory;
    case ENOEXEC: return 11;  // invalid format
    default: return kErrAccessDenied;
  }
}

void exit(int code) {
  std::fflush(nullptr);
  // Keeps the low 8 bits: 256 becomes 0 and -1 becomes 255.
  std::exit(code & 0xFF);
}

void at_leave(void (*fn)()) {
  if (!fn) return;
  LeaveHooks& h = leave_hooks();
  if (h.owner != ::getpid()) {
    // The first registration of this process (a forked child starts a list of its own).
    if (h.owner == 0) std::atexit(run_leave_hooks);
    // Drops the functions a forked child inherited from its parent.
    h.fns.clear();
    h.owner = ::getpid();
  }
  h.fns.push_back(fn);
}

}  // namespace dos
