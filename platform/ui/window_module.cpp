#include "platform/ui/window_module.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif
#endif


namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

std::string WindowModuleFileName(const std::string& program) {
#if defined(_WIN32)
  return program + "_window.dll";
#elif defined(__APPLE__)
  return "lib" + program + "_window.dylib";
#else
  return "lib" + program + "_window.so";
#endif
}

std::string ExecutableFolder() {
#if defined(_WIN32)
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(n), nullptr, 0, nullptr, nullptr);
      std::string path(static_cast<size_t>(bytes), '\0');
      WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(n), path.data(), bytes, nullptr, nullptr);
      return FolderOf(path);
    }
    buffer.resize(buffer.size() * 2);
  }
#elif defined(__APPLE__)
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buffer(size + 1, '\0');
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return std::string();
  return FolderOf(buffer.data());
#else
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return FolderOf(std::string(buffer.data(), static_cast<size_t>(n)));
    buffer.resize(buffer.size() * 2);
  }
#endif
}

CWindowModule::CWindowModule(const std::string& path) {
#if defined(_WIN32)
  const int chars = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(chars > 0 ? chars : 1), L'\0');
  if (chars > 0) MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), chars);
  HMODULE module = LoadLibraryW(wide.c_str());
  if (!module) {
    error_ = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  entry_ = reinterpret_cast<WindowEntry>(reinterpret_cast<void*>(GetProcAddress(module, kWindowEntryName)));
#else
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    error_ = why ? why : "cannot load " + path;
    return;
  }
  entry_ = reinterpret_cast<WindowEntry>(::dlsym(module, kWindowEntryName));
#endif
  if (!entry_) error_ = path + " has no entry point " + kWindowEntryName;
}

int CWindowModule::Run(int argc, char** argv, DialogObject& dialog, const WindowLook& look) const {
  return entry_ ? entry_(argc, argv, &dialog, &look) : kExitNoWindow;
}

std::vector<std::string> WindowModuleCandidates(const std::string& executableFolder, const std::string& program,
                                                const std::string& moduleSubfolder) {
  const std::string folder = executableFolder.empty() ? std::string(".") : executableFolder;
  std::vector<std::string> paths{folder + "/" + WindowModuleFileName(program)};
  if (!moduleSubfolder.empty()) paths.push_back(folder + "/" + moduleSubfolder + "/" + WindowModuleFileName(program));
  return paths;
}

std::string InstalledModuleSubfolder() {
#if defined(CANOPY_WINDOW_MODULE_SUBFOLDER)
  return CANOPY_WINDOW_MODULE_SUBFOLDER;
#else
  return std::string();
#endif
}

int RunWindowModule(const std::string& program, int argc, char** argv, DialogObject& dialog, const WindowLook& look,
                    std::ostream& errors) {
  const std::vector<std::string> candidates =
      WindowModuleCandidates(ExecutableFolder(), program, InstalledModuleSubfolder());
  const auto found = std::find_if(candidates.begin(), candidates.end(), [](const std::string& candidate) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(candidate, ignored);
  });
  if (found == candidates.end()) {
    // Every place looked in, so that a broken installation shows where the module belongs.
    errors << program << ": the window cannot be opened: no " << WindowModuleFileName(program) << " in ";
    for (size_t i = 0; i < candidates.size(); ++i)
      errors << (i == 0 ? "" : " or ") << FolderOf(candidates[i]);
    errors << "\n";
    return kExitNoWindow;
  }
  const CWindowModule module(*found);
  if (!module.Loaded()) {
    errors << program << ": the window cannot be opened: " << module.Error() << "\n";
    return kExitNoWindow;
  }
  return module.Run(argc, argv, dialog, look);
}

}  // namespace platform
