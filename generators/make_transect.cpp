// make_transect: writes a synthetic transect file in the instrument's format.
//
// Each segment opens with a marker line "9999 2005-07-15 10:30:00" (the stamp advancing by a
// fixed number of minutes per segment) followed by reading lines of three zero-padded four-digit
// fields; a closing marker ends the walk. The readings are shade light broken by sun flecks,
// drawn from a seeded generator, so the same options always give the same file.
//
//   make_transect [--segments N] [--readings N] [--start "YYYY-MM-DD HH:MM:SS"] [--minutes M]
//                 [--seed S] [--no-closing] [--lf] [--output FILE]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "platform/core/cformat.h"
#include "platform/core/whole_file.h"

namespace {

struct Stamp {
  int year = 2005, month = 7, day = 15, hour = 10, minute = 30, second = 0;
};

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

void AddMinutes(Stamp& t, int minutes) {
  t.minute += minutes;
  t.hour += t.minute / 60;
  t.minute %= 60;
  t.day += t.hour / 24;
  t.hour %= 24;
  while (t.day > DaysInMonth(t.year, t.month)) {
    t.day -= DaysInMonth(t.year, t.month);
    if (++t.month > 12) {
      t.month = 1;
      ++t.year;
    }
  }
}

struct Options {
  int segments = 8;
  int readings = 500;
  Stamp start;
  int minutes = 5;
  unsigned seed = 1;
  bool closing = true;
  const char* lineEnd = "\r\n";
  std::string output;  // empty: standard output
};

// Light under a canopy: long shade runs (60..139) broken by short sun flecks (1500..1899).
class LightModel {
 public:
  explicit LightModel(unsigned seed) : random_(seed) {}
  int Next() {
    const unsigned draw = random_() % 1000;
    if (inFleck_)
      inFleck_ = draw >= 250;  // a fleck lasts about four readings
    else
      inFleck_ = draw < 30;  // and comes about every thirty
    const unsigned spread = random_() % (inFleck_ ? 400 : 80);
    return static_cast<int>((inFleck_ ? 1500 : 60) + spread);
  }

 private:
  std::mt19937 random_;  // the raw engine output is the same on every platform
  bool inFleck_ = false;
};

bool ParseStamp(const std::string& text, Stamp& t) {
  return platform::Scan(text.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second) == 6 &&
         t.month >= 1 && t.month <= 12;
}

void Usage() {
  std::cerr << "Usage: make_transect [--segments N] [--readings N] [--start \"YYYY-MM-DD HH:MM:SS\"]\n"
               "                     [--minutes M] [--seed S] [--no-closing] [--lf] [--output FILE]\n";
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--segments" && hasValue) {
      o.segments = std::atoi(argv[++i]);
    } else if (arg == "--readings" && hasValue) {
      o.readings = std::atoi(argv[++i]);
    } else if (arg == "--start" && hasValue) {
      if (!ParseStamp(argv[++i], o.start)) return false;
    } else if (arg == "--minutes" && hasValue) {
      o.minutes = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--no-closing") {
      o.closing = false;
    } else if (arg == "--lf") {
      o.lineEnd = "\n";
    } else if (arg == "--output" && hasValue) {
      o.output = argv[++i];
    } else {
      return false;
    }
  }
  return o.segments >= 0 && o.readings >= 0 && o.minutes >= 0;
}

std::string MarkerLine(const Stamp& t, const char* lineEnd) {
  return platform::Format("9999 %04d-%02d-%02d %02d:%02d:%02d%s", t.year, t.month, t.day, t.hour, t.minute,
                          t.second, lineEnd);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    Usage();
    return 2;
  }
  LightModel light(o.seed);
  Stamp t = o.start;
  std::string text;
  for (int s = 0; s < o.segments; ++s) {
    text += MarkerLine(t, o.lineEnd);
    for (int r = 0; r < o.readings; ++r) text += platform::Format("%04d 0000 0000%s", light.Next(), o.lineEnd);
    AddMinutes(t, o.minutes);
  }
  if (o.closing && o.segments > 0) text += MarkerLine(t, o.lineEnd);
  if (o.output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // The line ends are the option's own: the file is written as bytes, whole.
  std::string error;
  if (!platform::WriteWholeBinaryFile(o.output, text, &error)) {
    std::cerr << "make_transect: " << error << "\n";
    return 1;
  }
  return 0;
}
