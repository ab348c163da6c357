/*
 * Turns one option or argument declaration into the completion that both the bash and the zsh
 * script render.
 */
#include "manuals/program_manual.h"

namespace manuals {

const std::vector<std::string>& ImageExtensions() {
  static const std::vector<std::string> extensions{"jpg", "jpeg", "png", "bmp", "tga", "raw"};
  return extensions;
}

ValueCompletion CompletionOf(const platform::cli::OptionDescription& option) {
  ValueCompletion c;
  const std::string& name = option.valueName;
  // Listed values win over the value name, whatever it says.
  if (!option.offers.empty()) {
    c.kind = ValueCompletion::Kind::Words;
    c.words = option.offers;
  } else if (name == "FOLDER" || name == "DIR") {
    c.kind = ValueCompletion::Kind::Folders;
  } else if (name == "IMAGE") {
    c.kind = ValueCompletion::Kind::Files;
    c.extensions = ImageExtensions();
  } else if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot + 1 < name.size()) {
    // The text after the last dot is the type: "FILE.omb" gives "omb". A name ending in a dot
    // yields no type and stays None.
    c.kind = ValueCompletion::Kind::Files;
    c.extensions = {name.substr(dot + 1)};
  } else if (name == "FILE" || name == "PATH") {
    c.kind = ValueCompletion::Kind::Files;
  }
  return c;
}

}  // namespace manuals
