// Argument lists that tell a command line whose commands declare their options only when a run
// needs them from one declared up front: every command's help at each level and its version, the
// parse's refusals (a missing argument, an unknown option, a value missing, refused, repeated or
// given to a flag, words after the arguments) and a second command's name among the words, before
// and after the first's argument. Where a list gets past the parse, its input does not exist, so the
// command ends on that without writing anything.
#pragma once
#include <string>
#include <vector>

namespace test_support {

inline constexpr const char* kMissingInput = "/nonexistent-folder/input";

// `probes`: option names tried on every command, whether or not it declares them.
inline std::vector<std::vector<std::string>> DeclarationCases(const std::vector<std::string>& commands,
                                                              const std::vector<std::string>& probes) {
  const std::string in = kMissingInput;
  std::vector<std::vector<std::string>> cases{{}, {"--help"}, {"help"}, {"--version"}, {"--no-such", in}};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::string& c = commands[i];
    const std::string& other = commands[(i + 1) % commands.size()];
    const std::vector<std::vector<std::string>> own = {
        {c, "--help"},
        {c, in, "-h"},
        {"help", c},
        {c, "--version"},
        {c},
        {c, in, "--no-such-option"},
        {c, in, in + "2", in + "3"},
        {c, in, "--json=1"},
        {c, in, other},
        {c, other, in},
        {other, in, c, "--help"},
        {"--no-such", c, in},
        {c, in, "--", "--help"},
    };
    cases.insert(cases.end(), own.begin(), own.end());
    for (const std::string& p : probes) {
      const std::vector<std::vector<std::string>> probed = {
          {c, in, p}, {c, in, p, "99999"}, {c, in, p + "=abc"}, {c, in, p, "1", p, "2"}, {c, p, other, in}};
      cases.insert(cases.end(), probed.begin(), probed.end());
    }
  }
  return cases;
}

// "process /x --rings" for a failure message.
inline std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& a : args) joined += (joined.empty() ? "" : " ") + a;
  return joined;
}

}  // namespace test_support
