// Zenora.ini: the plain reader (what it reads writes back and reads again to the same record),
// then the record applied by "Use last Camera settings" to a small photograph.
#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"
#include "fuzz/fuzz_folder.h"
#include "zenora/session/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = folder.WriteInput("Zenora.ini", bytes);

  zenora::LastCamera record;
  zenora::LoadLastCamera(record, {path});
  const std::string text = zenora::FormatLastCamera(record);
  zenora::LastCamera again;
  zenora::LoadLastCamera(again, {folder.WriteInput("again.ini", text)});
  if (!(again == record)) fuzz::Fail("settings do not read back as written:\n" + text);

  // A geometry far larger than the photo would only measure the time of a huge empty pass.
  const bool modest = record.width > 0 && record.height > 0 && record.width <= 4096 && record.height <= 4096 &&
                      record.pixels180 >= -4096 && record.pixels180 <= 4096 && record.centreX >= -4096 &&
                      record.centreX <= 4096 && record.centreY >= -4096 && record.centreY <= 4096;
  std::string out;
  if (modest) {
    folder.WriteInput(folder.root() / "config" / "zenora" / "Zenora.ini", bytes);
    const std::string photo = folder.WriteInput("sky.png", fuzz::SmallPhotoPng());
    out = fuzz::RunZenora({"process", photo, "--last-camera"}).out;
  }
  folder.CheckAll(
      [](const std::string& name) {
        return name == "config/zenora/Zenora.ini" || fuzz::WorkNameMatches(name, {"Zenora.ini", "again.ini", "sky.png", "sky.txt"});
      },
      {out, text});
  return 0;
}
