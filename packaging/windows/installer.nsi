; The Windows installer: the programs, their notes and guides into one folder
; for every user of the PC, Start-menu entries, and an uninstaller that takes
; away exactly what was put there. Built by the target ta_windows_installer:
;
;   makensis -DVERSION=1.10 -DVERSION_QUAD=1.10.0.0 "-DPUBLISHER=taconfig developers"
;            -DPROGRAMS=tactl,taupdate -DSTAGE=<folder of the installed files>
;            -DOUTFILE=<setup.exe> installer.nsi
;
; PROGRAMS names the programs the build has; tactl is always among them.
; PUBLISHER is the project's, the one the exes' version resources give.
; The user's own settings (HKCU\Software\ZEL, %APPDATA%\ZEL, %LOCALAPPDATA%\ZEL)
; belong to the user and stay when the programs go.

; A 64-bit installer for 64-bit programs: it writes the 64-bit registry and
; Program Files, and a 32-bit Windows refuses it as it would the programs.
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!ifndef VERSION | VERSION_QUAD | PUBLISHER | PROGRAMS | STAGE | OUTFILE
  !error "VERSION, VERSION_QUAD, PUBLISHER, PROGRAMS, STAGE and OUTFILE must be defined"
!endif

; --- Which programs: each known name taken out of PROGRAMS, nothing may remain ---
!define /redef TA_REST ",${PROGRAMS},"
!macro TA_TAKE_PROGRAM NAME
  !searchreplace TA_LEFT "${TA_REST}" ",${NAME}," ","
  !if "${TA_LEFT}" != "${TA_REST}"
    !define TA_HAS_${NAME}
  !endif
  !define /redef TA_REST "${TA_LEFT}"
  !undef TA_LEFT
!macroend
!insertmacro TA_TAKE_PROGRAM tactl
!insertmacro TA_TAKE_PROGRAM taupdate
!insertmacro TA_TAKE_PROGRAM taconfig
!if "${TA_REST}" != ","
  !error "PROGRAMS=${PROGRAMS}: only tactl, taupdate and taconfig are known"
!endif
!ifndef TA_HAS_tactl
  !error "PROGRAMS=${PROGRAMS}: tactl is missing"
!endif

!define TA_PRODUCT "KORVIA X-7 tools"
!define TA_PUBLISHER "${PUBLISHER}"
!define TA_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KORVIA X-7 tools"
!define TA_MENU "$SMPROGRAMS\KORVIA X-7"
; What the uninstall entry starts: a program that runs the NSIS uninstaller
; (TA_UNINSTALLER_CORE) and ends once the uninstaller is done, which the NSIS
; uninstaller does not do itself.
!define TA_UNINSTALLER "uninstall.exe"
!define TA_UNINSTALLER_CORE "uninstall-core.exe"

Name "${TA_PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ZEL\KORVIA X-7"
; A new version goes where the earlier one is, unless /D or the user says otherwise.
InstallDirRegKey HKLM "${TA_UNINSTALL_KEY}" InstallLocation
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
; No "Nullsoft Install System" line at the foot of the installer's and the uninstaller's pages.
BrandingText " "

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 ProductName "${TA_PRODUCT}"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 CompanyName "${TA_PUBLISHER}"
VIAddVersionKey /LANG=0 FileDescription "${TA_PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 LegalCopyright "Copyright (C) 2026 ${TA_PUBLISHER}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\$(TA_README)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for a Windows in neither language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

; The notes in the installer's language, the other one beside them.
LangString TA_README ${LANG_ENGLISH} "README-windows.txt"
LangString TA_README ${LANG_JAPANESE} "README-windows-ja.txt"

; --- What is installed, written once for both directions --------------------------
; In the installer each line puts its file or shortcut in place, in the
; uninstaller it deletes that one file: never a folder with what else is in it.
!macro TA_FILE NAME
  !ifdef __UNINSTALL__
    Delete "$INSTDIR\${NAME}"
  !else
    File "${STAGE}\${NAME}"
  !endif
!macroend

; A Start-menu entry, named in the installer's language; the uninstaller deletes
; both names, whichever language installed it.
!macro TA_LINK ENGLISH JAPANESE TARGET PARAMETERS
  !ifdef __UNINSTALL__
    Delete "${TA_MENU}\${ENGLISH}.lnk"
    Delete "${TA_MENU}\${JAPANESE}.lnk"
  !else
    ${If} $LANGUAGE == ${LANG_JAPANESE}
      CreateShortCut "${TA_MENU}\${JAPANESE}.lnk" "${TARGET}" `${PARAMETERS}`
    ${Else}
      CreateShortCut "${TA_MENU}\${ENGLISH}.lnk" "${TARGET}" `${PARAMETERS}`
    ${EndIf}
  !endif
