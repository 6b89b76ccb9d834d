; The Windows installer of Квиллар, made by scripts/windows-package.sh with
; Debian's NSIS:
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0 -DVERSION4=0.1.0.0
;     -DICON=quillar.ico -DINSTALL_LIST=install.nsh -DREMOVE_LIST=remove.nsh
;     -DOUTFILE=quillar-0.1.0-setup.exe quillar.nsi
;
; INSTALL_LIST holds the File commands and REMOVE_LIST the Delete and RMDir
; commands of the program's folder, both made from archive-files.txt.
;
; It installs for the whole machine into Program Files\Квиллар (a user
; without an administrator's rights takes the portable archive instead),
; with the Start menu entry "Квиллар", an optional shortcut on the desktop
; and the entry in the system's list of programs. Run again over an
; installed copy, it upgrades that copy in its folder. /S installs silently;
; /DESKTOP adds the desktop shortcut to a silent installation. The
; uninstaller removes what the installer put there and nothing else: the
; settings in %APPDATA%\Квиллар and any file of the user's stay.

Unicode true
; Debian's Wine runs only 64-bit programs, and the program is 64-bit.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel admin
!ifdef COMPRESSOR
SetCompressor /SOLID ${COMPRESSOR}
!else
SetCompressor /SOLID lzma
!endif

!define PRODUCT "Квиллар"
!define PUBLISHER "Quillar developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillar"
!define APP_PATH_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\quillar.exe"
!define SHORTCUT "${PRODUCT}.lnk"

Name "${PRODUCT}"
Caption "Установка программы «${PRODUCT}» ${VERSION}"
UninstallCaption "Удаление программы «${PRODUCT}»"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An installed copy is upgraded where it stands.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 Разработчики программы «${PRODUCT}»"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Установка программы «${PRODUCT}» ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Программа установит «${PRODUCT}» ${VERSION}, научный калькулятор, для всех пользователей этого компьютера.$\r$\n$\r$\nЕсли программа уже установлена, она будет обновлена в своей папке; сохранённые параметры останутся.$\r$\n$\r$\nНажмите «Далее», чтобы продолжить."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderWhenUpgrading
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

Var Upgrading

; Windows does not let a running program's files be replaced or removed:
; ask the user to close it first (a silent run gives up at once, with the
; status 2).
!macro RefuseWhileRunning un
Function ${un}RefuseWhileRunning
  retry:
  ${If} ${FileExists} "$INSTDIR\quillar.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\quillar.exe" a
    ${If} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Программа «${PRODUCT}» запущена. Закройте её и нажмите «Повтор»." /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Quit
    ${EndIf}
    FileClose $0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RefuseWhileRunning ""
!insertmacro RefuseWhileRunning "un."

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${INSTALL_LIST}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\quillar.exe" "" "$INSTDIR\quillar.exe" 0 SW_SHOWNORMAL "" "Научный калькулятор"
  WriteRegStr HKLM "${APP_PATH_KEY}" "" "$INSTDIR\quillar.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\quillar.exe$\",0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In kilobytes, as the list of programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Ярлык на рабочем столе" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\quillar.exe" "" "$INSTDIR\quillar.exe" 0 SW_SHOWNORMAL "" "Научный калькулятор"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа, её справка и библиотеки Qt; пункт «${PRODUCT}» в меню «Пуск»."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Ярлык программы на рабочем столе всех пользователей."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\quillar.exe"
    StrCpy $Upgrading 1
  ${EndIf}
  ; A desktop shortcut made before stays through an upgrade.
  ${GetOptions} $CMDLINE "/DESKTOP" $1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$DESKTOP\${SHORTCUT}"
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
  Call RefuseWhileRunning
FunctionEnd

Function SkipFolderWhenUpgrading
  ${If} $Upgrading == 1
    Abort
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !include "${REMOVE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: a file the user put there stays, and its folder with it.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  DeleteRegKey HKLM "${APP_PATH_KEY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  Call un.RefuseWhileRunning
FunctionEnd
