; SPDX-FileCopyrightText: 2026 The zinfarole developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer a teacher double-clicks, or an administrator runs with /S.
; Built by packaging/windows/package.sh, which passes with -D:
;   VERSION   the project's version (1.2.3)
;   VENDOR    who publishes it
;   STAGE     the folder holding what is installed, as the program folder
;   ICON      the program's icon
;   OUTFILE   the installer to write
;   SIGN      optional: a command signing the file named by %1 (the uninstaller)
; It installs into the same folder, with the same Start-menu shortcut, as the
; MSI, so that a school can move from one to the other.

Unicode true
SetCompressor /SOLID lzma
; No file times in the installer: two builds of one commit are the same, and
; the installed files carry the time they were installed.
SetDateSave off
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include x64.nsh

!define PRODUCT "Giocare con le zinfarole"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zinfarole"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\zinfarole"
BrandingText "${PRODUCT} ${VERSION}"

!ifdef SIGN
!uninstfinalize '${SIGN} "%1"'
!endif

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
; The licence stays the official English text; the line above it speaks the
; installer's language.
!define MUI_LICENSEPAGE_TEXT_TOP "$(ZinfLicenceTop)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenze\GPL-3.0-or-later.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: the language of every system whose own is not Italian.
; On an Italian system the installer and the uninstaller speak Italian.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Italian"

LangString ZinfLicenceTop ${LANG_ENGLISH} "The game is free software under the GNU General Public License, version 3 or later, whose official text follows."
LangString ZinfLicenceTop ${LANG_ITALIAN} "Il gioco è software libero secondo la GNU General Public License, versione 3 o successiva: segue il suo testo ufficiale, in inglese."
LangString ZinfAlreadyInstalled ${LANG_ENGLISH} "${PRODUCT} is already installed. Remove the installed version and go on?"
LangString ZinfAlreadyInstalled ${LANG_ITALIAN} "${PRODUCT} è già installato. Rimuovere la versione installata e proseguire?"
LangString ZinfOldNotRemoved ${LANG_ENGLISH} "The installed version could not be removed."
LangString ZinfOldNotRemoved ${LANG_ITALIAN} "Non è stato possibile rimuovere la versione installata."
LangString ZinfNeeds64 ${LANG_ENGLISH} "${PRODUCT} needs 64-bit Windows."
LangString ZinfNeeds64 ${LANG_ITALIAN} "${PRODUCT} richiede Windows a 64 bit."

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} FileDescription "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} CompanyName "${VENDOR}"
VIAddVersionKey /LANG=${LANG_ITALIAN} LegalCopyright "Copyright (C) 2026 The zinfarole developers. GPL-3.0-or-later"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "$(ZinfNeeds64)" /SD IDOK
        Abort
    ${EndIf}
    SetShellVarContext all
    ; An earlier installation goes first, through its own uninstaller, so
    ; that no file of it stays behind; silently under /S.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Uninstall.exe"
        MessageBox MB_OKCANCEL|MB_ICONQUESTION "$(ZinfAlreadyInstalled)" /SD IDOK IDOK remove
        Abort
      remove:
        ; _? runs the uninstaller where it is and waits for it.
        ExecWait '"$0\Uninstall.exe" /S _?=$0' $1
        ${If} $1 != 0
            MessageBox MB_OK|MB_ICONSTOP "$(ZinfOldNotRemoved)" /SD IDOK
            Abort
        ${EndIf}
        Delete "$0\Uninstall.exe"
        RMDir "$0"
    ${EndIf}
FunctionEnd

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    !include "${STAGE}.install.nsh"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ; No uninstall shortcut: Windows users uninstall from the installed-programs list.
    CreateShortcut "${SHORTCUT}" "$INSTDIR\zinfarole.exe" "" "$INSTDIR\zinfarole.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zinfarole.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "${SHORTCUT}"
    !include "${STAGE}.uninstall.nsh"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
