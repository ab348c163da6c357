// Stopping a run cleanly on SIGINT or SIGTERM (Ctrl+C, a job scheduler's stop).
//
// A signal handler can do nothing but set a flag, so this is the one process-wide state of the
// programs: a flag the handlers set and runs read. A run checks InterruptRequested() at each file
// boundary: files it has committed stay, the one it is writing is discarded (its temporary
// removed, see whole_file.h), and the command line reports how far it came with exit code 130.
// A second signal while the run is finishing ends the process at once, as the default would.
#pragma once

namespace platform {

// Installs the handlers (both programs' command-line mains do, before running a command).
void InstallInterruptionHandlers();
// True once SIGINT or SIGTERM arrived, or RequestInterruption was called.
bool InterruptRequested();
// What a window's close during a run, or a test, does instead of a signal.
void RequestInterruption();
void ClearInterruption();

// Installs the handlers for its lifetime and restores the earlier ones after it.
class CInterruption {
 public:
  CInterruption();
  ~CInterruption();
  CInterruption(const CInterruption&) = delete;
  CInterruption& operator=(const CInterruption&) = delete;
  bool Requested() const { return InterruptRequested(); }

 private:
  void (*previousInt_)(int) = nullptr;
  void (*previousTerm_)(int) = nullptr;
};

}  // namespace platform
