#include "platform/core/interruption.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

// The process-wide flag a signal handler needs: lock-free, so that setting it is safe in a
// handler. Nothing else in the programs is global.
std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterruptSignal(int signal) {
  interruptRequested.store(true);
  // A second signal is not caught: it ends the process as it would without the handler.
  std::signal(signal, SIG_DFL);
}

}  // namespace

void InstallInterruptionHandlers() {
  std::signal(SIGINT, OnInterruptSignal);
  std::signal(SIGTERM, OnInterruptSignal);
}

bool InterruptRequested() { return interruptRequested.load(); }
void RequestInterruption() { interruptRequested.store(true); }
void ClearInterruption() { interruptRequested.store(false); }

CInterruption::CInterruption()
    : previousInt_(std::signal(SIGINT, OnInterruptSignal)), previousTerm_(std::signal(SIGTERM, OnInterruptSignal)) {}

CInterruption::~CInterruption() {
  std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
  std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
}

}  // namespace platform
