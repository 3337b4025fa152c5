#!/usr/bin/env bash
# The manifests Windows reads when it starts an exe (resource 1 of type 24),
# read from the exes under wine by exe_resources.exe: well-formed XML (Windows
# refuses to start a program whose manifest is not), and for each windows
# program per-monitor DPI awareness v2 (system-wide before Windows 10 1607),
# Common Controls 6 and the user's own rights; for uninstall.exe
# administrator rights, which the NSIS uninstaller it starts needs.
#
#   manifest_test.sh --resources exe_resources.exe --programs taconfig.exe,taupdate.exe
#                    --uninstaller uninstall.exe --prefix WINE_PREFIX --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"

read_options "manifest test" "resources programs uninstaller prefix work" "$@"
command -v xmllint >/dev/null || { echo "manifest test: xmllint is missing" >&2; exit 2; }
work=$(realpath -m "$work")
rm -rf "$work"
mkdir -p "$work"

# manifest_of EXE: its manifest into $work/NAME.manifest, checked to be XML; prints that file.
manifest_of() {
  local file
  file=$work/$(basename "$1" .exe).manifest
  "$scripts/wine-run" --prefix "$prefix" "$resources" manifest "Z:$(realpath "$1")" \
    >"$file" 2>"$work/resources.err" || fail "$1: no manifest: $(cat "$work/resources.err")"
  xmllint --noout "$file" 2>"$work/xmllint.err" ||
    fail "$1: its manifest is no XML: $(cat "$work/xmllint.err")"
  echo "$file"
}

# value FILE NAMESPACE ELEMENT [ATTRIBUTE]: the text (or attribute) of the
# first such element, in its namespace as Windows requires.
value() {
  local path="//*[local-name()='$3' and namespace-uri()='$2']"
  [ $# -lt 4 ] || path="$path/@$4"
  xmllint --xpath "string(($path)[1])" "$1"
}

assembly=urn:schemas-microsoft-com:asm.v1
security=urn:schemas-microsoft-com:asm.v3

IFS=, read -r -a program_list <<<"$programs"
for program in "${program_list[@]}"; do
  manifest=$(manifest_of "$program")
  name=$(basename "$program")
  dpi_aware=$(value "$manifest" http://schemas.microsoft.com/SMI/2005/WindowsSettings dpiAware)
  [ "$dpi_aware" = true ] || fail "$name: dpiAware is \"$dpi_aware\", not true"
  awareness=$(value "$manifest" http://schemas.microsoft.com/SMI/2016/WindowsSettings dpiAwareness)
  [ "${awareness%%,*}" = PerMonitorV2 ] ||
    fail "$name: dpiAwareness \"$awareness\" does not begin with PerMonitorV2"
  # The dependency's identity, each part as Windows matches it.
  identity="//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity' and namespace-uri()='$assembly']"
  controls=$(xmllint --xpath "concat($identity/@type, ' ', $identity/@name, ' ', \
    $identity/@version, ' ', $identity/@publicKeyToken)" "$manifest")
  [ "$controls" = "win32 Microsoft.Windows.Common-Controls 6.0.0.0 6595b64144ccf1df" ] ||
    fail "$name: its dependency is \"$controls\", not Common Controls 6"
  level=$(value "$manifest" "$security" requestedExecutionLevel level)
  [ "$level" = asInvoker ] || fail "$name: requestedExecutionLevel \"$level\", not asInvoker"
done

manifest=$(manifest_of "$uninstaller")
level=$(value "$manifest" "$security" requestedExecutionLevel level)
[ "$level" = requireAdministrator ] ||
  fail "$(basename "$uninstaller"): requestedExecutionLevel \"$level\", not requireAdministrator"
step "passed"
