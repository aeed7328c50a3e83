; SPDX-FileCopyrightText: 2026 The Trimarka developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer of the game and the editor, made by
; scripts/package-windows.sh with makensis (64-bit, Unicode), which defines:
;   VERSION    the programs' version
;   STAGE      the folder the programs were installed into, as they ship
;   FILES      an include of the files in it, as uninstall steps
;   OUTFILE    the installer to write
;   ICON       the game's icon, the installer's own
;
; It needs no administrator's rights: it installs for the current user into
; the user's own programs folder. Started with them (as administrator), it
; offers to install for all users into Program Files. /S installs silently;
; /AllUsers or /CurrentUser choose without asking.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include x64.nsh

!define PRODUCT "Тримарка"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trimarka"
!define QUIZ_CLASS "Trimarka.Quiz"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка «Тримарки»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "Команда «Тримарки»"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 Команда «Тримарки»; GNU GPL 3 или новее"

Var AllUsers
Var AllUsersButton
; A folder given with /D=, which the mode chosen leaves as it is.
Var GivenFolder

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\qz.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить игру"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
Page custom InstallModePage InstallModeLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Whether this process may write for all users: an administrator's.
!macro IsAdmin result
  UserInfo::GetAccountType
  Pop ${result}
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "«Тримарка» работает только в 64-разрядной Windows 10 или 11." /SD IDOK
    Abort
  ${EndIf}
  StrCpy $AllUsers 0
  StrCpy $GivenFolder ""
  ${If} $INSTDIR != "$LOCALAPPDATA\Programs\${PRODUCT}"
    StrCpy $GivenFolder $INSTDIR
  ${EndIf}
  !insertmacro IsAdmin $0
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    ${If} $0 != "Admin"
      MessageBox MB_ICONSTOP "Для установки для всех пользователей нужны права администратора." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  Call UseInstallMode
FunctionEnd

; The folders and the registry hive of the mode chosen.
Function UseInstallMode
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    SetShellVarContext current
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${EndIf}
FunctionEnd

; Shown only to an administrator: for all users or for this one.
Function InstallModePage
  !insertmacro IsAdmin $0
  ${If} $0 != "Admin"
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Для кого установить" "«Тримарку» можно установить для всех пользователей этого компьютера или только для вас."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 20u 100% 12u "Для всех пользователей (в Program Files)"
  Pop $AllUsersButton
  ${NSD_CreateRadioButton} 0 40u 100% 12u "Только для меня"
  Pop $1
  ${If} $AllUsers == 1
    ${NSD_Check} $AllUsersButton
  ${Else}
    ${NSD_Check} $1
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallModeLeave
  ${NSD_GetState} $AllUsersButton $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseInstallMode
FunctionEnd

; The registry entries under HKLM for all users, HKCU otherwise.
!macro WriteKeys root
  WriteRegStr ${root} "Software\Classes\.qz" "" "${QUIZ_CLASS}"
  WriteRegStr ${root} "Software\Classes\.qz" "Content Type" "application/x-trimarka-quiz"
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}" "" "Вопросы «Тримарки»"
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}\DefaultIcon" "" '"$INSTDIR\qz.exe",1'
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}\shell" "" "open"
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}\shell\open" "" "Играть"
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}\shell\open\command" "" '"$INSTDIR\qz.exe" "%1"'
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}\shell\edit" "" "Изменить"
  WriteRegStr ${root} "Software\Classes\${QUIZ_CLASS}\shell\edit\command" "" '"$INSTDIR\KvizorEditor.exe" "%1"'
  WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "Publisher" "Команда «Тримарки»"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\qz.exe",0'
  WriteRegStr ${root} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr ${root} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD ${root} "${UNINSTALL_KEY}" "EstimatedSize" $0
!macroend

!macro DeleteKeys root
  ; The extension's class is ours only while it still names it.
  ReadRegStr $0 ${root} "Software\Classes\.qz" ""
  ${If} $0 == "${QUIZ_CLASS}"
    DeleteRegKey ${root} "Software\Classes\.qz"
  ${EndIf}
  DeleteRegKey ${root} "Software\Classes\${QUIZ_CLASS}"
  DeleteRegKey ${root} "${UNINSTALL_KEY}"
!macroend

Section "Тримарка"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The mode, for the uninstaller.
  FileOpen $1 "$INSTDIR\uninstall.ini" w
  FileWrite $1 "[Install]$\r$\nAllUsers=$AllUsers$\r$\n"
  FileClose $1

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Тримарка.lnk" "$INSTDIR\qz.exe" "" "$INSTDIR\qz.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Редактор вопросов.lnk" "$INSTDIR\KvizorEditor.exe" "" "$INSTDIR\KvizorEditor.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Справка.lnk" "$INSTDIR\Help.chm"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ${If} $AllUsers == 1
    !insertmacro WriteKeys HKLM
  ${Else}
    !insertmacro WriteKeys HKCU
  ${EndIf}
  ; Explorer shows the new icon and verb at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function un.onInit
  ReadINIStr $AllUsers "$INSTDIR\uninstall.ini" "Install" "AllUsers"
  ${If} $AllUsers == 1
    !insertmacro IsAdmin $0
    ${If} $0 != "Admin"
      MessageBox MB_ICONSTOP "«Тримарка» установлена для всех пользователей: удалить её может администратор." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Only what the installer put there: a folder the user chose keeps
  ; whatever else it holds.
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\Тримарка.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Редактор вопросов.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Справка.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  ${If} $AllUsers == 1
    !insertmacro DeleteKeys HKLM
  ${Else}
    !insertmacro DeleteKeys HKCU
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
