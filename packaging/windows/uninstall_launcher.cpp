// uninstall.exe: removes the KORVIA X-7 tools and ends only once they are
// gone, so that whoever starts it (Windows' list of apps, a deployment tool
// through the key's QuietUninstallString) can rely on its end. The removal is
// the NSIS uninstaller beside it, uninstall-core.exe, run from a copy in the
// temporary folder so that it can delete its own file; its arguments (/S) are
// this program's, its exit code this program's. An NSIS uninstaller cannot
// wait itself: started in place it cannot delete its own file, and started
// as usual it hands over to such a copy and ends at once.
//
// Windows lets a running exe be moved but not deleted: this one moves itself
// into the temporary folder first, so that the folder can go as well, and
// back if the uninstaller stopped (cancelled). Once moved it is deleted when
// Windows next starts, as NSIS does with its own copies.
#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kCore[] = L"uninstall-core.exe";

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

std::wstring TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder, length);
}

// A new, unused name in the temporary folder (the empty file that reserves it is gone).
std::wstring TemporaryName(const std::wstring& folder) {
  wchar_t name[MAX_PATH] = {};
  if (!::GetTempFileNameW(folder.c_str(), L"tau", 0, name)) return {};
  ::DeleteFileW(name);
  return name;
}

bool Silent(const std::wstring& arguments) {
  return arguments == L"/S" || arguments.rfind(L"/S ", 0) == 0 ||
         arguments.find(L" /S") != std::wstring::npos;
}

// Not started: says so, unless told to be silent. Exit code 2, NSIS's for an abort.
int Refuse(const std::wstring& arguments, const std::wstring& path) {
  if (!Silent(arguments)) {
    const std::wstring text = L"The uninstaller cannot be started:\n" + path +
                              L"\n\nアンインストーラーを起動できません。";
    ::MessageBoxW(nullptr, text.c_str(), L"KORVIA X-7 tools", MB_ICONERROR);
  }
  return 2;
}

// The file goes now, or else when Windows next starts.
void DeleteSoonest(const std::wstring& path) {
  if (!::DeleteFileW(path.c_str())) {
    ::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  }
}

constexpr int kNotStarted = -1;

// Runs the uninstaller's copy on `folder` and gives its exit code.
int RunCore(const std::wstring& copy, const std::wstring& arguments, const std::wstring& folder,
            const std::wstring& workFolder) {
  // _?= last and unquoted: the folder to remove, and no further copy of itself.
  std::wstring commandLine = L"\"" + copy + L"\" " + arguments + L" _?=" + folder;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workFolder.c_str(), &startup, &process)) {
    return kNotStarted;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 2;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandArguments, int) {
  const std::wstring arguments = commandArguments ? commandArguments : L"";
  const std::wstring self = ModulePath();
  const std::wstring folder = self.substr(0, self.find_last_of(L'\\'));
  const std::wstring temporary = TemporaryFolder();
  // Not working in the folder, which then could not be removed.
  ::SetCurrentDirectoryW(temporary.c_str());

  const std::wstring core = folder + L"\\" + kCore;
  const std::wstring copy = TemporaryName(temporary);
  if (copy.empty() || !::CopyFileW(core.c_str(), copy.c_str(), FALSE)) {
    return Refuse(arguments, core);
  }
  const std::wstring away = TemporaryName(temporary);
  const bool movedAway = !away.empty() && ::MoveFileExW(self.c_str(), away.c_str(), 0);

  const int exitCode = RunCore(copy, arguments, folder, temporary);
  DeleteSoonest(copy);
  const bool removed = exitCode == 0;
  if (movedAway) {
    // Stopped: put back, so that the uninstall can be run again.
    if (removed || !::MoveFileExW(away.c_str(), self.c_str(), 0)) DeleteSoonest(away);
  } else if (removed) {
    // Not movable (a temporary folder on another drive): this file and then its
    // folder, if empty, go when Windows next starts.
    DeleteSoonest(self);
    ::MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  }
  if (exitCode == kNotStarted) return Refuse(arguments, copy);
  return exitCode;
}
