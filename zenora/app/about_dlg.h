// CAboutDlg: the About box (dialog 100) with the memory and free disk space of this machine.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/system_info.h"
#include "platform/ui/ui.h"

namespace zenora {

class CAboutDlg : public platform::DialogObject {
 public:
  // The figures to show; nullopt shows "Unavailable".
  CAboutDlg(std::optional<std::uint64_t> memoryKb, std::optional<platform::DiskSpace> disk)
      : memoryKb_(memoryKb), disk_(disk) {}
  const platform::DialogTemplate& Template() const override;
  void OnInitDialog(platform::Ui& ui) override;

 private:
  std::optional<std::uint64_t> memoryKb_;
  std::optional<platform::DiskSpace> disk_;
};

}  // namespace zenora
