// exe_resources version FILE.exe: the strings of its version resource, one
// "NAME<TAB>VALUE" line each, read as Explorer's Properties read them.
// exe_resources manifest FILE.exe: its application manifest (resource 1 of
// type 24), the bytes as they stand, as Windows reads it when it starts the exe.
// Exit code 1 when the file has no such resource.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "tests/windows/tool_output.h"

namespace {

int PrintVersionStrings(const wchar_t* file) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) return 1;
  std::vector<char> block(size);
  if (!::GetFileVersionInfoW(file, 0, size, block.data())) return 1;
  struct Translation {
    WORD language;
    WORD codePage;
  }* translations = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof(Translation)) {
    return 1;
  }
  static const wchar_t* const kNames[] = {L"CompanyName",  L"FileDescription", L"FileVersion",
                                          L"InternalName", L"LegalCopyright",  L"OriginalFilename",
                                          L"ProductName",  L"ProductVersion"};
  wchar_t table[32];
  std::swprintf(table, std::size(table), L"%04x%04x", translations[0].language,
                translations[0].codePage);
  for (const wchar_t* name : kNames) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + name;
    wchar_t* value = nullptr;
    UINT characters = 0;
    if (::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value),
                         &characters) &&
        characters > 0) {
      ta::PrintLine(ta::Utf8FromWide(name) + "\t" + ta::Utf8FromWide(std::wstring(value)));
    }
  }
  return 0;
}

int PrintManifest(const wchar_t* file) {
  HMODULE module =
      ::LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return 1;
  int status = 1;
  if (HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    const DWORD size = ::SizeofResource(module, found);
    if (HGLOBAL loaded = ::LoadResource(module, found)) {
      std::fwrite(::LockResource(loaded), 1, size, stdout);
      status = 0;
    }
  }
  ::FreeLibrary(module);
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring what = argc == 3 ? argv[1] : L"";
  if (what != L"version" && what != L"manifest") {
    std::fprintf(stderr, "usage: exe_resources version|manifest FILE.exe\n");
    return 2;
  }
  ta::BinaryStandardOutput();
  return what == L"version" ? PrintVersionStrings(argv[2]) : PrintManifest(argv[2]);
}
