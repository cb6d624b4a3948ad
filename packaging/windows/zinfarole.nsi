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
;   UPGRADE_CODE  the MSI's upgrade code, by which it finds the MSI installed
;   SIGN      optional: a command signing the file named by %1 (the uninstaller)
; It installs into the same folder, with the same Start-menu shortcut, as the
; MSI. It refuses to install over the MSI, as the MSI refuses to install over
; it: the reasons are in docs/building.md.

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
!include LogicLib.nsh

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
LangString ZinfMsiInstalled ${LANG_ENGLISH} "${PRODUCT} is already installed on this computer from its MSI package (for instance by the school's Group Policy). To install it with this program, first uninstall it from Installed apps."
LangString ZinfMsiInstalled ${LANG_ITALIAN} "${PRODUCT} è già installato su questo computer dal pacchetto MSI (per esempio dai Criteri di gruppo della scuola). Per installarlo con questo programma, prima disinstallarlo da App installate."
; One word ends both the installer's and the uninstaller's progress: one
; that fits either (NSIS's Italian one says "Installazione completata").
LangString ZinfCompleted ${LANG_ENGLISH} "Completed"
LangString ZinfCompleted ${LANG_ITALIAN} "Completato"
CompletedText "$(ZinfCompleted)"

; The exit code of a refusal: Windows Installer's own for "another version of
; this product is already installed", which deployment tools know.
!define EXIT_OTHER_INSTALLED 1638

; An earlier installation of this installer, removed once the new one is
; about to be installed (never before: cancelling leaves it as it was).
Var OldDir

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} FileVersion "${VERSION}"
; The uninstaller carries the installer's version information.
VIAddVersionKey /LANG=${LANG_ITALIAN} FileDescription "Installazione e disinstallazione di ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} CompanyName "${VENDOR}"
VIAddVersionKey /LANG=${LANG_ITALIAN} LegalCopyright "Copyright (C) 2026 The zinfarole developers. GPL-3.0-or-later"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "$(ZinfNeeds64)" /SD IDOK
        Abort
    ${EndIf}
    SetShellVarContext all
    ; The MSI, found by its upgrade code whatever its version and build.
    System::Call 'msi::MsiEnumRelatedProductsW(w "${UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
    ${If} $0 == 0
        MessageBox MB_OK|MB_ICONSTOP "$(ZinfMsiInstalled)" /SD IDOK
        SetErrorLevel ${EXIT_OTHER_INSTALLED}
        Quit
    ${EndIf}
    ; An earlier installation of this installer: the new one goes into its
    ; folder unless /D= names another, and replaces it once the files are
    ; about to be copied.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Uninstall.exe"
        MessageBox MB_OKCANCEL|MB_ICONQUESTION "$(ZinfAlreadyInstalled)" /SD IDOK IDOK replace
        Abort
      replace:
        StrCpy $OldDir $0
        ${If} $INSTDIR == "$PROGRAMFILES64\zinfarole"
            StrCpy $INSTDIR $0
        ${EndIf}
    ${EndIf}
FunctionEnd

Section
    SetShellVarContext all
    ${If} $OldDir != ""
        ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "ZinfCreatedFolder"
        ; Its own uninstaller, in place (_?=), so that this waits for it.
        ExecWait '"$OldDir\Uninstall.exe" /S _?=$OldDir' $1
        ${If} $1 != 0
            MessageBox MB_OK|MB_ICONSTOP "$(ZinfOldNotRemoved)" /SD IDOK
            SetErrorLevel 1603
            Abort
        ${EndIf}
        ; Run in place, the uninstaller leaves itself behind, and so the
        ; folders it could not remove.
        Delete "$OldDir\Uninstall.exe"
        StrCpy $0 "$OldDir"
        RMDir $0
        ${If} $2 != ""
            ${DoWhile} $0 != $2
                ${GetParent} $0 $0
                ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
                RMDir $0
            ${Loop}
        ${EndIf}
    ${EndIf}
    ; The highest folder of the path that this installation creates: the
    ; uninstaller removes the empty ones up to it, and never one that was there.
    StrCpy $0 "$INSTDIR"
    StrCpy $2 ""
    ${DoUntil} ${FileExists} "$0\*.*"
        StrCpy $2 $0
        ${GetParent} $0 $0
        ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
    ${Loop}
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
    ; The uninstaller alone would start a copy of itself from the temporary
    ; folder and end at once, leaving the copy to work: a deployment tool
    ; that waits for it would go on while the files are still there. Here the
    ; command interpreter makes that copy and waits for it (_?= tells the
    ; copy the folder to remove, and not to copy itself again).
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$SYSDIR\cmd.exe" /c copy /y "$INSTDIR\Uninstall.exe" "%TEMP%\zinfarole-uninstall.exe" >nul && "%TEMP%\zinfarole-uninstall.exe" /S _?=$INSTDIR'
    ${If} $2 != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" "ZinfCreatedFolder" "$2"
    ${EndIf}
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
    ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "ZinfCreatedFolder"
    Delete "${SHORTCUT}"
    !include "${STAGE}.uninstall.nsh"
    ; Run in place (_?= on its own), as the installer does before replacing
    ; it, the uninstaller cannot delete itself: the caller does. Run from a
    ; copy, it deletes the original, and the copy goes at the next start.
    ${If} "$EXEDIR" != "$INSTDIR"
        Delete "$INSTDIR\Uninstall.exe"
        Delete /REBOOTOK "$EXEPATH"
    ${EndIf}
    ; Not the folder being removed as the current one.
    SetDetailsPrint none
    SetOutPath "$TEMP"
    SetDetailsPrint both
    RMDir "$INSTDIR"
    ; The folders above it that the installation made, if empty.
    ${If} $2 != ""
        StrCpy $0 "$INSTDIR"
        ${DoWhile} $0 != $2
            ${GetParent} $0 $0
            ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
            RMDir $0
        ${Loop}
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