!macroend

!macro TA_CONTENTS
  !insertmacro TA_FILE "tactl.exe"
  !insertmacro TA_FILE "${TA_UNINSTALLER}"
  !insertmacro TA_FILE "README-windows.txt"
  !insertmacro TA_FILE "README-windows-ja.txt"
  !insertmacro TA_FILE "backup-format.md"
  !insertmacro TA_FILE "json.md"
  !ifdef TA_HAS_taupdate
    !insertmacro TA_FILE "taupdate.exe"
  !endif
  !ifdef TA_HAS_taconfig
    !insertmacro TA_FILE "taconfig.exe"
    !insertmacro TA_FILE "taconfigﾍﾙﾌﾟ.html"
    !insertmacro TA_FILE "taconfig-help.html"
  !endif

  !ifdef TA_HAS_taconfig
    !insertmacro TA_LINK "TA Settings (taconfig)" "TA 設定 (taconfig)" "$INSTDIR\taconfig.exe" ""
  !endif
  !ifdef TA_HAS_taupdate
    !insertmacro TA_LINK "TA Firmware Update (taupdate)" "TA ファームウェア更新 (taupdate)" \
        "$INSTDIR\taupdate.exe" ""
  !endif
  ; tactl is a console program: a Command Prompt that finds it, with its list of
  ; subcommands, in the user's own folder (a backup written there is the user's,
  ; and the program folder is not writable without administrator rights).
  !insertmacro TA_LINK "tactl (Command Prompt)" "tactl (コマンド プロンプト)" "$SYSDIR\cmd.exe" \
      '/k "set "PATH=$INSTDIR;%PATH%" & cd /d %USERPROFILE% & tactl --help"'
  !insertmacro TA_LINK "README" "README" "$INSTDIR\$(TA_README)" ""
!macroend

; For every user of the PC: the Start menu of all users.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Install" TA_INSTALL_SECTION
  SetOutPath "$INSTDIR"
  CreateDirectory "${TA_MENU}"
  !insertmacro TA_CONTENTS
  WriteUninstaller "$INSTDIR\${TA_UNINSTALLER_CORE}"

  WriteRegStr HKLM "${TA_UNINSTALL_KEY}" DisplayName "${TA_PRODUCT}"
  WriteRegStr HKLM "${TA_UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${TA_UNINSTALL_KEY}" Publisher "${TA_PUBLISHER}"
  WriteRegStr HKLM "${TA_UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  !ifdef TA_HAS_taconfig
    WriteRegStr HKLM "${TA_UNINSTALL_KEY}" DisplayIcon "$INSTDIR\taconfig.exe"
  !else ifdef TA_HAS_taupdate
    WriteRegStr HKLM "${TA_UNINSTALL_KEY}" DisplayIcon "$INSTDIR\taupdate.exe"
  !endif
  WriteRegStr HKLM "${TA_UNINSTALL_KEY}" UninstallString '"$INSTDIR\${TA_UNINSTALLER}"'
  WriteRegStr HKLM "${TA_UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${TA_UNINSTALLER}" /S'
  ; The size Windows' list shows, in KB: the files above and the NSIS uninstaller.
  SectionGetSize ${TA_INSTALL_SECTION} $0
  FileOpen $1 "$INSTDIR\${TA_UNINSTALLER_CORE}" r
  FileSeek $1 0 END $2
  FileClose $1
  IntOp $2 $2 + 1023
  IntOp $2 $2 / 1024
  IntOp $0 $0 + $2
  WriteRegDWORD HKLM "${TA_UNINSTALL_KEY}" EstimatedSize $0
  WriteRegDWORD HKLM "${TA_UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${TA_UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section "Uninstall"
  ; uninstall.exe has moved itself out of the way by now (when it started this);
  ; this runs from a copy in the temporary folder, so its own file goes too.
  !insertmacro TA_CONTENTS
  Delete "$INSTDIR\${TA_UNINSTALLER_CORE}"
  ; Only empty folders go: anything the user put there stays, and so does its
  ; folder. Not the folder this process works in.
  SetOutPath $TEMP
  RMDir "${TA_MENU}"
  RMDir "$INSTDIR"
  ${If} "$INSTDIR" == "$PROGRAMFILES64\ZEL\KORVIA X-7"
    RMDir "$PROGRAMFILES64\ZEL"
  ${EndIf}
  DeleteRegKey HKLM "${TA_UNINSTALL_KEY}"
SectionEnd
