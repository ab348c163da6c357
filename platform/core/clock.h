// The local clock, injectable so that tests get fixed dates.
#pragma once
#include <ctime>
#include <string>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::tm Now() const = 0;  // local time
};

class SystemClock : public Clock {
 public:
  std::tm Now() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::tm t) : t_(t) {}
  static FixedClock At(int year, int month, int day, int hour, int minute, int second);
  std::tm Now() const override { return t_; }

 private:
  std::tm t_;
};

// strftime for the patterns the programs use (%Y %m %d %H %M %S %B %%), with English month
// names whatever the locale.
std::string FormatTime(const std::tm& t, const char* pattern);

}  // namespace platform
